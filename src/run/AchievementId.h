#pragma once
// The ids of the achievements whose goal is fixed in the rules, as the achievement table keys
// them. Two families are not listed because their id is a number of the game itself: a run
// finished at difficulty 1 to 10 finishes the achievement of that difficulty's id, and a boss's
// death the achievement of its enemy id.
//
// Headers of the battle, the buffs and the board forward-declare the type
// (`enum class AchievementId : int;`), so its values stay in this one place.

namespace game {

enum class AchievementId : int {
    /// 99 poison on one enemy.
    PoisonedEnemy = 11,
    /// The player's shield at its cap.
    FullShield = 12,
    /// 20 cards played in one turn.
    ManyPlays = 13,
    /// Ten of the player's buffs shown at once in a battle.
    CrowdedBuffs = 14,
    /// More than 500 gold held.
    RichPlayer = 15,
    /// More than 100 health taken by one hit of the player.
    HeavyHit = 16,
    /// 50 strength on the player.
    StrongPlayer = 17,
    /// A great heal or theft of health at once.
    GreatHeal = 18,
    /// 99 bleed on one enemy.
    BleedingEnemy = 19,
    /// A run finished at difficulty 11.
    TopDifficulty = 111,
    /// One link of every block on the board.
    WholeBoardLink = 1001,
    /// More than 50 link energy stored.
    HoardLinkEnergy = 1002,
    /// A run finished at difficulty 10 with the second, third or fourth hero.
    SecondHeroAtTen = 1003,
    ThirdHeroAtTen = 1004,
    FourthHeroAtTen = 1005,
};

}  // namespace game
