#include "cards/CardModel.h"

#include "shell/save/GameDataManager.h"

namespace game {

void CardModel::LoadCardData() {
    const GameData* record = GameDataManager::Instance().Record("CardModel.LoadCardData");
    if (!record) return;
    ShopCardCost = record->shopCardCost;
    ShopDeleteCost = record->shopDeleteCost;
}

void CardModel::Initialize() {
    ModelBase::Initialize();
    LoadCardData();
}

}  // namespace game
