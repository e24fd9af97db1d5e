/*
 * Initialize starts the provider and hands it this object as the listener for the placement. A
 * show clears the reward flag, OnReward sets it, and the close report passes it to the ads model,
 * which runs or forgets the pending action.
 */
#include "shell/services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "shell/config/Deployment.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/services/AdsModel.h"
#include "shell/services/ServiceToast.h"

namespace game {

void AdsManager::Initialize() {
    const Deployment& deployment = Deployment::Instance();
    screenWidth = eng::Engine::Instance().GetHost().WindowPixels().w;
    mAppId = deployment.Get(Deployment::AdsAppIdKey);
    mAppKey = deployment.Get(Deployment::AdsAppKeyKey);
    mPlacementId_rewardvideo_all = deployment.Get(Deployment::AdsPlacementIdKey);
    // A provider given through SetProvider beforehand is kept, but it is still started with the
    // deployment's id and key.
    if (!sdkInitHelper) sdkInitHelper = MakeRewardedAds(deployment.Get(Deployment::AdsProviderKey));
    sdkInitHelper->Start(mAppId, mAppKey);
    LoadReward();
}

void AdsManager::LoadReward() {
    if (sdkInitHelper) sdkInitHelper->AutoLoad(mPlacementId_rewardvideo_all, *this);
}

bool AdsManager::IsRewardReady() const {
    return sdkInitHelper && sdkInitHelper->IsReady(mPlacementId_rewardvideo_all);
}

void AdsManager::ShowRewardAd() {
    // Cleared before each show, so a reward from an earlier video cannot pay for one closed early.
    mRewardSuccess = false;
    if (IsRewardReady()) sdkInitHelper->Show(mPlacementId_rewardvideo_all);
    else ServiceToast::Instance().Show(AdLostTextId);
}

void AdsManager::OnAdLoad(const std::string&) { EventManager::Instance().Dispatch(EventName::OnRewardAdsStateChange); }

void AdsManager::OnAdClick(const std::string& placementId) {
    eng::Log::Info("rewarded video {}: clicked", placementId);
}

void AdsManager::OnReward(const std::string&) { mRewardSuccess = true; }

// The flag is read here, so a provider must report the reward before the close.
void AdsManager::OnAdVideoClosed(const std::string&) { Model::Instance().Ads().OnRewardAds_Close(mRewardSuccess); }

}  // namespace game
