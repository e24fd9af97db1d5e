#pragma once
// Where each kind of content finds its display texts in the language table: a row's id plus a fixed
// offset. Ids stay below the bounds in the content guide so that two kinds never meet.

namespace game::TextOffset {

constexpr int CharactorName = 1000;
constexpr int CharactorDesc = 1100;
constexpr int EnemyName = 2000;
constexpr int EnemyDesc = 3000;
constexpr int EquipName = 5000;
constexpr int CardName = 6000;
constexpr int CardDesc = 7000;
constexpr int MapActionDesc = 10100;
constexpr int MapActionResult = 12100;
constexpr int MapEventName = 13000;
constexpr int MapEventDesc = 14000;
constexpr int BuffName = 20000;
constexpr int BuffDesc = 30000;
constexpr int AchievementName = 40000;
constexpr int AchievementDesc = 42000;
constexpr int BlockName = 800;

/// The description of a variant above level 1 sits at ten times the level-1 description plus one.
constexpr int UpgradedDesc(int levelOneDescId) { return levelOneDescId * 10 + 1; }

}  // namespace game::TextOffset

/// The floating texts over the combatants, each a format whose {0} is the signed change.
namespace game::EffectTextId {

constexpr int HpLoss = 760;
constexpr int HpGain = 761;
constexpr int ShieldGain = 762;
constexpr int ShieldLoss = 763;
constexpr int PowerGain = 764;
constexpr int EnergyGain = 765;
constexpr int PoisonGain = 766;

}  // namespace game::EffectTextId

/// The names of the card types (`ECardType`) on a card's face.
namespace game::CardTypeTextId {

constexpr int Curse = 770;
constexpr int Attack = 771;
constexpr int Skill = 772;
constexpr int Ability = 773;

}  // namespace game::CardTypeTextId
