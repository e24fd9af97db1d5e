#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/tasks/Scope.h"
#include "engine/tasks/Wait.h"

#include <gtest/gtest.h>

namespace {

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEchoToStderr(false);
        eng::Log::SetCapture(true);
        engine = &eng::Engine::Boot(std::make_unique<eng::HeadlessHost>(), 1);
    }
    void TearDown() override {
        eng::Engine::Shutdown();
        eng::Log::SetCapture(false);
    }
    eng::Engine* engine = nullptr;
};

eng::Task<> WaitSeconds(double seconds, uint64_t* endFrame) {
    co_await eng::Seconds(seconds);
    *endFrame = eng::Scheduler::Instance().Frame();
}

TEST_F(TaskTest, TimedWaitsEndOnTheExactFrame) {
    for (auto [seconds, frames] : {std::pair{0.2, 12u}, std::pair{1.0, 60u}, std::pair{0.5, 30u}}) {
        engine->RunFrames(3);
        const uint64_t start = eng::Scheduler::Instance().Frame();
        uint64_t end = 0;
        eng::Spawn(WaitSeconds(seconds, &end));
        engine->RunFrames(int(frames) + 5);
        EXPECT_EQ(end - start, frames) << seconds << " s";
    }
}

}  // namespace
