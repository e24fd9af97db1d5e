#pragma once
// Each family of intention executors, one file per theme, registers its stems here.

#include "battle/ai/Intention.h"

namespace game {

/// The blows: Attack and its variants with shield, buffs, gold or a percentage, and the blows
/// whose strength the enemy gathered (AttackByShield, PawPaw, Copy, Lazy).
void RegisterAttackIntentions(IntentionRegistry& registry);
/// What the enemy does to itself or to both sides' attributes and buffs: CureHalf, AddBuff,
/// ShieldBuff, DoublePoison, Erosion, Sunder.
void RegisterSelfIntentions(IntentionRegistry& registry);
/// The board: Grid (the enemy links blocks), Dementor (it devours the board), Pollute.
void RegisterBoardIntentions(IntentionRegistry& registry);
/// The player's card piles: PollutePrepareCard, PolluteDropCard, PollutePickCard.
void RegisterPileIntentions(IntentionRegistry& registry);

}  // namespace game
