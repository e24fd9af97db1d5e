#pragma once
// Each family of card classes, one file per theme, registers its stems here. A class is made for
// every row whose `ClassName` is its stem: "Attack" makes an `AttackCard`.

#include "cards/CardModel.h"

namespace game {

/// Hits on the enemy.
void RegisterAttackCards(CardRegistry& registry);
/// Shield, healing and buffs.
void RegisterDefenceCards(CardRegistry& registry);
/// Link energy and the hand.
void RegisterPointCards(CardRegistry& registry);
/// The blocks on the board.
void RegisterBoardCards(CardRegistry& registry);
/// Curses that act when they leave the hand unplayed, and the cards that change an attribute.
void RegisterCurseAndAttributeCards(CardRegistry& registry);

}  // namespace game
