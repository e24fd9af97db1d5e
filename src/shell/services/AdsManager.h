#pragma once
// Binds the game to a rewarded-video provider: starts it, keeps the one placement loaded, tests
// readiness, shows a video and turns the provider's reward and close reports into one call back
// to the ads model. The provider comes from the deployment ("none" unless it says otherwise).

#include "shell/core/Singleton.h"
#include "shell/services/RewardedAds.h"

#include <memory>
#include <string>

namespace game {

class AdsManager : public SingletonMono<AdsManager>, private RewardedAdsListener {
public:
    /// Shown when the video stopped being ready between the offer and the show.
    static constexpr int AdLostTextId = 148;

    /// Whether the ad window offers a video at all. True in every build we ship: with it false, the
    /// ad window grants its diamonds without a video. Not to be confused with the player's
    /// preference of the same name on the ads model.
    bool AdsEnable = true;

    /// At the end of start-up: makes the provider the deployment names (unless one was given),
    /// starts it and loads the placement.
    void Initialize();
    void LoadReward();
    bool IsRewardReady() const;
    /// Shows the placement's video, or the "lost" notice when none is ready.
    void ShowRewardAd();

    /// Gives the manager a provider in place of the deployment's (tests, or a real network).
    void SetProvider(std::unique_ptr<IRewardedAds> provider) { sdkInitHelper = std::move(provider); }
    IRewardedAds* Provider() const { return sdkInitHelper.get(); }
    int ScreenWidth() const { return screenWidth; }

private:
    void OnAdLoad(const std::string& placementId) override;
    void OnAdClick(const std::string& placementId) override;
    void OnReward(const std::string& placementId) override;
    void OnAdVideoClosed(const std::string& placementId) override;

    std::string mAppId;
    std::string mAppKey;
    std::string mPlacementId_rewardvideo_all;
    std::unique_ptr<IRewardedAds> sdkInitHelper;
    int screenWidth = 0;
    bool mRewardSuccess = false;
};

}  // namespace game
