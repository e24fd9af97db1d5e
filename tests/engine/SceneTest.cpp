/*
 * Checks the life of nodes and their components: activation, deferred destruction, lookup,
 * cloning, sibling order, reparenting and tasks owned by a node. A recording component writes its
 * callbacks into a list held by the fixture, and the tests compare that list with the expected
 * order. Nodes belong to the scene or to their parent, so the tests hold them by reference and use
 * handles where a node may go away.
 */
#include "engine/scene/Node.h"
#include "engine/tasks/Wait.h"
#include "support/HeadlessEngine.h"

namespace {


// Writes down the callbacks it gets, with its node's name. It derives from CopyableComponent so
// that cloning a node can copy it although its constructor takes an argument; a copy writes to the
// same list.
struct Recorder final : eng::CopyableComponent<Recorder> {
    explicit Recorder(std::vector<std::string>* events) : Events(events) {}
    std::vector<std::string>* Events;
    void Awake() override { Events->push_back(GetNode().Name() + " awake"); }
    void OnEnable() override { Events->push_back(GetNode().Name() + " enable"); }
    void OnDisable() override { Events->push_back(GetNode().Name() + " disable"); }
    void OnDestroy() override { Events->push_back(GetNode().Name() + " destroy"); }
};

class SceneTest : public testing_support::HeadlessEngineTest {
protected:
    std::vector<std::string> events;  // outlives the scene, which goes when the engine shuts down
};

TEST_F(SceneTest, ActivationReachesComponentsThroughTheTree) {
    eng::Node& root = eng::Scene::Instance().CreateRoot("root");
    eng::Node& child = root.AddChild("child");
    child.AddComponent<Recorder>(&events);
    root.SetActive(false);
    child.SetActive(false);
    root.SetActive(true);  // the child stays inactive by itself
    child.SetActive(true);
    // Switching the child off under an inactive root adds nothing, as it was already disabled. Nor
    // does switching the root on, as the child is still off by itself. Awake comes once, the
    // second activation brings only enable.
    EXPECT_EQ(events, (std::vector<std::string>{"child awake", "child enable", "child disable", "child enable"}));
    EXPECT_FALSE(root.IsDestroyed());
}

TEST_F(SceneTest, DestroyedNodesGoAtTheEndOfTheFrameAndHandlesNotice) {
    eng::Node& root = eng::Scene::Instance().CreateRoot("root");
    eng::Node& child = root.AddChild("child");
    child.AddComponent<Recorder>(&events);
    auto handle = child.GetHandle();
    auto componentHandle = child.GetComponent<Recorder>()->HandleAs<Recorder>();
    child.Destroy();
    EXPECT_TRUE(handle);  // still there during the frame
    // Lookups still find a node marked for destruction until the frame ends.
    EXPECT_EQ(root.Find("child"), &child);
    engine->Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(root.ChildCount(), 0u);
    EXPECT_EQ(events.back(), "child destroy");
}

TEST_F(SceneTest, FindClonesAndSiblingOrder) {
    eng::Node& root = eng::Scene::Instance().CreateRoot("root");
    eng::Node& a = root.AddChild("a");
    a.AddChild("b").AddChild("c").AddComponent<Recorder>(&events);
    root.AddChild("d");
    EXPECT_EQ(root.Find("a/b/c")->Name(), "c");
    EXPECT_EQ(root.Find("a/x"), nullptr);

    // The clone is a separate tree owned by the returned pointer until AddChild takes it over.
    // After the move `copy` is empty, so the code goes on with `placed`.
    auto copy = a.Clone();
    ASSERT_NE(copy->Find("b/c"), nullptr);
    EXPECT_NE(copy->Find("b/c")->GetComponent<Recorder>(), nullptr);
    eng::Node& placed = root.AddChild(std::move(copy));
    placed.SetName("copy");
    placed.SetAsFirstSibling();
    EXPECT_EQ(root.Child(0)->Name(), "copy");
    a.SetAsLastSibling();
    // The order goes from a, d, copy to copy, a, d and then to copy, d, a.
    EXPECT_EQ(root.Child(2)->Name(), "a");
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPosition) {
    eng::Node& root = eng::Scene::Instance().CreateRoot("root");
    eng::Node& left = root.AddChild("left");
    left.SetLocalPosition({2, 0, 0});
    left.SetLocalScale({2, 2, 1});
    eng::Node& item = root.AddChild("item");
    item.SetLocalPosition({4, 2, 0});
    item.SetParent(left);
    // The new parent stands at (2, 0) with scale 2, so (4, 2) becomes ((4 - 2) / 2, (2 - 0) / 2) =
    // (1, 1) in its space.
    EXPECT_EQ(item.LocalPosition(), (eng::Vec3{1, 1, 0}));
    EXPECT_EQ(item.Position(), (eng::Vec3{4, 2, 0}));
}

// Never returns by itself, so whoever starts it must end it before the counter goes away.
eng::Task<> Tick(int* ticks) {
    for (;;) {
        co_await eng::NextFrame();
        ++*ticks;
    }
}

TEST_F(SceneTest, NodeTasksStopWhenTheNodeIsDeactivated) {
    eng::Node& node = eng::Scene::Instance().CreateRoot("window");
    int ticks = 0;
    node.Tasks().Start(Tick(&ticks));
    engine->RunFrames(2);
    node.SetActive(false);
    engine->RunFrames(2);
    // Two frames gave two ticks. The two frames after the deactivation add none, as the node's
    // tasks ended with it.
    EXPECT_EQ(ticks, 2);
}

}  // namespace
