/*
 * Builds scene copies from templates and recycles the ones that play effects. Particles leave an
 * idle queue, or are made through the path cache, get placed and started, and return to their
 * queue when a timer fires; block shards do the same when their flight ends. Battle effects first
 * wait in an order queue that one coroutine drains. Initialize connects the board and the battle
 * hooks to this manager, and SetBattle must have supplied a battle before queued effects are
 * accepted. Delayed callbacks hold handles rather than pointers, because the manager or a copy may
 * be gone when they run.
 */
#include "battle/effects/EntityManager.h"

#include "battle/board/LinkGame.h"
#include "battle/resolution/BattleHooks.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/animation/ParticlePool.h"
#include "engine/animation/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Wait.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UICanvas.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/LogUtil.h"

#include <algorithm>

namespace game {

namespace {

constexpr std::string_view ParticleFolder = "Particles/";
constexpr eng::Vec3 Lift{0, EntityManager::ParticleLift, 0};

eng::Vec3 Lifted(eng::Vec3 position) { return {position.x + Lift.x, position.y + Lift.y, position.z + Lift.z}; }

/// Puts a copy at a world position, through its rectangle when it has one.
void PlaceAt(eng::Node& node, eng::Vec3 world) {
    if (eng::RectTransform* rect = eng::RectTransform::Of(node)) rect->SetWorldPosition(world);
    else node.SetPosition(world);
}

/// Starts every emitter of a copy; its main duration, the longest of theirs.
double PlayEmitters(eng::Node& copy) {
    std::vector<eng::ParticleEmitter*> emitters;
    copy.GetComponentsInChildren(emitters);
    // Stays 0 for a copy without emitters, so StartParticle then schedules its return with no
    // delay.
    double duration = 0;
    for (eng::ParticleEmitter* emitter : emitters) {
        emitter->Play();
        duration = std::max(duration, emitter->Settings().Duration);
    }
    return duration;
}

// A handle can still resolve to a node already marked destroyed, so both conditions are tested
// before a pooled or cached copy is used.
bool Alive(const eng::Handle<eng::Node>& handle) {
    const eng::Node* node = handle.Get();
    return node && !node->IsDestroyed();
}

/// Clears the routine's running flag however the routine ends, also when its scope cancels it.
struct RunningFlag {
    std::shared_ptr<bool> Running;
    ~RunningFlag() { *Running = false; }
};

}  // namespace

std::string EntityManager::ParticlePath(std::string_view name) { return std::string(ParticleFolder) + std::string(name); }

void EntityManager::OnAwake() {
    // Effects played straight through the engine's pool come from the same templates.
    eng::ParticlePool::Instance().SetLoader([](const std::string& name, std::function<void(std::unique_ptr<eng::Node>)> done) {
        eng::Node& holder = eng::Scene::Instance().Root();
        // The pool takes ownership through a unique_ptr, so the copy is built under the scene root
        // and then detached from it. A failed build passes null on, so the pool still gets an
        // answer.
        eng::Templates::Instantiate(ParticlePath(name), holder, [done = std::move(done)](eng::Node* built) {
            done(built ? built->Detach() : nullptr);
        });
    });
}

void EntityManager::OnDestroyed() {
    if (LinkGame* board = LinkGame::Instance()) board->SetEffects(nullptr);
    // The hooks are shared, so they are cleared only by a manager that installed them in
    // Initialize; one destroyed before that leaves them as they are.
    if (mHooksInstalled) {
        BattleHooks& hooks = BattleHooks::Instance();
        hooks.AddBattleParticle = nullptr;
        hooks.PlayParticle = nullptr;
        hooks.PlaySound = nullptr;
    }
    mBattleParticleQueue.clear();
}

void EntityManager::Initialize() {
    LogUtil::Log("entity manager initialising");
    if (LinkGame* board = LinkGame::Instance()) board->SetEffects(this);
    eng::ParticlePool::Instance().SetParent(EffectLayer());
    const eng::Handle<EntityManager> self = HandleAs<EntityManager>();
    // The rules' effects and sounds come here from now on.
    BattleHooks& hooks = BattleHooks::Instance();
    hooks.AddBattleParticle = [self](int type, const std::string& name, const std::string& sound, eng::Vec3 at) {
        if (EntityManager* manager = self.Get()) manager->AddBattleParticle(type, name, sound, at);
    };
    hooks.PlayParticle = [self](const std::string& name, const std::string& sound, eng::Vec3 at) {
        if (EntityManager* manager = self.Get()) manager->PlayParticle(name, sound, at);
    };
    hooks.PlaySound = [](const std::string& sound) {
        if (!sound.empty()) eng::Audio::Instance().Play(sound);
    };
    mHooksInstalled = true;
    // Makes the callback that files a preloaded copy under its effect name. The name is captured
    // by value because a load can finish after Initialize has returned.
    auto toIdle = [self](std::string name) {
        return [self, name](eng::Node* copy) {
            if (EntityManager* manager = self.Get(); manager && copy) manager->mParticlePool[name].push_back(copy->GetHandle());
        };
    };
    // Once five copies of a particle are idle, with a reuse threshold of three, the first three
    // overlapping plays take from the queue (5, 4 and 3 idle) and the fourth, finding 2, makes a
    // new copy.
    for (int pass = 0; pass < PreloadPasses; ++pass) {
        CreatePrefabAsync(ParticlePath(DestroyParticle), nullptr, toIdle(std::string(DestroyParticle)), true, true);
        CreatePrefabAsync(ParticlePath(StunStarExplosion), nullptr, toIdle(std::string(StunStarExplosion)), true, true);
        CreatePrefabAsync(ParticlePath(DestroyBlock), nullptr, [self](eng::Node* copy) {
            EntityManager* manager = self.Get();
            if (!manager || !copy) return;
            copy->SetActive(false);
            manager->mDestroyBlockQueue.push_back(copy->GetHandle());
        }, true, true);
    }
}

eng::Node& EntityManager::EffectLayer() {
    // The chosen layer is kept while its node lives, so a canvas that appears later does not move
    // the effects; once the node is destroyed, the next call chooses again.
    if (eng::Node* layer = mEffectLayer.Get(); layer && !layer->IsDestroyed()) return *layer;
    // Drawn over the windows, like any effect of the engine's own pool.
    eng::Node& layer = eng::UICanvas::Exists() ? eng::UICanvas::Instance().Root().AddChild("Effects") : GetNode();
    mEffectLayer = layer.GetHandle();
    return layer;
}

// ---- creation ----

void EntityManager::CreatePrefab(const std::string& path, eng::Node* parent, PrefabCallback callback) {
    eng::Node& under = parent ? *parent : eng::Scene::Instance().Root();
    eng::Templates::Instantiate(path, under, [callback = std::move(callback)](eng::Node* copy) {
        if (!copy) return;  // the loader has said why; the caller is never answered
        copy->SetLocalRotation(0);
        if (callback) callback(copy);
    });
}

void EntityManager::CreatePrefabAsync(const std::string& path, eng::Node* parent, PrefabCallback callback,
                                      bool /*release*/, bool cache) {
    eng::Node& under = parent ? *parent : EffectLayer();
    if (auto found = mPrefabDict.find(path); found != mPrefabDict.end()) {
        if (Alive(found->second)) {
            eng::Node& copy = under.AddChild(found->second.Get()->Clone());
            if (callback) callback(&copy);
            return;
        }
        mPrefabDict.erase(found);  // its owner destroyed it: load the template again
    }
    const eng::Handle<EntityManager> self = HandleAs<EntityManager>();
    eng::Templates::Instantiate(path, under, [self, path, cache, callback = std::move(callback)](eng::Node* copy) {
        if (!copy) return;
        // The callback runs first and may destroy the copy, so its life is checked again before it
        // is cached.
        if (callback) callback(copy);
        EntityManager* manager = self.Get();
        if (!cache || !manager || !Alive(copy->GetHandle())) return;
        // Several loads of one path can be under way together, as in the preload; the first living
        // copy is kept and later arrivals do not replace it.
        if (auto kept = manager->mPrefabDict.find(path); kept == manager->mPrefabDict.end() || !Alive(kept->second))
            manager->mPrefabDict.insert_or_assign(path, copy->GetHandle());
    });
}

bool EntityManager::IsCached(const std::string& path) const {
    auto found = mPrefabDict.find(path);
    return found != mPrefabDict.end() && Alive(found->second);
}

// ---- particles ----

void EntityManager::PlayParticle(const std::string& name, const std::string& sound, eng::Vec3 position) {
    PlayPooled(name, sound, Lifted(position));
}

void EntityManager::PlayLinkParticle(const std::string& name, eng::Vec3 position) { PlayPooled(name, {}, position); }

void EntityManager::PlayPooled(const std::string& name, const std::string& sound, eng::Vec3 position) {
    auto& idle = mParticlePool[name];
    // Destroyed copies are dropped first, so the count below covers live ones only and the front
    // handle can be dereferenced.
    std::erase_if(idle, [](const eng::Handle<eng::Node>& copy) { return !Alive(copy); });
    if (idle.size() >= IdleBeforeReuse) {
        // Copies return at the back, so the front one has been idle longest.
        eng::Node* copy = idle.front().Get();
        idle.pop_front();
        StartParticle(name, *copy, sound, position);
        return;
    }
    const eng::Handle<EntityManager> self = HandleAs<EntityManager>();
    CreatePrefabAsync(ParticlePath(name), nullptr, [self, name, sound, position](eng::Node* copy) {
        if (EntityManager* manager = self.Get(); manager && copy) manager->StartParticle(name, *copy, sound, position);
    }, true, true);
}

void EntityManager::StartParticle(const std::string& name, eng::Node& copy, const std::string& sound, eng::Vec3 position) {
    if (!sound.empty()) eng::Audio::Instance().Play(sound);
    // Placed before its emitters start, so they begin at the new point. While it plays, the copy
    // is in no idle queue, which keeps a second play from taking it.
    PlaceAt(copy, position);
    copy.SetActive(true);
    const double duration = PlayEmitters(copy);
    const eng::Handle<EntityManager> self = HandleAs<EntityManager>();
    eng::Scheduler::Instance().After(duration, [self, name, handle = copy.GetHandle()] {
        EntityManager* manager = self.Get();
        if (manager && Alive(handle)) manager->mParticlePool[name].push_back(handle);
    });
}

void EntityManager::PlayDestroyBlockParticle(eng::Vec3 position) {
    if (mDestroyBlockQueue.empty()) {
        const eng::Handle<EntityManager> self = HandleAs<EntityManager>();
        CreatePrefabAsync(ParticlePath(DestroyBlock), nullptr, [self, position](eng::Node* shards) {
            if (EntityManager* manager = self.Get(); manager && shards) manager->LaunchDestroyBlock(*shards, position);
        }, true, true);
        return;
    }
    // Each retry has removed one dead handle from the queue, so the recursion ends at a live copy
    // or at the empty queue, where a new one is made.
    const eng::Handle<eng::Node> shards = mDestroyBlockQueue.front();
    mDestroyBlockQueue.pop_front();
    if (Alive(shards)) LaunchDestroyBlock(*shards.Get(), position);
    else PlayDestroyBlockParticle(position);  // destroyed by someone else: make another
}

void EntityManager::LaunchDestroyBlock(eng::Node& shards, eng::Vec3 position) {
    PlaceAt(shards, position);
    shards.SetActive(true);
    PlayEmitters(shards);
    // The target is read once, at launch, so moving it later does not bend the flight. Without a
    // target, start and end are the same point, and the tween's completion is still what returns
    // the shards to the queue.
    const eng::Node* target = TransTarget.Get();
    const eng::Vec3 to = target ? target->Position() : position;
    eng::TweenHandle flight = eng::Tween::Move(shards, to, DestroyBlockFlight);
    flight.SetEase(eng::Ease::OutQuad);
    const eng::Handle<EntityManager> self = HandleAs<EntityManager>();
    flight.OnComplete([self, handle = shards.GetHandle()] {
        EntityManager* manager = self.Get();
        if (!manager || !Alive(handle)) return;
        handle.Get()->SetActive(false);
        manager->mDestroyBlockQueue.push_back(handle);
    });
}

// ---- the battle-effect queue ----

size_t EntityManager::IdleParticleCount(std::string_view name) const {
    auto found = mParticlePool.find(name);
    if (found == mParticlePool.end()) return 0;
    return size_t(std::count_if(found->second.begin(), found->second.end(), Alive));
}

std::unique_ptr<ParticleOrder> EntityManager::TakeOrder() {
    // A recycled record still holds the values of its last effect, so the caller has to set every
    // field.
    if (mParticleOrderPool.empty()) return std::make_unique<ParticleOrder>();
    std::unique_ptr<ParticleOrder> order = std::move(mParticleOrderPool.front());
    mParticleOrderPool.pop_front();
    return order;
}

void EntityManager::AddBattleParticle(int particleType, const std::string& name, const std::string& sound,
                                      eng::Vec3 position) {
    if (!BattleEnabled()) return;
    std::unique_ptr<ParticleOrder> order = TakeOrder();
    order->ParticleType = particleType;
    order->Name = name;
    order->Sound = sound;
    order->Pos = Lifted(position);
    mBattleParticleQueue.push_back(std::move(order));
    // A running routine picks the new order up itself, including one added by a listener while an
    // effect is being dispatched.
    if (BattleRoutineRunning()) return;
    // The flag is set before the routine starts, so a routine that ends in its first step leaves
    // no running routine behind.
    mBattleCoroutine = std::make_shared<bool>(true);
    eng::Task<> routine = BattleParticleCoroutine(mBattleCoroutine);
    // A lone effect already finished during the call above has cleared the flag, so its task is
    // not started.
    if (*mBattleCoroutine) GetNode().Tasks().Start(std::move(routine), "battle particles");
}

eng::Task<> EntityManager::BattleParticleCoroutine(std::shared_ptr<bool> running) {
    // Lives in the coroutine's frame, so it is also destroyed with a frame dropped in mid-pause;
    // shared ownership keeps the flag valid even if the manager is gone by then.
    const RunningFlag flag{running};
    while (!mBattleParticleQueue.empty()) {
        // Asked again on each pass, because the battle can end during the pause.
        if (!BattleEnabled()) {
            // Dropped unplayed; the records go back to the pool.
            for (auto& order : mBattleParticleQueue) mParticleOrderPool.push_back(std::move(order));
            mBattleParticleQueue.clear();
            break;
        }
        std::unique_ptr<ParticleOrder> order = std::move(mBattleParticleQueue.front());
        mBattleParticleQueue.pop_front();
        if (order->ParticleType == WorldParticleType) {
            PlayParticle(order->Name, order->Sound, order->Pos);
        } else {
            // Listeners get a borrowed pointer: the record goes back to the spare pool right after
            // the dispatch and a later effect overwrites it, so anything kept must be copied.
            const ParticleOrder* shown = order.get();
            EventManager::Instance().Dispatch(EventName::PlayBattleParticle, shown);
        }
        mParticleOrderPool.push_back(std::move(order));
        // Three effects waiting together play at about 0, 0.3 and 0.6 seconds. No pause follows
        // the last, so the routine ends there and a later effect starts a new one.
        if (!mBattleParticleQueue.empty()) co_await eng::Seconds(BattleParticleGap);
    }
}

}  // namespace game
