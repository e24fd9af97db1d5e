// Frames of the real game, the game's updates and the software renderer's drawing at 1080 x 1920.
// BM_FrameBattle: one frame of the battle screen while the player draws a link, in a battle set up
// as the playtest sets one up (a fresh run of hero 1 against the first enemy of map 1), the pointer
// held down on the fourth block of a link, each frame drawing what changed or (whole:1) all of it.
// BM_IdleLobby: one second of frames (60) of the lobby
// once it has settled and nothing changes on it; its time over a second is the share of a core
// that an idle lobby costs.

#include "Battle.h"
#include "RunSetup.h"
#include "Sight.h"
#include "StandIns.h"
#include "battle/BattleController.h"
#include "engine/assets/AtlasLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SdlRenderer.h"
#include "engine/widgets/UICanvas.h"
#include "shell/flow/GameScene.h"
#include "shell/windows/UIManager.h"
#include "ui/GameWindows.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int BootFrames = 600;
constexpr int TurnFrames = 60 * 30;
constexpr int SettleFrames = 60 * 3;
/// A seed whose battle skips the enemy's description, so that the first turn opens by itself.
constexpr uint32_t Seed = 4;
/// The blocks the held link already holds.
constexpr size_t HeldBlocks = 4;

bool LobbyShown() {
    game::UIBoxBase* lobby = game::UIManager::Instance().FindWindow(game::WinName::Lobby);
    return lobby && lobby->GetNode().ActiveInHierarchy() && !game::UIManager::Instance().IsOpening();
}

/// The longest link on the board, if it is long enough to hold.
std::optional<playtest::LinkPath> LongLink(const playtest::Sight& sight) {
    std::vector<playtest::LinkPath> links = playtest::LongestLinks(sight);
    auto longest = std::max_element(links.begin(), links.end(),
                                    [](const auto& a, const auto& b) { return a.Cells.size() < b.Cells.size(); });
    if (longest == links.end() || longest->Cells.size() < HeldBlocks) return std::nullopt;
    return *longest;
}

/// Boots the game drawing at 1080 x 1920 and runs it to the lobby; null, with the benchmark
/// skipped and the engine shut down, when the lobby is not reached.
eng::HeadlessHost* BootToLobby(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    auto ownedHost = std::make_unique<eng::HeadlessHost>(std::filesystem::path{}, eng::SizeInt{1080, 1920});
    eng::HeadlessHost& host = *ownedHost;
    eng::Engine& engine = eng::Engine::Boot(std::move(ownedHost), 1);
    eng::UICanvas::Install(eng::SdlRenderer::Offscreen({1080, 1920}));
    eng::AtlasLibrary::Instance().LoadNow("Common");
    game::RegisterGameWindows();
    playtest::RegisterStandIns();
    game::BuildGameScene();
    if (!engine.RunUntil(LobbyShown, BootFrames)) {
        state.SkipWithError("the lobby was not reached");
        eng::Engine::Shutdown();
        return nullptr;
    }
    return &host;
}

void BM_IdleLobby(benchmark::State& state) {
    if (!BootToLobby(state)) return;
    eng::Engine& engine = eng::Engine::Instance();
    engine.RunFrames(SettleFrames);  // the lobby's opening and its first pictures are done
    for (auto _ : state) engine.RunFrames(eng::HeadlessHost::FramesPerSecond);
    eng::Log::TakeCaptured();
    eng::Engine::Shutdown();
}
BENCHMARK(BM_IdleLobby)->Unit(benchmark::kMillisecond);

void BM_FrameBattle(benchmark::State& state) {
    eng::HeadlessHost* booted = BootToLobby(state);
    if (!booted) return;
    eng::HeadlessHost& host = *booted;
    eng::Engine& engine = eng::Engine::Instance();

    playtest::BattlePlan plan;
    plan.Seed = Seed;
    plan.EnemyId = playtest::MapEnemies(1).front();
    plan.HeroId = 1;
    eng::RandomStreams::SeedAll(plan.Seed);
    playtest::StartRunBattle(plan, 1);
    std::optional<playtest::LinkPath> link;
    // The first player turn whose board holds a link of four; ending turns until one does.
    for (int turn = 0; turn < 5 && !link; ++turn) {
        if (!engine.RunUntil([] { return playtest::Look().ActionsOpen(); }, TurnFrames)) break;
        engine.RunFrames(30);  // the turn's first floating texts and effects have begun
        link = LongLink(playtest::Look());
        if (!link) game::BattleController::Instance().EndTurn();
    }
    if (!link) {
        state.SkipWithError("no player turn with a link of four blocks");
        eng::Engine::Shutdown();
        return;
    }
    const playtest::Sight sight = playtest::Look();
    for (size_t i = 0; i < HeldBlocks; ++i) {
        host.Inject(eng::PointerEvent{i == 0 ? eng::PointerEvent::Kind::Down : eng::PointerEvent::Kind::Move, 0, 1,
                                      sight.At(link->Cells[i]).Screen});
        engine.Step();
    }
    // With `whole`, every frame is drawn whole, as if everything on screen had changed.
    auto* renderer = static_cast<eng::SdlRenderer*>(eng::UICanvas::Instance().GetRenderer());
    const bool whole = state.range(0) != 0;
    for (auto _ : state) {
        if (whole) renderer->Invalidate();
        engine.Step();
    }
    eng::Log::TakeCaptured();
    eng::Engine::Shutdown();
}
BENCHMARK(BM_FrameBattle)->Arg(0)->Arg(1)->ArgName("whole")->Unit(benchmark::kMillisecond);

}  // namespace
