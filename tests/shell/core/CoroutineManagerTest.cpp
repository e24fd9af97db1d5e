/*
 * Checks how long the host of a coroutine lives. Each test hands a small eng::Task to the
 * manager's Start, steps the headless engine by whole frames and watches the returned handle,
 * which turns empty once the host is destroyed. A host goes one frame after its routine ends or
 * fails, but at once on Stop. The routines report back through pointers to locals of the test, so
 * those locals must outlive the frames being run.
 */
#include "CoreFixture.h"

#include "engine/tasks/Wait.h"
#include "shell/core/CoroutineManager.h"

#include <functional>
#include <stdexcept>

namespace game {
namespace {

using HandlerRef = eng::Handle<CoroutineHandler>;

uint64_t Frame() { return eng::Scheduler::Instance().Frame(); }

// Zero seconds skips the wait, so the routine finishes without ever suspending.
eng::Task<> EndAfter(double seconds, uint64_t* endedFrame) {
    if (seconds > 0) co_await eng::Seconds(seconds);
    *endedFrame = Frame();
}

class CoroutineManagerTest : public testing::CoreTest {
protected:
    static CoroutineManager& Manager() { return CoroutineManager::Instance(); }
};

TEST_F(CoroutineManagerTest, AFinishedRoutinesHostLivesExactlyOneFrameMore) {
    for (double seconds : {0.0, 0.2}) {
        SCOPED_TRACE(seconds);
        // Keeps the frame number above 0, because an `ended` of 0 means the routine has not
        // finished.
        engine->RunFrames(2);
        uint64_t ended = 0;
        HandlerRef handler;
        // Started from inside a frame, as the game's own code starts routines.
        eng::Scheduler::Instance().NextFrame([&] { handler = Manager().Start(EndAfter(seconds, &ended)); });
        ASSERT_TRUE(engine->RunUntil([&] { return ended != 0; }, 60));
        ASSERT_TRUE(handler) << "alive at the end of the frame the routine ended in";
        EXPECT_TRUE(handler->IsCompleted());
        EXPECT_FALSE(handler->IsRunning());
        EXPECT_EQ(Frame(), ended);

        bool aliveDuringNextFrame = false;
        // The probe looks from within the frame, since after Step the host is already gone. It
        // refers to locals of this iteration, so it is cancelled before they go out of scope.
        auto probe = eng::Scheduler::Instance().EveryFrame([&](float) { aliveDuringNextFrame = bool(handler); });
        engine->Step();
        probe.Cancel();
        EXPECT_TRUE(aliveDuringNextFrame);
        EXPECT_FALSE(handler) << "gone once that next frame is over";
        EXPECT_EQ(eng::Scene::Instance().Root().ChildCount(), 0u);
    }
}

TEST_F(CoroutineManagerTest, ARunningRoutineReportsRunningUntilItEnds) {
    uint64_t ended = 0;
    HandlerRef handler = Manager().Start(EndAfter(1.0, &ended));
    ASSERT_TRUE(handler);
    EXPECT_TRUE(handler->IsRunning());
    EXPECT_FALSE(handler->IsCompleted());
    EXPECT_EQ(handler->GetNode().Parent(), &eng::Scene::Instance().Root());
    // At 60 steps a second the wait ends in frame 60 and the host lasts through frame 61: 59
    // frames leave it running, two more see it gone.
    engine->RunFrames(59);
    EXPECT_TRUE(handler->IsRunning());
    engine->RunFrames(2);
    EXPECT_FALSE(handler);
    EXPECT_NE(ended, 0u);
}

/// Stops its own host from inside, then either waits again or ends there.
eng::Task<> StopOwnHost(HandlerRef* self, bool waitAfterStop, bool* ranOn, bool* handleClearedAtOnce) {
    // The caller's handle is assigned only after Start returns, so without this wait Stop could be
    // given an empty one.
    co_await eng::NextFrame();
    CoroutineManager::Instance().Stop(*self);
    *handleClearedAtOnce = !*self && eng::Scene::Instance().Root().ChildCount() == 0;
    if (waitAfterStop) {
        co_await eng::NextFrame();
        *ranOn = true;  // never: the routine ended with its host
    }
}

TEST_F(CoroutineManagerTest, ARoutineCanStopItsOwnHostFromInside) {
    // With true the routine is cut off at its second wait; with false it runs off its end after
    // its host is gone.
    for (bool waitAfterStop : {true, false}) {
        SCOPED_TRACE(waitAfterStop);
        HandlerRef handler;
        bool ranOn = false;
        bool clearedAtOnce = false;
        handler = Manager().Start(StopOwnHost(&handler, waitAfterStop, &ranOn, &clearedAtOnce));
        ASSERT_TRUE(handler);
        engine->RunFrames(5);
        EXPECT_TRUE(clearedAtOnce) << "the host is destroyed at once, not at the end of the frame";
        EXPECT_FALSE(ranOn);
        EXPECT_FALSE(handler);
        EXPECT_TRUE(TakeErrors().empty());
    }
}

eng::Task<> CountFrames(int* frames) {
    while (true) {
        co_await eng::NextFrame();
        ++*frames;
    }
}

TEST_F(CoroutineManagerTest, StopFromOutsideEndsTheRoutineAndIgnoresAGoneHandler) {
    int frames = 0;
    HandlerRef handler = Manager().Start(CountFrames(&frames));
    engine->RunFrames(3);
    EXPECT_EQ(frames, 3);
    Manager().Stop(handler);
    EXPECT_FALSE(handler);
    engine->RunFrames(3);
    EXPECT_EQ(frames, 3) << "never resumed after Stop";
    Manager().Stop(handler);
    Manager().Stop(HandlerRef());
    EXPECT_TRUE(TakeErrors().empty());
}

eng::Task<> FailAfterAFrame() {
    co_await eng::NextFrame();
    throw std::runtime_error("routine failed");
}

TEST_F(CoroutineManagerTest, AFailingRoutineIsLoggedAndItsHostStillGoes) {
    HandlerRef handler = Manager().Start(FailAfterAFrame());
    engine->RunFrames(1);
    ASSERT_TRUE(handler);
    // Neither completed nor running is how a failed routine shows: frame 1 throws, frame 2 takes
    // the host away.
    EXPECT_FALSE(handler->IsCompleted());
    EXPECT_FALSE(handler->IsRunning());
    engine->RunFrames(1);
    EXPECT_FALSE(handler);
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("routine failed"), std::string::npos);

    // TakeErrors above emptied the list, so the single error counted next comes from the empty
    // task.
    EXPECT_FALSE(Manager().Start(eng::Task<>())) << "an empty routine hosts nothing";
    EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace game
