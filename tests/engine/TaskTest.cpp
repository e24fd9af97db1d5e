/*
 * Runs coroutine tasks on the stepped engine and checks the frame in which each wait ends. Spawned
 * tasks run by themselves, while those started in a Scope are cancelled when it ends; awaited
 * tasks hand their result or exception to the waiter. The later tests check signals, the order of
 * callbacks within a frame and the exactness of the clock.
 */
#include "engine/tasks/Scope.h"
#include "engine/tasks/Wait.h"
#include "support/HeadlessEngine.h"

#include <stdexcept>

namespace {

using TaskTest = testing_support::HeadlessEngineTest;

// Writes down the frame in which the wait ended. The pointer must stay valid until then, so the
// caller has to run enough frames.
eng::Task<> WaitSeconds(double seconds, uint64_t* endFrame) {
    co_await eng::Seconds(seconds);
    *endFrame = eng::Scheduler::Instance().Frame();
}

TEST_F(TaskTest, TimedWaitsEndOnTheFirstFrameAtOrPastTheirTime) {
    // Frames are the seconds times sixty, as 0.2 * 60 = 12. A wait of zero still takes one frame.
    for (auto [seconds, frames] : {std::pair{0.2, 12u}, std::pair{1.0, 60u}, std::pair{0.5, 30u}, std::pair{0.0, 1u}}) {
        // Moves the start away from a round time, so that a wait counted from zero instead of from
        // the call would show.
        engine->RunFrames(7);
        const uint64_t start = Frame();
        uint64_t end = 0;
        eng::Spawn(WaitSeconds(seconds, &end));
        // The five spare frames let a late wake-up show as a wrong number instead of a missing
        // one.
        engine->RunFrames(int(frames) + 5);
        EXPECT_EQ(end - start, frames) << seconds << " s";
    }
}

eng::Task<int> Twice(int value) {
    co_await eng::NextFrame();
    co_return value * 2;
}

// Finishes without suspending, which lets the waiter go on in the same call.
eng::Task<int> Immediate(int value) { co_return value; }

eng::Task<> Sum(std::vector<int>* out) {
    const int ready = co_await Immediate(1);  // a finished task goes on inline
    out->push_back(ready);
    const int later = co_await Twice(5);
    out->push_back(later);
}

TEST_F(TaskTest, AwaitedTasksPassResultsAndFinishedOnesContinueInline) {
    std::vector<int> values;
    eng::Spawn(Sum(&values));
    // Spawn runs the task up to its first real wait, so the 1 is there before a frame has run. The
    // 10 needs the one frame that Twice waits for.
    EXPECT_EQ(values, std::vector<int>{1});
    engine->Step();
    EXPECT_EQ(values, (std::vector<int>{1, 10}));
}

// With zero frames it throws before its first wait, so the exception comes up while Spawn is still
// running.
eng::Task<> Fails(int afterFrames) {
    for (int i = 0; i < afterFrames; ++i) co_await eng::NextFrame();
    throw std::runtime_error("broken routine");
}

eng::Task<> CatchesChild(bool* caught) {
    try {
        co_await Fails(1);
    } catch (const std::runtime_error&) {
        *caught = true;
    }
}

TEST_F(TaskTest, ExceptionsReachTheWaiterOrTheLogAndFramesGoOn) {
    bool caught = false;
    eng::Spawn(CatchesChild(&caught));
    eng::Spawn(Fails(0), "fails at once");
    eng::Spawn(Fails(2), "fails later");
    eng::Scheduler::Instance().After(0.05, [] { throw std::logic_error("broken timer"); });
    engine->RunFrames(5);
    EXPECT_TRUE(caught);
    const auto errors = TakeErrors();
    // The log has the order of failure: at once, in frame 2, and in frame 3 for the timer, since
    // 0.05 s is three frames. The exception caught by its waiter is not logged.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("fails at once"), std::string::npos);
    EXPECT_NE(errors[1].find("fails later"), std::string::npos);
    EXPECT_NE(errors[2].find("broken timer"), std::string::npos);
    const uint64_t before = Frame();
    engine->RunFrames(3);
    EXPECT_EQ(Frame(), before + 3);
}

eng::Task<> CountFrames(int* count) {
    for (;;) {
        co_await eng::NextFrame();
        ++*count;
    }
}

// Cancels itself while running. The coroutine cannot be freed until it suspends again, so the
// first increment happens and the second does not.
eng::Task<> EndsOwnScope(eng::Scope* scope, int* after) {
    co_await eng::NextFrame();
    scope->End();
    ++*after;  // runs on to the next wait, then is freed
    co_await eng::NextFrame();
    ++*after;
}

TEST_F(TaskTest, EndingAScopeCancelsItsTasksEvenFromInsideOne) {
    eng::Scope scope("battle");
    int ticks = 0, after = 0;
    scope.Start(CountFrames(&ticks));
    // Started second, so in the first frame the counter resumes before this task ends the scope.
    // That is where its one tick comes from.
    scope.Start(EndsOwnScope(&scope, &after));
    engine->RunFrames(4);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(ticks, 1);  // resumed in the frame the scope ended, before it did, and never again
    EXPECT_EQ(scope.Count(), 0u);
    scope.Start(CountFrames(&ticks));  // a scope takes new tasks after it ended
    engine->RunFrames(2);
    // One tick from before and two from the new task.
    EXPECT_EQ(ticks, 3);
}

eng::Task<> WaitSignal(eng::Signal* signal, int* woke) {
    co_await *signal;
    ++*woke;
}

TEST_F(TaskTest, SignalsWakeTheirWaitersAndSkipCancelledOnes) {
    eng::Signal signal;
    int woke = 0;
    {
        eng::Scope shortLived;
        // The scope ends with the block and takes its waiting task along, so the signal below must
        // pass over it: `woke` becomes 1, not 2.
        shortLived.Start(WaitSignal(&signal, &woke));
    }
    eng::Spawn(WaitSignal(&signal, &woke));
    signal.Fire();
    EXPECT_EQ(woke, 1);
    eng::Spawn(WaitSignal(&signal, &woke));  // an already fired signal does not wait
    // No frame runs between the spawn and this check, so the second waiter went straight through.
    EXPECT_EQ(woke, 2);
}

TEST_F(TaskTest, SchedulerRunsTiesInCreationOrderAndEndOfFrameLast) {
    auto& scheduler = eng::Scheduler::Instance();
    std::vector<std::string> order;
    // Queued first and expected last: the kind of callback decides the order, and creation order
    // only settles ties between timers.
    scheduler.EndOfFrame([&] { order.push_back("end"); });
    scheduler.After(0, [&] { order.push_back("timer a"); });
    scheduler.NextFrame([&] { order.push_back("next"); });
    scheduler.After(0, [&] { order.push_back("timer b"); });
    auto cancelled = scheduler.After(0, [&] { order.push_back("cancelled"); });
    cancelled.Cancel();
    scheduler.NextFrame([&] {
        // Queued while the frame's callbacks run, so it waits for the following frame. Otherwise
        // it would appear in the first list below.
        scheduler.NextFrame([&] { order.push_back("queued during the frame"); });
    });
    engine->Step();
    EXPECT_EQ(order, (std::vector<std::string>{"next", "timer a", "timer b", "end"}));
    engine->Step();
    EXPECT_EQ(order.back(), "queued during the frame");
}

TEST_F(TaskTest, HeadlessClockIsExact) {
    engine->RunFrames(60);
    // A sixtieth of a second is no whole number of nanoseconds. Adding a rounded-down 16,666,666
    // sixty times would end 40 short, so the clock must not build up rounding errors.
    EXPECT_EQ(eng::Scheduler::Instance().Now(), eng::NanosPerSecond);
    engine->RunFrames(12);
    EXPECT_EQ(eng::Scheduler::Instance().Now(), eng::NanosPerSecond + eng::NanosPerSecond / 5);
}

}  // namespace
