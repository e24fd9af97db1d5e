/*
 * Holds one pending reward action from the offer of a video until AdsManager reports its close.
 */
#include "shell/services/AdsModel.h"

#include "shell/core/PlayerPrefManager.h"
#include "shell/services/AdsManager.h"
#include "shell/services/ServiceToast.h"

namespace game {

namespace {
constexpr bool AdsEnableDefault = true;
}

bool AdsModel::AdsEnable() const { return PlayerPrefManager::Instance().GetBool(AdsEnableKey, AdsEnableDefault); }

void AdsModel::SetAdsEnable(bool value) {
    // Writes only on a change; with nothing stored the preference reads as true, so setting true
    // then writes nothing.
    if (AdsEnable() != value) PlayerPrefManager::Instance().SaveBool(AdsEnableKey, value);
}

void AdsModel::PlayRewardAds(std::function<void()> action) {
    AdsManager* manager = AdsManager::Instance();
    if (!manager || !manager->IsRewardReady()) {
        ServiceToast::Instance().Show(NoAdTextId);
        return;
    }
    AdsAction = std::move(action);
    manager->ShowRewardAd();
}

void AdsModel::OnRewardAds_Close(bool bSuccess) {
    // Taken out and cleared before it runs, so an action that offers another video does not lose
    // the new action.
    auto action = std::move(AdsAction);
    AdsAction = nullptr;
    if (bSuccess && action) action();
}

}  // namespace game
