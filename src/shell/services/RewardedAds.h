#pragma once
// The seam between the game and a rewarded-video network: readiness of the one placement, showing
// its video, and the network's reports, of which a reward is always followed by a close. The
// desktop has no ad network; it offers no videos at all, or a development stand-in that counts
// down on screen and then pays out.

#include "engine/scene/Node.h"
#include "engine/tasks/Scope.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <string>
#include <string_view>

namespace game {

/// What the network reports about the placement, on the main thread.
class RewardedAdsListener {
public:
    virtual void OnAdLoad(const std::string& placementId) {}
    virtual void OnAdLoadFail(const std::string& placementId) {}
    virtual void OnAdVideoStart(const std::string& placementId) {}
    virtual void OnAdVideoEnd(const std::string& placementId) {}
    virtual void OnAdVideoPlayFail(const std::string& placementId) {}
    virtual void OnAdClick(const std::string& placementId) {}
    virtual void OnReward(const std::string& placementId) {}
    virtual void OnAdVideoClosed(const std::string& placementId) {}

protected:
    ~RewardedAdsListener() = default;
};

class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    /// Starts the network with the game's id and key; the key is never logged.
    virtual void Start(const std::string& appId, const std::string& appKey) {}
    /// Keeps the placement loaded from now on (again after every show), reporting to `listener`.
    virtual void AutoLoad(const std::string& placementId, RewardedAdsListener& listener) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId) = 0;
};

/// No ad network: never ready, so every offer of a video ends in the "not ready" notice.
class NoAds final : public IRewardedAds {
public:
    void AutoLoad(const std::string&, RewardedAdsListener&) override {}
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string&) override {}
};

/// For development: a video is ready a frame after loading; showing one puts a countdown over the
/// screen, then reports the reward and the close.
class SimulatedAds final : public IRewardedAds {
public:
    static constexpr int CountdownSeconds = 3;
    static constexpr std::string_view OverlayName = "DevelopmentAd";

    void AutoLoad(const std::string& placementId, RewardedAdsListener& listener) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;

private:
    eng::Task<> Load();
    eng::Task<> Play();
    /// The countdown panel over everything; none without a canvas (headless).
    eng::Handle<eng::Node> MakeOverlay();

    std::string mPlacementId;
    RewardedAdsListener* mListener = nullptr;
    bool mLoaded = false;
    bool mShowing = false;
    eng::Scope mTasks{"development ads"};
};

/// The provider a deployment names: "development" for the stand-in, anything else none.
std::unique_ptr<IRewardedAds> MakeRewardedAds(std::string_view providerName);

}  // namespace game
