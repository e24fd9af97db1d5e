/*
 * Ties two kinds of singleton to the engine's lifetime. The plain one comes into being at the
 * first Instance() call and is gone after Shutdown; the component one is null until a component
 * wakes, then points to the latest to wake. Both tests shut the engine down midway and boot it
 * again, so one is running when the fixture tears down.
 */
#include "CoreFixture.h"

#include "shell/core/Singleton.h"

namespace game {
namespace {

struct Counter : Singleton<Counter> {
    static inline int Made = 0;
    Counter() { ++Made; }
    int Value = 0;
};

struct Board : SingletonMono<Board> {
    int Woken = 0;
    void OnAwake() override { ++Woken; }
};

class SingletonTest : public testing::CoreTest {};

TEST_F(SingletonTest, ASingletonIsMadeOnFirstUseAndEndsWithTheEngine) {
    // Made is static and outlives every Counter, so it is zeroed to give the counts below a known
    // start.
    Counter::Made = 0;
    EXPECT_FALSE(Counter::Exists());
    Counter::Instance().Value = 5;
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Made, 1);

    eng::Engine::Shutdown();
    EXPECT_FALSE(Counter::Exists());
    eng::Engine::Boot(std::make_unique<eng::HeadlessHost>(), 2);
    EXPECT_EQ(Counter::Instance().Value, 0) << "the next game gets a fresh one";
    EXPECT_EQ(Counter::Made, 2);
}

TEST_F(SingletonTest, ASceneSingletonIsTheLastWokenAndClearedWhenDestroyed) {
    EXPECT_EQ(Board::Instance(), nullptr);
    eng::Node& first = eng::Scene::Instance().CreateRoot("First");
    first.SetActive(false);
    Board& sleeping = first.AddComponent<Board>();
    EXPECT_EQ(Board::Instance(), nullptr) << "registered only when it wakes";
    first.SetActive(true);
    EXPECT_EQ(Board::Instance(), &sleeping);
    EXPECT_EQ(sleeping.Woken, 1);

    eng::Node& second = eng::Scene::Instance().CreateRoot("Second");
    Board& later = second.AddComponent<Board>();
    EXPECT_EQ(Board::Instance(), &later);

    first.Destroy();
    engine->Step();
    EXPECT_EQ(Board::Instance(), &later) << "an earlier one going leaves the later in place";
    second.Destroy();
    engine->Step();
    EXPECT_EQ(Board::Instance(), nullptr);

    // One on a node outside the scene outlives the scene, but not the engine.
    auto loose = std::make_unique<eng::Node>("Loose");
    // The test still owns this node when the engine shuts down, so the null afterwards comes from
    // Shutdown and not from the component's destruction.
    loose->AddComponent<Board>();
    EXPECT_NE(Board::Instance(), nullptr);
    eng::Engine::Shutdown();
    EXPECT_EQ(Board::Instance(), nullptr);
    eng::Engine::Boot(std::make_unique<eng::HeadlessHost>(), 2);
}

}  // namespace
}  // namespace game
