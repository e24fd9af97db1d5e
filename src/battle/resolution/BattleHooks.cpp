/*
 * Carries out board operations through an installed hook if there is one, otherwise on the
 * LinkGame instance, and answers zero, false, null, None or an empty list when neither exists. The
 * lookup is repeated on every call, so a hook or a board may come or go between calls. Counter
 * changes are a read followed by a write of the new total, and clearing the counters is built from
 * those same two halves.
 */
#include "battle/resolution/BattleHooks.h"

#include "battle/board/LinkGame.h"

#include <algorithm>

namespace game {

int BattleHooks::GetLinkEnergy() const {
    if (LinkEnergy) return LinkEnergy();
    const LinkGame* board = LinkGame::Instance();
    return board ? board->LinkEnergy() : 0;
}

void BattleHooks::AddLinkEnergy(int amount) const {
    if (SetLinkEnergy) {
        // The hook takes a total and not a change, so the current value is read first: at energy
        // 5, adding 3 calls it with 8. That read has its own fallback and comes from the board
        // when LinkEnergy is not installed.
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
    // Converts because LinkGame is itself a BoardModifiers, so callers get the live modifiers and
    // not a copy.
    return LinkGame::Instance();
}

bool BattleHooks::IsLucky() const {
    // Asking through Board() lets an installed Modifiers hook decide the luck too.
    const BoardModifiers* board = Board();
    return board && board->Lucky;
}

bool BattleHooks::BlockClear(EBlockType type) const {
    if (TypeCleared) return TypeCleared(type);
    const LinkGame* board = LinkGame::Instance();
    return board && board->BlockClear(type);
}

std::vector<EBlockType>* BattleHooks::SpawnList() const {
    if (SpawnTypes) return SpawnTypes();
    LinkGame* board = LinkGame::Instance();
    // Points at the board's own list, so edits by the caller change the board. Check it for null,
    // and do not keep it longer than the board lives.
    return board ? &board->SpawnBlockType : nullptr;
}

EBlockType BattleHooks::FindRandomBlockType() const {
    if (RandomBoardType) return RandomBoardType();
    LinkGame* board = LinkGame::Instance();
    return board ? board->FindRandomBlockType() : EBlockType::None;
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

std::vector<EBlockType> BattleHooks::BoardTypes() const {
    if (TypesOnBoard) return TypesOnBoard();
    std::vector<EBlockType> types;
    if (const LinkGame* board = LinkGame::Instance())
        for (const auto& [type, count] : board->GridBlockTypeDict)
            if (count > 0) types.push_back(type);
    // Sorting by enum value makes the result independent of the dictionary's iteration order. A
    // list from the hook is returned as it comes.
    std::ranges::sort(types);
    return types;
}

bool BattleHooks::IsTypeDisabled(EBlockType type) const {
    if (TypeDisabled) return TypeDisabled(type);
    const LinkGame* board = LinkGame::Instance();
    return board && board->DisableTypeSet.contains(type);
}

void BattleHooks::ChangePickPoint(int delta) const {
    // The hooks are used as a pair. With just one installed, the board is both read and written,
    // so the total never mixes two sources.
    if (PickPoint && SetPickPoint) SetPickPoint(PickPoint() + delta);
    else if (LinkGame* board = LinkGame::Instance()) board->SetPickPoint(board->PickPoint() + delta);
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
    // Adding the negated value clears the counter through the usual write path: energy 7 becomes 7
    // - 7 = 0.
    AddLinkEnergy(-GetLinkEnergy());
    AddDestroyCount(-GetDestroyCount());
}

}  // namespace game
