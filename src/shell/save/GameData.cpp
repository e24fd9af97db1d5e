/*
 * Resets the run's fields and checks a record in two stages. Validate looks for values outside
 * their allowed sets, and RunProblem for a run in progress that lacks a deck or board types. Both
 * report the first problem found as text, and nullopt when there is none.
 */
#include "shell/save/GameData.h"

namespace game {

// lastPlayTicks is not among the fields reset, so it outlives the run.
void GameData::ClearRecord() {
    hasGame = false;
    stairIndex = 0;
    gameState = EGameState::None;
    // Map numbers start at 1; Validate would refuse a record cleared to 0.
    mapID = 1;
    mapBoxID = 0;
    rewardDiamond = 0;
    playerHP = 1;
    playerGold = 0;
    playerEnergy = 0;
    gainMaxHp = 0;
    bandageUse = false;
    geckoTailUse = false;
    playerLevel = 1;
    playerExp = 0;
    subMaxEnergy = 0;
    enemyID = -1;
    shopDeleteCost = StoreDeleteCost;
    mapDataList.clear();
    pickCardList.clear();
    rewardCardList.clear();
    cellTypeList.clear();
    equipList.clear();
    rewardEquipList.clear();
    chooseEvent.clear();
    startAction.clear();
    shopCardCost.clear();
    shopEquipCost.clear();
    buffCollect.clear();
}

// The range test relies on the states being numbered without gaps and Finish being the last; a
// state added after it would be refused.
bool IsNamed(EGameState value) { return int(value) >= 0 && int(value) <= int(EGameState::Finish); }

bool IsNamed(EBlockType value) {
    switch (value) {
        case EBlockType::None: case EBlockType::Attack: case EBlockType::Shield: case EBlockType::Power:
        case EBlockType::Energy: case EBlockType::Poison: case EBlockType::Sacrifice: case EBlockType::Cure:
        case EBlockType::Wound: case EBlockType::Nothing: case EBlockType::Burn: case EBlockType::Weak:
        case EBlockType::Slime: case EBlockType::Web: case EBlockType::Bomb: case EBlockType::Column:
        case EBlockType::Row: case EBlockType::Same: case EBlockType::Point: case EBlockType::Choose:
        case EBlockType::HurtBomb: return true;
        case EBlockType::MaxType: return false;  // a bound, not a block
    }
    // Reached by a number cast to the enum that matches no enumerator.
    return false;
}

bool IsNamed(EMapCellType value) { return int(value) >= 0 && int(value) <= int(EMapCellType::Box); }

std::optional<std::string> GameData::Validate() const {
    if (!IsNamed(gameState)) return "gameState " + std::to_string(int(gameState)) + " is no run state";
    if (mapID < 1 || mapID > 3) return "mapID " + std::to_string(mapID) + " is not 1 to 3";
    // An empty text passes, but a sign or a space is refused.
    for (char16_t c : lastPlayTicks)
        if (c < u'0' || c > u'9') return std::string("lastPlayTicks holds something other than decimal digits");
    for (EBlockType type : cellTypeList)
        if (!IsNamed(type)) return "cellTypeList holds " + std::to_string(int(type)) + ", no block type";
    for (const StairData& stair : mapDataList)
        for (EMapCellType type : stair.cellTypeList)
            if (!IsNamed(type)) return "a stair holds " + std::to_string(int(type)) + ", no room type";
    return std::nullopt;
}

std::optional<std::string> GameData::RunProblem() const {
    // The comparison depends on the enum's order: states up to Start count as needing no deck or
    // board yet, so moving an enumerator changes which runs are checked.
    if (!hasGame || int(gameState) <= int(EGameState::Start) || gameState == EGameState::Finish) return std::nullopt;
    if (pickCardList.empty()) return std::string("the saved run has no cards in its deck");
    if (cellTypeList.empty()) return std::string("the saved run has no block types for its board");
    return std::nullopt;
}

}  // namespace game
