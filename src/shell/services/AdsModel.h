#pragma once
// The rewarded-video model: the player's preference whether videos are offered, and the reward
// action of the video being shown, run only when the video paid out. Every offer of a video in
// the game goes through PlayRewardAds.

#include "shell/core/ModelBase.h"

#include <functional>
#include <string>
#include <string_view>

namespace game {

class AdsModel : public ModelBase {
public:
    static constexpr std::string_view AdsEnableKey = "ads_enable";
    /// Shown when a video is asked for and none is ready.
    static constexpr int NoAdTextId = 149;

    std::string AdsContent;
    std::function<void()> AdsAction;

    bool AdsEnable() const;
    void SetAdsEnable(bool value);

    /// Shows a video and keeps `action` for its reward; with none ready, the "not ready" notice
    /// and the action is dropped. A caller that charges for the offer should test
    /// AdsManager::IsRewardReady first, or charge inside the action.
    void PlayRewardAds(std::function<void()> action);
    /// The video has closed: its action runs when it paid out, and is forgotten in any case.
    void OnRewardAds_Close(bool bSuccess);
    void RemoveAds() { SetAdsEnable(false); }
    void PlayInterAds() { (void)AdsEnable(); }
    void BuyRemoveAds() {}
};

}  // namespace game
