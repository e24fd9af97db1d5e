#include "shell/services/AdsModel.h"

#include "shell/core/PlayerPrefManager.h"

namespace game {

namespace {
constexpr bool AdsEnableDefault = true;
}

bool AdsModel::AdsEnable() const { return PlayerPrefManager::Instance().GetBool(AdsEnableKey, AdsEnableDefault); }

void AdsModel::SetAdsEnable(bool value) {
    if (AdsEnable() != value) PlayerPrefManager::Instance().SaveBool(AdsEnableKey, value);
}

void AdsModel::OnRewardAds_Close(bool bSuccess) {
    auto action = std::move(AdsAction);
    AdsAction = nullptr;
    if (bSuccess && action) action();
}

}  // namespace game
