#include "battle/effects/EntityManager.h"
#include "battle/resolution/BattleHooks.h"
#include "engine/animation/ParticleEmitter.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "support/HeadlessEngine.h"

#include <string>
#include <vector>

namespace {

using game::EntityManager;
using game::ParticleOrder;

class SwitchedBattle final : public game::IEffectBattle {
public:
    bool Enable = true;
    bool BattleEnable() const override { return Enable; }
};

/// What the battle-particle overlay saw: the record it was handed and what it read from it then.
struct Shown {
    const ParticleOrder* Order;
    int Type;
    std::string Name;
    eng::Vec3 Pos;
    uint64_t Frame;
};

class EntityManagerTest : public testing_support::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        manager = &eng::Scene::Instance().CreateRoot("EntityManager").AddComponent<EntityManager>();
        manager->SetBattle(&battle);
        game::EventManager::Instance().Binding(game::EventName::PlayBattleParticle, this, &EntityManagerTest::OnShow);
    }

    void OnShow(const game::EventArg& arg) {
        const auto* order = arg.Get<const ParticleOrder*>(0);
        shown.push_back({order, order->ParticleType, order->Name, order->Pos, Frame()});
        if (onShow) onShow();
    }

    /// The copies of an effect under the manager, in the order they were made.
    std::vector<eng::Node*> Copies(std::string_view name) const {
        std::vector<eng::Node*> found;
        eng::Node& layer = manager->GetNode();
        for (size_t i = 0; i < layer.ChildCount(); ++i)
            if (layer.Child(i)->Name() == name) found.push_back(layer.Child(i));
        return found;
    }

    void Settle() { engine->RunFrames(3); }

    SwitchedBattle battle;
    EntityManager* manager = nullptr;
    std::vector<Shown> shown;
    std::function<void()> onShow;
};

TEST_F(EntityManagerTest, ACachedPathIsCopiedAtOnceFromItsLiveFirstCopyAndAnUncachedOneLoadsEachTime) {
    const std::string path = EntityManager::ParticlePath("CureParticle");
    std::vector<eng::Node*> got;
    auto keep = [&](eng::Node* copy) { got.push_back(copy); };

    manager->CreatePrefabAsync(path, nullptr, keep, true, true);
    EXPECT_TRUE(got.empty());  // a load never answers inside the request
    Settle();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(manager->IsCached(path));
    got[0]->SetLocalScale({2, 2, 1});  // later copies take the cached copy as it is now

    manager->CreatePrefabAsync(path, nullptr, keep, true, true);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1]->LocalScale(), (eng::Vec3{2, 2, 1}));
    EXPECT_EQ(got[1]->Find("Hearts")->GetComponent<eng::ParticleEmitter>()->Settings().Burst, 7);

    // The cache's owner destroys its copy: the path loads again.
    got[0]->Destroy();
    engine->Step();
    EXPECT_FALSE(manager->IsCached(path));
    manager->CreatePrefabAsync(path, nullptr, keep, true, true);
    EXPECT_EQ(got.size(), 2u);
    Settle();
    EXPECT_EQ(got.size(), 3u);
    EXPECT_TRUE(manager->IsCached(path));

    const std::string plain = EntityManager::ParticlePath("GoldParticle");
    for (int i = 0; i < 2; ++i) {
        const size_t before = got.size();
        manager->CreatePrefabAsync(plain, nullptr, keep, true, false);
        EXPECT_EQ(got.size(), before);
        Settle();
        EXPECT_EQ(got.size(), before + 1);
    }
    EXPECT_FALSE(manager->IsCached(plain));

    // A template that cannot load never answers, and caches nothing.
    manager->CreatePrefabAsync("Particles/NoSuchEffect", nullptr, keep, true, true);
    Settle();
    EXPECT_EQ(got.size(), 5u);
    EXPECT_FALSE(TakeErrors().empty());

    manager->CreatePrefab(path, nullptr, keep);
    Settle();
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got.back()->Parent(), &eng::Scene::Instance().Root());
}

