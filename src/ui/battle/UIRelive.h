#pragma once
// The offer made when the hero falls while a relive is still allowed: rise again for a rewarded
// video or for diamonds, or give up the battle. The window stays until one of the three settles
// it; too few diamonds open the offer of diamonds for a video instead, and the window stays.
//
// There is no video service in this build, so the video choice shows greyed with a note saying
// none is available, and takes no press; it comes alive by itself once a video is ready when the
// window shows.

#include "shell/windows/UIBoxBase.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class UIRelive : public UIBoxBase {
public:
    static const eng::BindTable<UIRelive>& Bindings();

    eng::Text* txDiamond = nullptr;
    /// The diamonds the player holds, red when they fall short of the price.
    eng::Text* txOwned = nullptr;
    eng::Button* btnAds = nullptr;
    /// Shown on the video choice while no video is ready.
    eng::Node* objAdsUnavailable = nullptr;

    void OnShow(const EventArg& datas) override;
    void AddListener() override;
    void RemoveListener() override;
    void OnBtnClose_Clicked();
    void OnBtnRelive_Clicked();
    void OnBtnDiamondRelive_Clicked();
    /// A video paid out: the relive.
    void OnAdsBack();

    /// A rewarded video can be shown now.
    static bool AdsReady();

private:
    void UpdateOwned();
    /// The diamond offer may have paid out while it was open.
    void OnWinClose(const EventArg& arg);
};

}  // namespace game
