#pragma once
// The rewarded-video service object of the scene. The desktop has no ad network; the online
// services step brings the offers and the reward flow, start-up only starts it.

#include "shell/core/Singleton.h"

namespace game {

class AdsManager : public SingletonMono<AdsManager> {
public:
    /// Whether the video offers are live; off without an ad network.
    bool AdsEnable = false;

    void Initialize();
};

}  // namespace game