TEST_F(EntityManagerTest, StartUpPreloadsFiveOfEachFrequentEffectAndPoolsGrowUntilThreeAreIdle) {
    manager->Initialize();
    Settle();
    EXPECT_EQ(manager->IdleParticleCount(EntityManager::DestroyParticle), 5u);
    EXPECT_EQ(manager->IdleParticleCount(EntityManager::StunStarExplosion), 5u);
    EXPECT_EQ(manager->IdleDestroyBlockCount(), 5u);
    for (eng::Node* shards : Copies(EntityManager::DestroyBlock)) EXPECT_FALSE(shards->ActiveSelf());

    const std::string cure = "CureParticle";
    const eng::Vec3 at{1, 2, 0};
    for (int i = 0; i < 3; ++i) manager->PlayParticle(cure, "Heal", at);
    Settle();
    const auto made = Copies(cure);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_NEAR(made[0]->Position().y, at.y + EntityManager::ParticleLift, 1e-4);
    EXPECT_EQ(manager->IdleParticleCount(cure), 0u);

    // Each copy is back once its main duration (its longest emitter, 1 s) has passed.
    engine->RunUntil([&] { return manager->IdleParticleCount(cure) == 3; }, 120);
    manager->PlayLinkParticle(cure, {4, 4, 0});  // three idle: the oldest is reused, unlifted
    EXPECT_EQ(Copies(cure).size(), 3u);
    EXPECT_NEAR(made[0]->Position().y, 4, 1e-4);
    EXPECT_EQ(manager->IdleParticleCount(cure), 2u);
    manager->PlayLinkParticle(cure, {0, 0, 0});  // two idle: a new copy rather than a reuse
    EXPECT_EQ(manager->IdleParticleCount(cure), 2u);
    Settle();
    EXPECT_EQ(Copies(cure).size(), 4u);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(EntityManagerTest, DestroyedBlocksFlyToTheTargetAndWaitInactiveForReuse) {
    eng::Node& target = eng::Scene::Instance().CreateRoot("Target");
    target.SetPosition({-3, 5, 0});
    manager->TransTarget = target.GetHandle();
    manager->PlayDestroyBlockParticle({1, 1, 0});  // none idle: one is made
    Settle();
    ASSERT_EQ(Copies(EntityManager::DestroyBlock).size(), 1u);
    eng::Node* shards = Copies(EntityManager::DestroyBlock)[0];
    EXPECT_TRUE(shards->ActiveSelf());
    engine->RunFrames(int(EntityManager::DestroyBlockFlight * 60));
    EXPECT_FALSE(shards->ActiveSelf());
    EXPECT_NEAR(shards->Position().x, -3, 1e-3);
    EXPECT_EQ(manager->IdleDestroyBlockCount(), 1u);

    manager->PlayDestroyBlockParticle({2, 0, 0});
    EXPECT_TRUE(shards->ActiveSelf());
    EXPECT_EQ(manager->IdleDestroyBlockCount(), 0u);
}

TEST_F(EntityManagerTest, BattleEffectsOnlyDuringABattleEachPlayedAtOnceOnOneReusedRecord) {
    battle.Enable = false;
    manager->AddBattleParticle(3, "Point", "Point", {0, 0, 0});
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(manager->SpareOrderCount(), 0u);

    battle.Enable = true;
    for (int i = 0; i < 5; ++i) {
        manager->AddBattleParticle(2, "Attacked", "", {float(i), 1, 0});
        EXPECT_FALSE(manager->BattleRoutineRunning());
    }
    ASSERT_EQ(shown.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shown[size_t(i)].Order, shown[0].Order);  // read during the dispatch, reused after
        EXPECT_EQ(shown[size_t(i)].Frame, shown[0].Frame);
        EXPECT_EQ(shown[size_t(i)].Type, 2);
        EXPECT_NEAR(shown[size_t(i)].Pos.y, 1 + EntityManager::ParticleLift, 1e-5);
    }
    EXPECT_EQ(manager->SpareOrderCount(), 1u);

    // A world particle goes to the particles, lifted once by the queue and once more by the play.
    manager->AddBattleParticle(EntityManager::WorldParticleType, "BloodExplosion", "Sacrifice", {0, 0, 0});
    EXPECT_EQ(shown.size(), 5u);
    Settle();
    ASSERT_EQ(Copies("BloodExplosion").size(), 1u);
    EXPECT_NEAR(Copies("BloodExplosion")[0]->Position().y, 2 * EntityManager::ParticleLift, 1e-4);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(EntityManagerTest, EffectsWaitingTogetherPlayAFixedGapApartAndGoWhenTheBattleEnds) {
    const int gapFrames = int(EntityManager::BattleParticleGap * 60);
    // The first effect's show queues two more while the routine is on its first step.
    onShow = [&] {
        if (shown.size() != 1) return;
        manager->AddBattleParticle(3, "Shield", "Shield", {1, 0, 0});
        manager->AddBattleParticle(3, "Power", "Power", {2, 0, 0});
    };
    manager->AddBattleParticle(3, "Energy", "Charge", {0, 0, 0});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(manager->BattleRoutineRunning());
    engine->RunUntil([&] { return shown.size() == 3; }, 100);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].Name, "Shield");
    EXPECT_EQ(shown[1].Frame - shown[0].Frame, uint64_t(gapFrames));
    EXPECT_EQ(shown[2].Frame - shown[1].Frame, uint64_t(gapFrames));
    EXPECT_FALSE(manager->BattleRoutineRunning());  // the last effect leaves nothing waiting
    EXPECT_EQ(manager->SpareOrderCount(), 3u);

    // The battle ends while two wait: they are dropped at the next step, their records kept.
    shown.clear();
    manager->AddBattleParticle(3, "Energy", "Charge", {0, 0, 0});
    battle.Enable = false;
    engine->RunFrames(gapFrames + 2);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(manager->WaitingBattleParticleCount(), 0u);
    EXPECT_FALSE(manager->BattleRoutineRunning());
    EXPECT_EQ(manager->SpareOrderCount(), 3u);

    // Afterwards a new battle starts a new routine.
    battle.Enable = true;
    onShow = nullptr;
    manager->AddBattleParticle(3, "Point", "Point", {0, 0, 0});
    EXPECT_EQ(shown.size(), 2u);
}

/// The rules reach the effects through the battle's hooks once the manager has started, and
/// quietly again once it is gone.
TEST_F(EntityManagerTest, StartUpPutsTheManagerBehindTheBattleHooks) {
    game::BattleHooks& hooks = game::BattleHooks::Instance();
    manager->Initialize();
    ASSERT_TRUE(hooks.AddBattleParticle && hooks.PlayParticle && hooks.PlaySound);
    hooks.Particle(2, "Attacked", "", {1, 0, 0});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Name, "Attacked");
    hooks.PlayParticle("BloodExplosion", "", {0, 0, 0});
    Settle();
    EXPECT_EQ(Copies("BloodExplosion").size(), 1u);

    manager->GetNode().DestroyImmediate();
    manager = nullptr;
    EXPECT_FALSE(hooks.AddBattleParticle || hooks.PlayParticle || hooks.PlaySound);
    hooks.Particle(2, "Attacked", "", {1, 0, 0});
    hooks.Sound("Point");
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
