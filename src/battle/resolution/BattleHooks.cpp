#include "battle/resolution/BattleHooks.h"

#include "battle/board/LinkGame.h"

namespace game {

int BattleHooks::GetLinkEnergy() const {
    if (LinkEnergy) return LinkEnergy();
    const LinkGame* board = LinkGame::Instance();
    return board ? board->LinkEnergy() : 0;
}

void BattleHooks::AddLinkEnergy(int amount) const {
    if (SetLinkEnergy) {
        SetLinkEnergy(GetLinkEnergy() + amount);
    } else if (LinkGame* board = LinkGame::Instance()) {
        board->SetLinkEnergy(board->LinkEnergy() + amount);
    }
}

void BattleHooks::DisableBlockType(EBlockType type) const {
    if (AddDisableType) AddDisableType(type);
    else if (LinkGame* board = LinkGame::Instance()) board->AddDisableBlockType(type);
}

void BattleHooks::EnableBlockType(EBlockType type) const {
    if (RemoveDisableType) RemoveDisableType(type);
    else if (LinkGame* board = LinkGame::Instance()) board->DeleteDisableBlockType(type);
}

BoardModifiers* BattleHooks::Board() const {
    if (Modifiers) return Modifiers();
    return LinkGame::Instance();
}

bool BattleHooks::IsLucky() const {
    const BoardModifiers* board = Board();
    return board && board->Lucky;
}

// ---- the grid as the board buffs change it ----

void BattleHooks::Pollute(int count, EBlockType dirt) const {
    if (PolluteGrid) PolluteGrid(count, dirt);
    else if (LinkGame* board = LinkGame::Instance()) board->PolluteGrid(count, dirt);
}

void BattleHooks::PolluteType(EBlockType from, EBlockType to) const {
    if (PolluteTypeGrid) PolluteTypeGrid(from, to);
    else if (LinkGame* board = LinkGame::Instance()) board->PolluteTypeGrid(from, to);
}

void BattleHooks::Shuffle() const {
    if (ShuffleGrid) ShuffleGrid();
    else if (LinkGame* board = LinkGame::Instance()) board->ShuffleGrid();
}

EBlockType BattleHooks::RandomBoardType() const {
    if (FindRandomBlockType) return FindRandomBlockType();
    LinkGame* board = LinkGame::Instance();
    return board ? board->FindRandomBlockType() : EBlockType::None;
}

EBlockType BattleHooks::RandomSpawnType() const {
    if (RandomSpawnBlockType) return RandomSpawnBlockType();
    LinkGame* board = LinkGame::Instance();
    return board ? board->GetRandomSpawnBlockType() : EBlockType::None;
}

int BattleHooks::GetDestroyCount() const {
    if (DestroyCount) return DestroyCount();
    const LinkGame* board = LinkGame::Instance();
    return board ? board->DestroyCount() : 0;
}

void BattleHooks::AddDestroyCount(int amount) const {
    if (SetDestroyCount) SetDestroyCount(GetDestroyCount() + amount);
    else if (LinkGame* board = LinkGame::Instance()) board->SetDestroyCount(board->DestroyCount() + amount);
}

void BattleHooks::ClearDestroyAndEnergy() const {
    AddLinkEnergy(-GetLinkEnergy());
    AddDestroyCount(-GetDestroyCount());
}

}  // namespace game
