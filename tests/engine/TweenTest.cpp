/*
 * Runs tweens on a headless engine frame by frame and checks when they end, what value they leave
 * and who is told. The tween tests create nodes, start tweens on them, step a counted number of
 * frames and read the nodes back. The counts rest on 60 frames a second, so 0.3 s is 18 frames.
 * The last test needs no engine and checks the easing curves alone.
 */
#include "engine/animation/Tween.h"
#include "engine/tasks/Scope.h"
#include "engine/widgets/Graphic.h"
#include "support/HeadlessEngine.h"

namespace {

using TweenTest = testing_support::HeadlessEngineTest;

class Swatch final : public eng::Graphic {
    void Draw(eng::DrawContext&) override {}
};

TEST_F(TweenTest, ATweenCompletesOnTheFrameItsDelayAndDurationEnd) {
    struct Case {
        double seconds, delay;
        uint64_t frames;
    };
    // 0.3f widens to slightly more than 0.3, and 0.2 + 0.1 sums to slightly more too, yet both
    // must end on frame 18 and not spill into a 19th. A zero duration still takes one frame, so
    // its callback does not run inside the call that starts it.
    const Case cases[] = {{0.3, 0, 18}, {0.3f, 0, 18}, {0.5, 0, 30}, {0.2, 0.1, 18}, {0, 0, 1}, {1.0 / 60, 0, 1}};
    for (const Case& c : cases) {
        eng::Node& node = eng::Scene::Instance().CreateRoot("mover");
        engine->Step();
        const uint64_t start = Frame();
        uint64_t doneFrame = 0;
        eng::Vec3 atDone;
        eng::Tween::MoveLocal(node, {10, 20, 0}, c.seconds)
            .SetDelay(c.delay)
            .OnComplete([&] {
                doneFrame = Frame();
                // Read inside the callback, so the check on atDone proves that the final position
                // is written before OnComplete runs.
                atDone = node.LocalPosition();
            });
        engine->RunFrames(int(c.frames) - 1);
        EXPECT_EQ(doneFrame, 0u) << c.seconds;
        if (c.frames > 1) {
            EXPECT_NE(node.LocalPosition(), (eng::Vec3{10, 20, 0})) << c.seconds;
        }
        engine->Step();
        EXPECT_EQ(doneFrame - start, c.frames) << c.seconds << " s after " << c.delay;
        EXPECT_EQ(atDone, (eng::Vec3{10, 20, 0}));
        EXPECT_FALSE(eng::Tween::IsTweening(node));
        node.DestroyImmediate();
    }
}

TEST_F(TweenTest, TheDefaultEaseMovesFastFirstAndTheStartValueIsReadAfterTheDelay) {
    eng::Node& node = eng::Scene::Instance().CreateRoot("mover");
    eng::Tween::Scale(node, {3, 3, 3}, 0.2).SetDelay(0.1);
    engine->RunFrames(3);
    node.SetLocalScale({2, 2, 2});  // changed during the delay: the tween starts from here
    // The 0.1 s delay is 6 frames, of which 3 are left; 6 of the 12 move frames follow. Between 2
    // and 3 the scale is then 2 plus the eased half.
    engine->RunFrames(3 + 6);       // halfway through the move
    EXPECT_FLOAT_EQ(node.LocalScale().x, 2 + eng::Evaluate(eng::DefaultEase, 0.5f));
    EXPECT_FLOAT_EQ(eng::Evaluate(eng::Ease::OutQuad, 0.5f), 0.75f);
    engine->RunFrames(6);
    EXPECT_EQ(node.LocalScale(), (eng::Vec3{3, 3, 3}));
}

TEST_F(TweenTest, ATweenDiesWithItsNodeAndCallsNothing) {
    eng::Node& root = eng::Scene::Instance().CreateRoot("window");
    eng::Node& cell = root.AddChild("cell");
    bool called = false;
    eng::Tween::MoveLocal(cell, {5, 0, 0}, 0.3).OnComplete([&] { called = true; });
    auto swatch = &root.AddComponent<Swatch>();
    eng::Tween::Fade(*swatch, 0, 0.3).OnComplete([&] { called = true; });
    engine->RunFrames(5);
    // Both tweens need 18 frames and have had 5, so the 30 frames below would complete either one
    // if it outlived its target.
    cell.Destroy();
    root.RemoveComponent(*swatch);  // a tween on a component dies with the component
    engine->RunFrames(30);
    EXPECT_FALSE(called);
    EXPECT_EQ(eng::Tween::LiveCount(), 0u);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(TweenTest, TheOwnerCanKillATweenWithOrWithoutItsEnd) {
    eng::Node& node = eng::Scene::Instance().CreateRoot("mover");
    int calls = 0;
    auto quiet = eng::Tween::MoveLocal(node, {5, 0, 0}, 0.3).OnComplete([&] { ++calls; });
    engine->RunFrames(3);
    const eng::Vec3 stopped = node.LocalPosition();
    quiet.Kill();
    engine->RunFrames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node.LocalPosition(), stopped);

    eng::Tween::Rotate(node, 90, 1).OnComplete([&] { ++calls; });
    // With true, the rotation jumps to its end and the callback runs inside this call, without a
    // frame being stepped.
    eng::Tween::KillAll(node, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node.LocalRotation(), 90);
    EXPECT_FALSE(quiet.IsActive());
}

// The coroutine holds raw pointers across its wait: ends must outlive it, but the node may be
// destroyed meanwhile, as nothing touches it after the await.
eng::Task<> AwaitMove(eng::Node* node, std::vector<std::pair<bool, uint64_t>>* ends) {
    const bool completed = co_await eng::Tween::MoveLocal(*node, {1, 1, 0}, 0.5);
    ends->push_back({completed, eng::Scheduler::Instance().Frame()});
}

TEST_F(TweenTest, TasksAwaitTheEndAndLearnWhetherItCompleted) {
    eng::Node& a = eng::Scene::Instance().CreateRoot("a");
    eng::Node& b = eng::Scene::Instance().CreateRoot("b");
    std::vector<std::pair<bool, uint64_t>> ends;
    const uint64_t start = Frame();
    eng::Spawn(AwaitMove(&a, &ends));
    eng::Spawn(AwaitMove(&b, &ends));
    engine->RunFrames(10);
    b.Destroy();
    engine->RunFrames(25);
    ASSERT_EQ(ends.size(), 2u);
    // Entries are in order of ending: b, destroyed after 10 frames, wakes its task with false on
    // frame 11, ahead of a on frame 30.
    EXPECT_EQ(ends[0], (std::pair<bool, uint64_t>{false, start + 11}));
    EXPECT_EQ(ends[1], (std::pair<bool, uint64_t>{true, start + 30}));
}

TEST_F(TweenTest, UiNodesMoveByTheirAnchoredPosition) {
    eng::Node& canvas = eng::Scene::Instance().CreateRoot("canvas");
    canvas.AddComponent<eng::RectTransform>().SetSize({1080, 1920});
    eng::Node& cell = canvas.AddChild("cell");
    auto& rect = cell.AddComponent<eng::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});  // bottom left: the anchor reference is (-540, -960)
    rect.SetAnchoredPosition({100, 100});
    eng::Tween::MoveLocal(cell, {0, 0, 0}, 0.3);
    engine->RunFrames(18);
    // Anchored position is local position minus the anchor reference: 0 - (-540) = 540 and 0 -
    // (-960) = 960. If the tween wrote just the local position, the layout pass below would put
    // the cell back at (-440, -860).
    EXPECT_EQ(rect.AnchoredPosition(), (eng::Vec2{540, 960}));
    EXPECT_EQ(cell.LocalPosition(), (eng::Vec3{0, 0, 0}));
    rect.RefreshTree();  // a layout pass keeps the node where the tween left it
    EXPECT_EQ(cell.LocalPosition(), (eng::Vec3{0, 0, 0}));
}

TEST(Ease, EndsAreFixedAndNamesAreForgiving) {
    // Walks the enum by value, so its enumerators must stay contiguous, and one added after
    // InOutElastic would not be covered.
    for (int e = int(eng::Ease::Linear); e <= int(eng::Ease::InOutElastic); ++e) {
        EXPECT_EQ(eng::Evaluate(eng::Ease(e), 0), 0) << e;
        EXPECT_EQ(eng::Evaluate(eng::Ease(e), 1), 1) << e;
    }
    // The Back curves overshoot, so eased values may leave the range 0 to 1 and must not be
    // clamped.
    EXPECT_LT(eng::Evaluate(eng::Ease::InBack, 0.2f), 0);
    EXPECT_GT(eng::Evaluate(eng::Ease::OutBack, 0.8f), 1);
    EXPECT_EQ(eng::EaseByName("in-out_Quad"), eng::Ease::InOutQuad);
    EXPECT_EQ(eng::EaseByName("Linear"), eng::Ease::Linear);
    EXPECT_EQ(eng::EaseByName("wobbly"), std::nullopt);
}

}  // namespace
