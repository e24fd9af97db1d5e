#pragma once
// How the resolution, the combatants and the buffs reach the parts of a battle that are built
// beside them: the board (LinkGame), the battle's flow (BattleGame), the hand (CardPickManager),
// the effects (EntityManager), the enemy's intention (AIManager), the achievements and the save
// record. Each hook is named after the operation it stands for. The board's operations go to the
// board in the scene unless a hook is installed in their place (tests do); every other hook is
// installed by its owner when that owner starts. A hook with no one behind it does nothing and
// reads as its quiet default, so the rules run headless.

#include "engine/scene/Math.h"
#include "shell/core/Enums.h"
#include "shell/core/Singleton.h"

#include <functional>
#include <optional>
#include <string>

namespace game {

class Charactor;
enum class AchievementId : int;
struct BoardModifiers;

class BattleHooks : public Singleton<BattleHooks> {
public:
    // LinkGame
    std::function<int()> LinkEnergy;
    std::function<void(int)> SetLinkEnergy;
    /// LinkGame.DisableTypeSet: add a block type that may not be linked, or take one out.
    std::function<void(EBlockType)> AddDisableType;
    std::function<void(EBlockType)> RemoveDisableType;

    // BattleGame
    std::function<bool()> BattleEnable;
    /// BattleGame.Player, the hero of the battle.
    std::function<Charactor*()> BattlePlayer;
    /// BattleGame.TurnType: whose turn it is.
    std::function<ETurnType()> TurnType;
    /// BattleGame.Enemy, the enemy of the battle; none outside one.
    std::function<Charactor*()> BattleEnemy;

    // CardPickManager
    std::function<void(int)> AddChooseCard;

    // CardPickManager: the draw pile and the automatic plays that buffs ask for.
    std::function<void(int cardId, int count)> PollutePrepareCard;
    /// Plays `count` cards from the top of the draw pile once the current action ends.
    std::function<void(int count)> TriggerUseCount;
    /// Queues a fresh copy of a card for an automatic play, before the counted ones.
    std::function<void(int cardId, int level)> TriggerUseCopy;

    // EntityManager: a queued battle effect, and a world particle played at once.
    std::function<void(int particleType, const std::string& name, const std::string& sound, eng::Vec3 pos)> AddBattleParticle;
    std::function<void(const std::string& name, const std::string& sound, eng::Vec3 pos)> PlayParticle;
    std::function<void(const std::string& sound)> PlaySound;

    // AIManager
    std::function<void()> PreExcuteIntention;
    /// AIManager.NextAI: the coming intention group is replaced by the next choice.
    std::function<void()> NextIntention;

    /// The board's modifiers; the board in the scene unless a hook is installed.
    std::function<BoardModifiers*()> Modifiers;

    // AchievementManager
    std::function<void(AchievementId)> TriggerAchievement;

    // The save record's run counters of buffs (GameData.buffCollect).
    std::function<void(int buffId, int value)> SaveBuffCollect;
    std::function<std::optional<int>(int buffId)> LoadBuffCollect;

    // What the rules call; each is quiet while nothing stands behind it.
    int GetLinkEnergy() const;
    void AddLinkEnergy(int amount) const;
    void DisableBlockType(EBlockType type) const;
    void EnableBlockType(EBlockType type) const;
    bool IsBattleEnable() const { return BattleEnable ? BattleEnable() : false; }
    ETurnType CurrentTurn() const { return TurnType ? TurnType() : ETurnType::None; }
    void Achieve(AchievementId id) const {
        if (TriggerAchievement) TriggerAchievement(id);
    }
    void Particle(int particleType, const std::string& name, const std::string& sound, eng::Vec3 pos) const {
        if (AddBattleParticle) AddBattleParticle(particleType, name, sound, pos);
    }
    void Sound(const std::string& sound) const {
        if (PlaySound) PlaySound(sound);
    }
    void RefreshIntention() const {
        if (PreExcuteIntention) PreExcuteIntention();
    }
    void ChangeIntention() const {
        if (NextIntention) NextIntention();
    }
    /// None while no board stands behind the rules.
    BoardModifiers* Board() const;

    // The pile moves buffs make, and the board's luck they read; quiet without a battle.
    void PolluteDrawPile(int cardId, int count) const {
        if (PollutePrepareCard) PollutePrepareCard(cardId, count);
    }
    void AutoPlay(int count) const {
        if (TriggerUseCount) TriggerUseCount(count);
    }
    void AutoPlayCopy(int cardId, int level) const {
        if (TriggerUseCopy) TriggerUseCopy(cardId, level);
    }
    /// The board's luck: chances of the board and of buffs always come up.
    bool IsLucky() const;

private:
    friend class Singleton<BattleHooks>;
    BattleHooks() = default;
};

}  // namespace game
