#pragma once
// The lobby, between runs: a new run (the opening story first, on the first game), the saved
// run's continuation (offered only while there is one), the challenge and edit modes with their
// explanations, the albums, the settings and the update prompt.

#include "shell/windows/UIBoxBase.h"

namespace game {

class UILobby : public UIBoxBase {
public:
    static constexpr int ChallengeTipText = 177;
    static constexpr int EditTipText = 178;

    static const eng::BindTable<UILobby>& Bindings();

    eng::Node* objContinueGame = nullptr;

    void OnShow(const EventArg& datas) override;

    void OnBtnNewGame_Clicked();
    void OnContinueGame_Clicked();
    void OnBtnChallenge_Clicked();
    void OnBtnChallengeTip_Clicked();
    void OnBtnEdit_Clicked();
    void OnBtnEditTip_Clicked();
    void OnBtnEquip_Clicked();
    void OnBtnCard_Clicked();
    void OnBtnAchievement_Clicked();
    void OnBtnSet_Clicked();
    void OnBtnUpdate_Clicked();
};

}  // namespace game
