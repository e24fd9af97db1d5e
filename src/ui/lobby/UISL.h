#pragma once
// The offer to resume the saved run, paid for with a rewarded video or with diamonds. Too few
// diamonds open the ad window instead, and nothing is charged.

#include "shell/windows/UIBoxBase.h"

namespace eng {
class Text;
}

namespace game {

class UISL : public UIBoxBase {
public:
    eng::Text* txCost = nullptr;

    static const eng::BindTable<UISL>& Bindings();

    void OnShow(const EventArg& datas) override;
    void OnBtnAds_Clicked();
    void OnBtnDiamond_Clicked();
    /// Closes the offer and the lobby and resumes the saved run.
    void ContinueGame();
};

}  // namespace game
