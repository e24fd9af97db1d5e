#include "BattleWindowShots.h"
#include "CanvasPicture.h"

#include "battle/BattleController.h"
#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/combatant/CharactorData.h"
#include "battle/deck/CardPickManager.h"
#include "cards/CardModel.h"
#include "engine/assets/AtlasLibrary.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SdlRenderer.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UICanvas.h"
#include "run/EnemyModel.h"
#include "run/EquipModel.h"
#include "run/PlayerModel.h"
#include "run/map/MapModel.h"
#include "shell/core/Model.h"
#include "shell/flow/GameScene.h"
#include "shell/save/GameDataManager.h"
#include "shell/windows/UIManager.h"
#include "ui/GameWindows.h"

#include <filesystem>
#include <functional>
#include <string>

namespace gallery {

namespace {

constexpr int FramesPerSecond = 60;
constexpr int ReachFrames = 600;
constexpr int HeroId = 1;
constexpr int EnemyId = 1;
/// The lost run's place: stair 4 of the second map, the seventeenth stair of the climb.
constexpr int FailMap = 2;
constexpr int FailStair = 4;

class WindowShots {
public:
    WindowShots(const std::filesystem::path& folder, eng::Engine& engine, eng::HeadlessHost& host)
        : mFolder(folder), mEngine(engine), mHost(host) {}

    bool Ok() const { return mOk; }

    bool Until(const std::function<bool()>& done, std::string_view what) {
        if (mEngine.RunUntil(done, ReachFrames)) return true;
        eng::Log::Error("gallery: {} did not happen", what);
        return mOk = false;
    }
    static bool Shown(std::string_view name) {
        game::UIBoxBase* window = game::UIManager::Instance().FindWindow(name);
        return window && window->GetNode().ActiveInHierarchy() && !game::UIManager::Instance().IsOpening();
    }
    bool Reach(std::string_view name) {
        return Until([name] { return Shown(name); }, std::string("the window ") + std::string(name) + " showing");
    }
    void RunSeconds(double seconds) { mEngine.RunFrames(int(seconds * FramesPerSecond + 0.5)); }
    void Snap(const std::string& name) {
        if (!WriteCanvasPicture(mFolder, name)) mOk = false;
    }

