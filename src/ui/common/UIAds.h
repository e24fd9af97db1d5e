#pragma once
// The offer of diamonds for watching a rewarded video, opened wherever the player lacks diamonds.
// The window stays open after a reward, so the player may watch again. With the ad service
// switched off it grants a large sum at once, without a video.

#include "shell/windows/UIBoxBase.h"

namespace eng {
class Text;
}

namespace game {

class UIAds : public UIBoxBase {
public:
    /// The offer's text: a format with the diamonds a video pays.
    static constexpr int OfferTextId = 109;
    /// What one click grants when the ad service is switched off.
    static constexpr int NoAdsDiamond = 10000;

    eng::Text* txDiamond = nullptr;

    static const eng::BindTable<UIAds>& Bindings();

    void OnShow(const EventArg& datas) override;
    void OnBtnAds_Clicked();
    /// The video's reward.
    void OnAdsBack();
};

}  // namespace game
