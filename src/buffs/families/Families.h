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

/// Bonuses, multipliers and reshapings of what the holder's own records deal.
void RegisterDamageRaisingBuffs(BuffRegistry& registry);
/// Strength, dexterity, thorns and attack the holder grants itself when it acts.
void RegisterStrengthGrantingBuffs(BuffRegistry& registry);
/// Block energy and power fed to the holder, a delayed link energy, and dispels.
void RegisterEnergyPowerDispelBuffs(BuffRegistry& registry);

/// The rules of a battle: link energy, the longest link, linkable dirt, trail chances, what
/// outlives the player's turn, offer sizes, the shown intention, gold, and full-line rewards.
void RegisterBattleRuleBuffs(BuffRegistry& registry);
/// Answers to what happens to the holder: rebound damage, attack and strength from the opponent's
/// links, shields and blows or from lost health, a self-destructing bomb and a killing frost.
void RegisterRetaliationBuffs(BuffRegistry& registry);
/// Bleeding, poison, weakness, vulnerability and fragility put on the opponent by links, blocks,
/// blows and hits, and the hunger that weakens its own holder.
void RegisterAfflictionBuffs(BuffRegistry& registry);
/// The counting effects of equipment: draws, shield, energy and gold every so many links, blocks
/// or turns, some of them kept across a quit run; gold that heals; health for a win.
void RegisterEquipmentCounterBuffs(BuffRegistry& registry);
/// Marks of equipment that the rewards, the shop, the spring, the events and the slot machine
/// look for.
void RegisterRunMarkerBuffs(BuffRegistry& registry);

/// The board's rules while held: explosion thresholds, trail chances, the draw price, the types the
/// refill brings, and the bans of all types but one or of one type a turn.
void RegisterBoardGrantBuffs(BuffRegistry& registry);
/// Rewards for leaving no block of a type on the board.
void RegisterClearRewardBuffs(BuffRegistry& registry);

/// Dirt, slime and shuffles on the board, a charmed block type, and the limits that take link
/// energy and destroyed blocks away.
void RegisterBoardControlBuffs(BuffRegistry& registry);
/// Link energy and destroyed blocks paid out at once, per turn, against strong foes and by counters.
void RegisterLinkEnergyBuffs(BuffRegistry& registry);

/// Shield gained on the holder's own records or when it is hit, cuts of the blows it takes, and
/// shield from the board's pollution.
void RegisterShieldBuffs(BuffRegistry& registry);
/// Healing, maximum HP moved while held or for the run, and health drained from the foe.
void RegisterLifeAndDrainBuffs(BuffRegistry& registry);

}  // namespace game
