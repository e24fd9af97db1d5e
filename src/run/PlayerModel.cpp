#include "run/PlayerModel.h"

#include "shell/config/ConfigManager.h"
#include "shell/core/Enums.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/PlayerPrefManager.h"

#include <cstdint>

namespace game {

namespace {
constexpr int Locked = 1;
constexpr int NoDiamonds = 0;
}

void PlayerModel::Initialize() {
    for (const CharactorConfig& row : ConfigManager::Instance().Charactor) {
        HeroID.push_back(row.ID);
        if (row.Lock == Locked && !mUnlockCharactor.contains(row.ID)) LockCharactor.push_back(row.ID);
    }
    mDiamond = PlayerPrefManager::Instance().GetInt(DiamondKey, NoDiamonds);
}

void PlayerModel::SetDiamond(int value) {
    const int64_t change = int64_t(value) - mDiamond;
    mDiamond = value;
    EventManager::Instance().Dispatch(EventName::AttrChange, ECharactorType::Player, EAttrType::Diamond, change);
}

void PlayerModel::SavePlayerDiamond() { PlayerPrefManager::Instance().SaveInt(DiamondKey, mDiamond); }

}  // namespace game
