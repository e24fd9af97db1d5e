/*
 * Plays pooled particle effects on a stepped engine and checks when copies are made, go idle and
 * are used again. Effects come from a template registered by hand or from a loader that answers a
 * frame later; plays asked for in between wait for it. The last test drives one emitter without
 * the pool, to check its burst, rate, lifetime and stop. Durations are checked by counting frames,
 * sixty to the second.
 */
#include "engine/animation/ParticleEmitter.h"
#include "engine/animation/ParticlePool.h"
#include "support/HeadlessEngine.h"

namespace {

using ParticleTest = testing_support::HeadlessEngineTest;

// Builds a template whose emitter sits on a child, so the pool must look below the root to learn
// how long the effect lasts. The caller owns the tree until it hands the pointer on.
std::unique_ptr<eng::Node> Effect(double duration) {
    auto root = std::make_unique<eng::Node>("Sparks");
    eng::EmitterSettings settings;
    settings.Duration = duration;
    settings.Burst = 4;
    root->AddChild("Core").AddComponent<eng::ParticleEmitter>().SetSettings(settings);
    return root;
}

TEST_F(ParticleTest, CopiesReturnToTheirPoolAfterTheMainDurationAndAreReusedOldestFirst) {
    auto& pool = eng::ParticlePool::Instance();
    std::vector<std::string> sounds;
    pool.SetSoundPlayer([&](const std::string& item) { sounds.push_back(item); });
    pool.RegisterTemplate("Sparks", Effect(0.5));

    const uint64_t start = Frame();
    for (int i = 0; i < 3; ++i) pool.Play("Sparks", {float(i), 2, 0}, i == 0 ? "Heal" : "");
    EXPECT_EQ(pool.CopyCount("Sparks"), 3u);
    EXPECT_EQ(sounds, std::vector<std::string>{"Heal"});
    engine->RunUntil([&] { return pool.IdleCount("Sparks") == 3; }, 100);
    // Half a second at sixty frames a second is 30 frames. The plays were made in the same frame,
    // so the three copies fall idle together.
    EXPECT_EQ(Frame() - start, 30u);

    // The pool gives out no pointers to its copies, so they are looked up under the scene's
    // "Particles" node. Child order is the order of making, which puts the oldest copy at index 0.
    std::vector<eng::Node*> copies;
    for (size_t i = 0; i < eng::Scene::Instance().Root().ChildCount(); ++i)
        if (eng::Node* parent = eng::Scene::Instance().Root().Child(i); parent->Name() == "Particles")
            for (size_t k = 0; k < parent->ChildCount(); ++k) copies.push_back(parent->Child(k));
    ASSERT_EQ(copies.size(), 3u);
    for (eng::Node* copy : copies) EXPECT_FALSE(copy->ActiveSelf());

    pool.Play("Sparks", {5, 5, 0});  // three idle: the oldest is reused
    EXPECT_EQ(pool.CopyCount("Sparks"), 3u);
    EXPECT_TRUE(copies[0]->ActiveSelf());
    EXPECT_EQ(copies[0]->Position(), (eng::Vec3{5, 5, 0}));
    EXPECT_EQ(copies[0]->Find("Core")->GetComponent<eng::ParticleEmitter>()->ParticleCount(), 4u);
    pool.Play("Sparks", {0, 0, 0});  // two idle: a new copy rather than cutting one short
    EXPECT_EQ(pool.CopyCount("Sparks"), 4u);
    // The four are copies[0] and the new one, both playing, and copies[1] and copies[2], both
    // idle.
    EXPECT_EQ(pool.IdleCount("Sparks"), 2u);

    copies[1]->Destroy();  // a copy destroyed by someone else leaves the pool
    // Forty frames outlast the 30 of the two that were playing. Of four copies one was destroyed,
    // so three are idle.
    engine->RunFrames(40);
    EXPECT_EQ(pool.IdleCount("Sparks"), 3u);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ParticleTest, LoadedTemplatesPlayWhatWaitedForThemAndAreKept) {
    auto& pool = eng::ParticlePool::Instance();
    int loads = 0;
    pool.SetLoader([&](const std::string& name, std::function<void(std::unique_ptr<eng::Node>)> done) {
        ++loads;
        // Name and callback are captured by value because the parameters are gone by the time the
        // next frame runs this.
        eng::Scheduler::Instance().NextFrame([name, done] { done(name == "Smoke" ? Effect(0.2) : nullptr); });
    });
    pool.Play("Smoke", {1, 0, 0});
    pool.Play("Smoke", {2, 0, 0});
    pool.Play("Broken", {0, 0, 0});
    EXPECT_EQ(pool.CopyCount("Smoke"), 0u);
    engine->Step();
    // Both waiting plays get a copy of their own, though only one load of "Smoke" was started; the
    // second load counted below is the one for "Broken".
    EXPECT_EQ(pool.CopyCount("Smoke"), 2u);
    EXPECT_EQ(pool.CopyCount("Broken"), 0u);
    pool.Play("Smoke", {3, 0, 0});  // from the kept template, at once
    EXPECT_EQ(pool.CopyCount("Smoke"), 3u);
    EXPECT_EQ(loads, 2);

    pool.SetLoader({});
    pool.Play("Unknown", {0, 0, 0});
    // Errors are taken only here, so the single one stands for the whole test.
    ASSERT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ParticleTest, EmittersBurstEmitAtTheirRateAndStopWithTheirNode) {
    eng::Node& node = eng::Scene::Instance().CreateRoot("fx");
    node.SetPosition({1, 1, 0});
    auto& emitter = node.AddComponent<eng::ParticleEmitter>();
    eng::EmitterSettings settings;
    settings.Duration = 0.5;
    settings.Burst = 5;
    settings.Rate = 60;
    settings.LifetimeMin = settings.LifetimeMax = 0.25f;
    settings.SpeedMin = settings.SpeedMax = 0;
    settings.Gravity = 10;
    emitter.SetSettings(settings);
    emitter.Play();
    // The burst is there as soon as Play returns, before a frame has run.
    EXPECT_EQ(emitter.ParticleCount(), 5u);
    engine->RunFrames(10);
    EXPECT_TRUE(emitter.IsEmitting());
    // Ten frames at 60 a second add about ten particles to the burst of five. None has died yet,
    // since 10/60 s is under the 0.25 s lifetime.
    EXPECT_GT(emitter.ParticleCount(), 10u);
    engine->RunFrames(50);
    // Sixty frames make one second, past the 0.5 s of emitting plus the 0.25 s that the last
    // particle lives.
    EXPECT_FALSE(emitter.IsAlive());
    EXPECT_EQ(emitter.ParticleCount(), 0u);

    settings.Rate = 0;
    emitter.SetSettings(settings);
    emitter.Play();
    // Six frames are 0.1 s, well within the 0.25 s lifetime, so only the deactivation can explain
    // an emitter that is no longer alive.
    engine->RunFrames(6);
    node.SetActive(false);  // an effect switched off takes its particles with it
    EXPECT_FALSE(emitter.IsAlive());
}

}  // namespace
