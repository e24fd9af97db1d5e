#include "run/PlayerModel.h"

#include "shell/config/ConfigManager.h"

namespace game {

namespace {
constexpr int Locked = 1;
}

void PlayerModel::Initialize() {
    for (const CharactorConfig& row : ConfigManager::Instance().Charactor) {
        HeroID.push_back(row.ID);
        if (row.Lock == Locked && !mUnlockCharactor.contains(row.ID)) LockCharactor.push_back(row.ID);
    }
}

}  // namespace game