    /// A press and release on a part of a shown window, through the pointer.
    bool Tap(std::string_view window, std::string_view path) {
        game::UIBoxBase* box = game::UIManager::Instance().FindWindow(window);
        eng::Node* node = box ? box->GetNode().Find(path) : nullptr;
        eng::RectTransform* rect = node ? eng::RectTransform::Of(*node) : nullptr;
        if (!rect) {
            eng::Log::Error("gallery: {} has no {}", window, path);
            return mOk = false;
        }
        eng::Vec3 corners[4];
        rect->WorldCorners(corners);
        const eng::UICanvas& canvas = eng::UICanvas::Instance();
        const eng::Vec2 at = canvas.CanvasToWindow(canvas.WorldToCanvas({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0}));
        mHost.Inject(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, 1, at});
        mEngine.Step();
        mHost.Inject(eng::PointerEvent{eng::PointerEvent::Kind::Up, 0, 1, at});
        mEngine.Step();
        return true;
    }

private:
    std::filesystem::path mFolder;
    eng::Engine& mEngine;
    eng::HeadlessHost& mHost;
    bool mOk = true;
};

/// A new run of the first hero at the first difficulty, as the run's start makes it, on `map` at
/// `stair`; then the battle against the first enemy.
void StartRunBattle(int map, int stair, bool showDesc) {
    game::GameDataManager& saves = game::GameDataManager::Instance();
    game::GameData& record = *saves.Record("gallery");
    game::Model& models = game::Model::Instance();
    game::BattleGame& battle = *game::BattleGame::Instance();
    game::UIManager::Instance().CloseAll();
    saves.ClearRecord();
    record.hardlevel = 1;
    record.playerID = HeroId;
    models.Player().GameMode = game::EGameMode::Normal;
    models.Card().InitData();
    models.Player().ResetData();
    record.mapID = models.Map().mapID = map;
    record.stairIndex = models.Map().stairIndex = stair;
    models.Equip().ResetEquip();
    battle.InitPlayer();
    game::CardPickManager::Instance().ResetCard();
    models.Enemy().ResetEnemyPool();
    if (game::LinkGame* board = game::LinkGame::Instance()) board->ResetBlockType();
    record.hasGame = true;
    record.showStartEnemyDesc = showDesc;
    battle.StartBattle(EnemyId);
}

bool TurnOpen() { return game::BattleController::Instance().CanEndTurn(); }

void WriteAll(WindowShots& shots) {
    using game::WinName;
    game::UIManager& windows = game::UIManager::Instance();
    if (!shots.Reach(WinName::Lobby)) return;

    // The battle's start: the entry half-way, then the description.
    StartRunBattle(1, 1, true);
    if (!shots.Reach(WinName::BattleStart)) return;
    shots.RunSeconds(0.5);
    shots.Snap("UIBattleStart-Entry");
    shots.RunSeconds(0.6);
    shots.Snap("UIBattleStart");
    shots.Tap(WinName::BattleStart, "Desc/Panel/Close");
    if (!shots.Until(TurnOpen, "the first turn")) return;

    // The enemy button during the turn.
    windows.OpenPop(WinName::BattleStart, {}, EnemyId, false);
    if (!shots.Reach(WinName::BattleStart)) return;
    shots.Snap("UIBattleStart-EnemyButton");
    shots.Tap(WinName::BattleStart, "Desc/Panel/Close");

    // The talk bubble of a beaten enemy, a second into it.
    windows.OpenPop(WinName::Talk, {}, game::ECharactorType::Enemy, EnemyId);
    if (!shots.Reach(WinName::Talk)) return;
    shots.RunSeconds(1);
    shots.Snap("UITalk");
    shots.RunSeconds(2);

    // The hero falls with 10 diamonds; the diamond choice opens the offer of more. With 40 after
    // the offer, the relive window shows the player can pay.
    game::PlayerModel& player = game::Model::Instance().Player();
    player.SetDiamond(10);
    game::BattleGame& battle = *game::BattleGame::Instance();
    battle.Player.Data()->SetHp(0);
    if (!shots.Reach(WinName::Relive)) return;
    shots.RunSeconds(0.2);
    shots.Snap("UIRelive-10");
    shots.Tap(WinName::Relive, "Panel/Diamond");
    if (!shots.Reach(WinName::Ads)) return;
    player.SetDiamond(40);
    shots.Tap(WinName::Ads, "Panel/Close");
    shots.RunSeconds(0.2);
    shots.Snap("UIRelive-40");

    // A lost run on map 2: the battle is played from its start and given up at the relive.
    shots.Tap(WinName::Relive, "Panel/Close");
    if (!shots.Until([] { return WindowShots::Shown(WinName::BattleFail); }, "the fail window")) return;
    StartRunBattle(FailMap, FailStair, false);
    if (!shots.Until(TurnOpen, "the second battle's first turn")) return;
    player.EnemyCount = 14;
    player.EliteCount = 3;
    player.BossCount = 1;
    player.TotalDamage = 2871;
    player.TotalShield = 1046;
    battle.Player.Data()->SetHp(0);
    if (!shots.Reach(WinName::Relive)) return;
    shots.Tap(WinName::Relive, "Panel/Close");
    if (!shots.Until([] { return WindowShots::Shown(WinName::BattleFail); }, "the fail window")) return;
    shots.RunSeconds(0.3);
    shots.Snap("UIBattleFail");

    // The mask alone over the lobby: it shows nothing and takes every press.
    windows.CloseAll();
    windows.Open(WinName::Lobby);
    if (!shots.Reach(WinName::Lobby)) return;
    windows.OpenFix(WinName::Mask);
    if (!shots.Reach(WinName::Mask)) return;
    shots.Snap("UIMask");
}

}  // namespace

bool WriteBattleWindows(const std::filesystem::path& folder, eng::SizeInt size) {
    auto hostOwner = std::make_unique<eng::HeadlessHost>(std::filesystem::path{}, size);
    eng::HeadlessHost& host = *hostOwner;
    eng::Engine& engine = eng::Engine::Boot(std::move(hostOwner), 1);
    eng::UICanvas::Install(eng::SdlRenderer::Offscreen({size.w, size.h}));
    eng::AtlasLibrary::Instance().LoadNow("Common");
    game::RegisterGameWindows();
    game::BuildGameScene();
    WindowShots shots(folder, engine, host);
    WriteAll(shots);
    const bool ok = shots.Ok();
    eng::Engine::Shutdown();
    return ok;
}

}  // namespace gallery
