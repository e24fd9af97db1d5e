#pragma once
// What the board needs from the rest of the rules and leaves to them: the battle that enables
// linking and resolves what the board destroyed, the effects that show destruction, the run that
// keeps the spawn list, and the achievements a link can earn. The owners of those parts set
// themselves on the board (LinkGame::SetBattle and the like); until they do, the board links
// nothing and shows nothing beyond its own blocks.

#include "battle/board/BoardTypes.h"
#include "engine/tasks/Task.h"

#include <string>
#include <vector>

namespace game {

enum class AchievementId : int;

/// The battle as the board sees it.
class IBoardBattle {
public:
    virtual ~IBoardBattle() = default;

    virtual bool BattleEnable() const = 0;
    virtual bool BattlePause() const = 0;
    /// True while any resolution runs; resolutions may overlap, so the battle keeps a count.
    virtual bool Resolving() const = 0;
    virtual ETurnType TurnType() const = 0;
    /// Resolves what one action destroyed as one record from the player to the enemy: a link of
    /// `count` blocks of `type`, or a card's destruction with type None and count 0. The blocks
    /// are a copy the record keeps; the board goes on with its own.
    virtual eng::Task<> Link(EBlockType type, int count, BlockCountDict destroyBlocks) = 0;
    /// Where the player stands, for the effect of gained link energy.
    virtual eng::Vec3 PlayerPosition() const = 0;
};

/// The battle's effect manager as the board sees it.
class IBoardEffects {
public:
    virtual ~IBoardEffects() = default;

    /// A link particle by template name at a world position.
    virtual void PlayLinkParticle(const std::string& name, eng::Vec3 position) = 0;
    /// The shards of a destroyed block at a world position.
    virtual void PlayDestroyBlockParticle(eng::Vec3 position) = 0;
    /// Queues a battle effect (a world particle for type 1, an icon effect otherwise).
    virtual void AddBattleParticle(int particleType, const std::string& name, const std::string& sound,
                                   eng::Vec3 position) = 0;
};

/// The run's saved spawn list and the hero's extra block type.
class IBoardRun {
public:
    virtual ~IBoardRun() = default;

    virtual std::vector<EBlockType> CellTypeList() const = 0;
    virtual void SetCellTypeList(std::vector<EBlockType> types) = 0;
    /// The player hero's extra spawn type, None when it has none.
    virtual EBlockType PlayerExtraBlock() const = 0;
};

class IBoardAchievements {
public:
    virtual ~IBoardAchievements() = default;
    virtual void TriggerAchievement(AchievementId id) = 0;
};

}  // namespace game
