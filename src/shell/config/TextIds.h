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
