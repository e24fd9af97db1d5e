#pragma once
// The one place where scene objects are made from templates, and where the battle's effects play:
// plain copies of a template, copies through a per-path cache, three pooled effect players (world
// particles, link particles, and the shards of a destroyed block that fly to a point of the scene),
// and the queue of battle effects, which takes effects only while a battle is on and plays them
// one per step of its routine. It is the board's effect seam, and sets itself on the board at
// start-up.
//
// Effects are templates under Particles/ ("DestroyParticle" is Particles/DestroyParticle). A copy
// with no parent goes under the effect layer: a node over the canvas's layers when there is a
// canvas, the manager's own node otherwise.

#include "battle/board/BoardSeams.h"
#include "engine/scene/Node.h"
#include "engine/tasks/Task.h"
#include "shell/core/OrderRecords.h"
#include "shell/core/Singleton.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace game {

/// Whether a battle is on, as the effects see it; the battle sets itself on the manager.
class IEffectBattle {
public:
    virtual ~IEffectBattle() = default;
    virtual bool BattleEnable() const = 0;
};

class EntityManager final : public SingletonMono<EntityManager>, public IBoardEffects {
public:
    using PrefabCallback = std::function<void(eng::Node*)>;

    /// Start-up makes this many copies of each of the most frequent effects.
    static constexpr int PreloadPasses = 5;
    /// Copies are made rather than reused until this many are idle.
    static constexpr size_t IdleBeforeReuse = 3;
    /// World particles and battle effects show this far above the point they are given.
    static constexpr float ParticleLift = 0.8f;
    /// The routine's pause between effects that wait together.
    static constexpr double BattleParticleGap = 0.3;
    static constexpr double DestroyBlockFlight = 0.8;
    /// The kind of a battle effect that is a world particle; other kinds are overlay icons.
    static constexpr int WorldParticleType = 1;

    static constexpr std::string_view DestroyParticle = "DestroyParticle";
    static constexpr std::string_view StunStarExplosion = "StunStarExplosion";
    static constexpr std::string_view DestroyBlock = "DetroyBlock";

    /// The template path of an effect.
    static std::string ParticlePath(std::string_view name);

    /// Where destroyed-block shards fly to; set by the battle screen. Without it they stay put.
    eng::Handle<eng::Node> TransTarget;

    /// Start-up: preloads the frequent effects and becomes the board's effects and the effects
    /// and sounds behind the battle's hooks, until this manager goes.
    void Initialize();
    void SetBattle(const IEffectBattle* battle) { mBattle = battle; }

    /// Loads the template at `path` and builds one copy under `parent` (none: the scene root).
    /// Every call loads and copies. A template that fails to load never calls back.
    void CreatePrefab(const std::string& path, eng::Node* parent, PrefabCallback callback);
    /// A copy of the template at `path` under `parent` (none: the effect layer). With a cached
    /// object for the path, a copy of that object, handed back before this returns; otherwise
    /// the template is loaded and the copy handed back on a later frame, and with `cache` set the
    /// first copy made for the path is kept as its cached object. A cached object that has been
    /// destroyed counts as none. Templates are kept parsed once loaded, so `release` changes
    /// nothing.
    void CreatePrefabAsync(const std::string& path, eng::Node* parent, PrefabCallback callback, bool release,
                           bool cache);

    /// A world particle, lifted above `position`, with its sound.
    void PlayParticle(const std::string& name, const std::string& sound, eng::Vec3 position);
    /// A particle where the board says, with no sound and no lift.
    void PlayLinkParticle(const std::string& name, eng::Vec3 position) override;
    /// The shards of a destroyed block, flying from `position` to the target.
    void PlayDestroyBlockParticle(eng::Vec3 position) override;
    /// Queues a battle effect while a battle is on; one that finds no routine plays at once.
    void AddBattleParticle(int particleType, const std::string& name, const std::string& sound,
                           eng::Vec3 position) override;

    size_t IdleParticleCount(std::string_view name) const;
    size_t IdleDestroyBlockCount() const { return mDestroyBlockQueue.size(); }
    size_t WaitingBattleParticleCount() const { return mBattleParticleQueue.size(); }
    size_t SpareOrderCount() const { return mParticleOrderPool.size(); }
    bool BattleRoutineRunning() const { return mBattleCoroutine && *mBattleCoroutine; }
    bool IsCached(const std::string& path) const;

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    eng::Node& EffectLayer();
    bool BattleEnabled() const { return mBattle && mBattle->BattleEnable(); }
    void PlayPooled(const std::string& name, const std::string& sound, eng::Vec3 position);
    /// Places a particle copy, plays it and gives it back to its idle queue after its duration.
    void StartParticle(const std::string& name, eng::Node& copy, const std::string& sound, eng::Vec3 position);
    void LaunchDestroyBlock(eng::Node& shards, eng::Vec3 position);
    std::unique_ptr<ParticleOrder> TakeOrder();
    eng::Task<> BattleParticleCoroutine(std::shared_ptr<bool> running);

    std::map<std::string, std::deque<eng::Handle<eng::Node>>, std::less<>> mParticlePool;
    std::deque<std::unique_ptr<ParticleOrder>> mBattleParticleQueue;
    bool mHooksInstalled = false;
    std::deque<std::unique_ptr<ParticleOrder>> mParticleOrderPool;
    std::deque<eng::Handle<eng::Node>> mDestroyBlockQueue;
    std::map<std::string, eng::Handle<eng::Node>, std::less<>> mPrefabDict;
    /// True while a routine runs; the routine clears it when it ends or is cancelled.
    std::shared_ptr<bool> mBattleCoroutine;
    const IEffectBattle* mBattle = nullptr;
    eng::Handle<eng::Node> mEffectLayer;
};

}  // namespace game
