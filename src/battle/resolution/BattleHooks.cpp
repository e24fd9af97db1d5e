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

}  // namespace game
