#pragma once
// A rewarded-video provider driven by the test: readiness answered in turn, shows counted, and
// the reward and close reports sent by hand.

#include "shell/services/RewardedAds.h"

#include <deque>
#include <string>

namespace testing_support {

class ScriptedAds final : public game::IRewardedAds {
public:
    void AutoLoad(const std::string& placementId, game::RewardedAdsListener& listener) override {
        Placement = placementId;
        Listener = &listener;
    }
    bool IsReady(const std::string&) const override {
        if (Readiness.empty()) return Ready;
        const bool ready = Readiness.front();
        Readiness.pop_front();
        return ready;
    }
    void Show(const std::string&) override { ++Shows; }

    void Reward() { Listener->OnReward(Placement); }
    void Close() { Listener->OnAdVideoClosed(Placement); }

    bool Ready = true;
    mutable std::deque<bool> Readiness;  // answered first, one a call
    int Shows = 0;
    std::string Placement;
    game::RewardedAdsListener* Listener = nullptr;
};

}  // namespace testing_support
