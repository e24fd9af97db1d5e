#pragma once
// Each family of buff classes, one file per theme, registers its stems here.

#include "buffs/BuffModel.h"

namespace game {

/// Poison and bleeding, which hurt their holder on its own records.
void RegisterHarmOverTimeBuffs(BuffRegistry& registry);
/// Weakness, fragility, vulnerability, armour, ghost form and thorns, with their markers.
void RegisterDamageScalingBuffs(BuffRegistry& registry);
/// Strength, dexterity, attack, life and the other attribute statuses.
void RegisterStrengthBuffs(BuffRegistry& registry);
/// Energy and link energy later, and the bans on linking attack blocks.
void RegisterEnergyAndBanBuffs(BuffRegistry& registry);
/// The revivals, the healing boost and the protein bar that the battle core looks for.
void RegisterSurvivalBuffs(BuffRegistry& registry);
/// The enemy traits its intentions read: the destroyed-block counter, the memory of what it
/// suffered, and the watchers that keep the shown intention current.
void RegisterEnemyMindBuffs(BuffRegistry& registry);
/// Draws, cards slipped into the draw pile and cards the deck plays by itself.
void RegisterHandAndPileBuffs(BuffRegistry& registry);

/// The rules of a battle: link energy, the longest link, linkable dirt, trail chances, what
/// outlives the player's turn, offer sizes, the shown intention, gold, and full-line rewards.
void RegisterBattleRuleBuffs(BuffRegistry& registry);

/// Shield gained on the holder's own records or when it is hit, cuts of the blows it takes, and
/// shield from the board's pollution.
void RegisterShieldBuffs(BuffRegistry& registry);
/// Healing, maximum HP moved while held or for the run, and health drained from the foe.
void RegisterLifeAndDrainBuffs(BuffRegistry& registry);

}  // namespace game
