// Cost of one frame of the real battle screen with the software renderer at 1080 x 1920: the game
// booted headless, a map-1 battle opened as a run opens it, and a link of two blocks held under
// the pointer, so that the board, the screen, its hand and the pointer marker all draw.

#include "battle/BattleController.h"
#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/combatant/CharactorData.h"
#include "battle/deck/CardPickManager.h"
#include "cards/CardModel.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SdlRenderer.h"
#include "engine/widgets/UICanvas.h"
#include "run/EnemyModel.h"
#include "run/EquipModel.h"
#include "run/PlayerModel.h"
#include "run/map/MapModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/Model.h"
#include "shell/flow/GameScene.h"
#include "shell/save/GameDataManager.h"
#include "shell/windows/UIManager.h"
#include "ui/GameWindows.h"

#include <benchmark/benchmark.h>

namespace {

// Upper bound of 1200 frames, 20 seconds at 60 frames a second, for each of the two waits in
// OpenBattle. Running out makes OpenBattle return false instead of hanging.
constexpr int ReachFrames = 60 * 20;

// Runs the engine to the lobby, sets up the record and the models, starts the battle and waits
// until the turn can be ended. No input is given on the way, so the first turn has to open by
// itself.
bool OpenBattle(eng::Engine& engine) {
    using namespace game;
    if (!engine.RunUntil([] { return UIManager::Instance().IsOpen(WinName::Lobby); }, ReachFrames)) return false;
    GameData* record = GameDataManager::Instance().Record("benchmark");
    BattleGame* battle = BattleGame::Instance();
    // Zero stands for no enemy found, so a matching row must have another ID. The search takes the
    // first normal enemy of map 1 in table order.
    int enemy = 0;
    for (const EnemyConfig& row : ConfigManager::Instance().Enemy)
        if (row.Map == 1 && row.UnitType() == EUnitType::Normal) {
            enemy = row.ID;
            break;
        }
    // Checked before the windows are closed and the record is cleared, as everything below relies
    // on all three.
    if (!record || !battle || enemy == 0) return false;
    Model& models = Model::Instance();
    UIManager::Instance().CloseAll();
    // The clearing has to come before the fields are filled in, or it would act on the values set
    // here.
    GameDataManager::Instance().ClearRecord();
    record->hardlevel = 1;
    record->playerID = 1;
    record->guideComplete = {1, 2, 3, 4, 5};
    record->showStartEnemyDesc = false;
    models.Player().GameMode = EGameMode::Normal;
    models.Card().InitData();
    models.Player().ResetData();
    // The chained assignment gives the map model and the record the same value, so the two agree
    // on where the run stands.
    record->mapID = models.Map().mapID = 1;
    record->stairIndex = models.Map().stairIndex = 1;
    models.Equip().ResetEquip();
    battle->InitPlayer();
    CardPickManager::Instance().ResetCard();
    models.Enemy().ResetEnemyPool();
    LinkGame::Instance()->ResetBlockType();
    record->hasGame = true;
    // Read from the combatant's data, so it must follow InitPlayer above.
    record->playerHP = battle->Player.Data()->Hp();
    battle->StartBattle(enemy);
    return engine.RunUntil([] { return BattleController::Instance().CanEndTurn(); }, ReachFrames);
}

/// Presses the first block whose right neighbour has its type and moves onto that neighbour.
bool HoldLink(eng::Engine& engine, eng::HeadlessHost& host) {
    game::LinkGame& board = *game::LinkGame::Instance();
    eng::UICanvas& canvas = eng::UICanvas::Instance();
    // Pointer events take window positions, while a block knows only its world position, hence the
    // two conversions.
    auto screen = [&](const game::LinkBlock& block) {
        return canvas.CanvasToWindow(canvas.WorldToCanvas(block.GetNode().Position()));
    };
    // The scan stops one column short, so that x + 1 is still on the board.
    for (int y = 0; y < game::LinkGame::GridY; ++y)
        for (int x = 0; x + 1 < game::LinkGame::GridX; ++x) {
            const game::LinkBlock* a = board.GetBlock(x, y);
            const game::LinkBlock* b = board.GetBlock(x + 1, y);
            if (!a || !b || a->BlockType != b->BlockType || !a->Linkable() || !b->Linkable()) continue;
            // The press and the move each get a frame of their own, so the board handles the press
            // before the pointer reaches the second block.
            host.Inject(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, 1, screen(*a)});
            engine.Step();
            host.Inject(eng::PointerEvent{eng::PointerEvent::Kind::Move, 0, 1, screen(*b)});
            engine.Step();
            // The first fitting pair decides the result. No release is sent, so the link stays
            // held through the timed frames.
            return board.IsMouseDown;
        }
    return false;
}

void BM_FrameBattle(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    auto hostOwner = std::make_unique<eng::HeadlessHost>(std::filesystem::path{}, eng::SizeInt{1080, 1920});
    eng::HeadlessHost& host = *hostOwner;
    eng::Engine& engine = eng::Engine::Boot(std::move(hostOwner), 1);
    eng::UICanvas::Install(eng::SdlRenderer::Offscreen({1080, 1920}));
    game::RegisterGameWindows();
    game::BuildGameScene();
    // The comma operator runs 180 frames only after the battle has opened, and before HoldLink
    // reads the block positions.
    if (!OpenBattle(engine) || (engine.RunFrames(180), !HoldLink(engine, host))) {
        state.SkipWithError("the battle did not open or no link could be held");
        eng::Engine::Shutdown();
        return;
    }
    for (auto _ : state) engine.Step();
    eng::Engine::Shutdown();
}
BENCHMARK(BM_FrameBattle)->Unit(benchmark::kMillisecond);

}  // namespace
