// Start-up: the headless game from its first frame to the lobby on screen, with the shipped tables,
// templates and atlas read from disk, as a player's first launch does it.

#include "engine/assets/AtlasLibrary.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/widgets/UICanvas.h"
#include "shell/flow/GameScene.h"
#include "shell/windows/UIManager.h"
#include "ui/GameWindows.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int MaxFrames = 600;

bool LobbyShown() {
    game::UIBoxBase* lobby = game::UIManager::Instance().FindWindow(game::WinName::Lobby);
    return lobby && lobby->GetNode().ActiveInHierarchy();
}

void BM_StartupToLobby(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::Engine& engine = eng::Engine::Boot(std::make_unique<eng::HeadlessHost>(), 1);
        eng::UICanvas::Install();
        state.ResumeTiming();

        eng::AtlasLibrary::Instance().LoadNow("Common");
        game::RegisterGameWindows();
        game::BuildGameScene();
        frames = 0;
        while (!LobbyShown() && frames < MaxFrames) {
            engine.Step();
            ++frames;
        }
        if (frames == MaxFrames) state.SkipWithError("the lobby was not reached");

        state.PauseTiming();
        eng::Engine::Shutdown();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartupToLobby)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
