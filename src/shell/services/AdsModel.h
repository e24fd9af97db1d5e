#pragma once
// The rewarded-video model: whether videos are offered, and the reward action of the video being
// shown, run only when the video paid out. Asking for a video goes through the ads manager, which
// the online-services step brings.

#include "shell/core/ModelBase.h"

#include <functional>
#include <string>
#include <string_view>

namespace game {

class AdsModel : public ModelBase {
public:
    static constexpr std::string_view AdsEnableKey = "ads_enable";

    std::string AdsContent;
    std::function<void()> AdsAction;

    bool AdsEnable() const;
    void SetAdsEnable(bool value);

    /// The video has closed: its action runs when it paid out, and is forgotten in any case.
    void OnRewardAds_Close(bool bSuccess);
    void RemoveAds() { SetAdsEnable(false); }
    void PlayInterAds() { (void)AdsEnable(); }
    void BuyRemoveAds() {}
};

}  // namespace game
