// Cost of resuming many tasks that wait on the same frame.

#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/tasks/Scope.h"
#include "engine/tasks/Wait.h"

#include <benchmark/benchmark.h>

namespace {

// Counts only after the wait has ended, so `resumed` tells woken tasks from merely spawned ones.
eng::Task<> WaitOneFrame(int* resumed) {
    co_await eng::NextFrame();
    ++*resumed;
}

void BM_TaskResume(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Engine& engine = eng::Engine::Boot(std::make_unique<eng::HeadlessHost>(), 1);
    const int count = int(state.range(0));
    int resumed = 0;
    for (auto _ : state) {
        // Spawning stays off the clock; only the Step that wakes the batch is timed.
        state.PauseTiming();
        for (int i = 0; i < count; ++i) eng::Spawn(WaitOneFrame(&resumed));
        state.ResumeTiming();
        engine.Step();
    }
    eng::Engine::Shutdown();
    // With 10000 tasks, 3 iterations must leave 30000 here, or the benchmark reports an error.
    if (resumed != count * int(state.iterations())) state.SkipWithError("not every task was resumed");
}
BENCHMARK(BM_TaskResume)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
