#include "BattleWindowShots.h"
#include "RunSetup.h"
#include "ShotSession.h"

#include "battle/BattleController.h"
#include "battle/BattleGame.h"
#include "battle/combatant/CharactorData.h"
#include "run/PlayerModel.h"
#include "shell/core/Model.h"
#include "shell/windows/UIManager.h"

#include <filesystem>
#include <functional>
#include <string>

namespace gallery {

namespace {

constexpr int HeroId = 1;
constexpr int EnemyId = 1;
/// The lost run's place: stair 4 of the second map, the seventeenth stair of the climb.
constexpr int FailMap = 2;
constexpr int FailStair = 4;

/// A new run of the first hero at the first difficulty on `map` at `stair`, then the battle
/// against the first enemy.
void StartRunBattle(int map, int stair, bool showDesc) {
    if (playtest::BeginRun({HeroId, 1, map, stair, showDesc}, "gallery")) game::BattleGame::Instance()->StartBattle(EnemyId);
}

bool TurnOpen() { return game::BattleController::Instance().CanEndTurn(); }

/// The pictures are timed from the frame each window shows, so no reach lets it settle first.
void WriteAll(ShotSession& shots) {
    using game::WinName;
    game::UIManager& windows = game::UIManager::Instance();
    if (!shots.Reach(WinName::Lobby, 0)) return;

    // The battle's start: the entry half-way, then the description.
    StartRunBattle(1, 1, true);
    if (!shots.Reach(WinName::BattleStart, 0)) return;
    shots.RunSeconds(0.5);
    shots.Snap("UIBattleStart-Entry");
    shots.RunSeconds(0.6);
    shots.Snap("UIBattleStart");
    shots.Tap(WinName::BattleStart, "Desc/Panel/Close");
    if (!shots.Until(TurnOpen, "the first turn")) return;

    // The enemy button during the turn.
    windows.OpenPop(WinName::BattleStart, {}, EnemyId, false);
    if (!shots.Reach(WinName::BattleStart, 0)) return;
    shots.Snap("UIBattleStart-EnemyButton");
    shots.Tap(WinName::BattleStart, "Desc/Panel/Close");

    // The talk bubble of a beaten enemy, a second into it.
    windows.OpenPop(WinName::Talk, {}, game::ECharactorType::Enemy, EnemyId);
    if (!shots.Reach(WinName::Talk, 0)) return;
    shots.RunSeconds(1);
    shots.Snap("UITalk");
    shots.RunSeconds(2);

    // The hero falls with 10 diamonds; the diamond choice opens the offer of more. With 40 after
    // the offer, the relive window shows the player can pay.
    game::PlayerModel& player = game::Model::Instance().Player();
    player.SetDiamond(10);
    game::BattleGame& battle = *game::BattleGame::Instance();
    battle.Player.Data()->SetHp(0);
    if (!shots.Reach(WinName::Relive, 0)) return;
    shots.RunSeconds(0.2);
    shots.Snap("UIRelive-10");
    shots.Tap(WinName::Relive, "Panel/Diamond");
    if (!shots.Reach(WinName::Ads, 0)) return;
    player.SetDiamond(40);
    shots.Tap(WinName::Ads, "Panel/Close");
    shots.RunSeconds(0.2);
    shots.Snap("UIRelive-40");

    // A lost run on map 2: the battle is played from its start and given up at the relive.
    shots.Tap(WinName::Relive, "Panel/Close");
    if (!shots.Until([] { return ShotSession::Shown(WinName::BattleFail); }, "the fail window")) return;
    StartRunBattle(FailMap, FailStair, false);
    if (!shots.Until(TurnOpen, "the second battle's first turn")) return;
    player.EnemyCount = 14;
    player.EliteCount = 3;
    player.BossCount = 1;
    player.TotalDamage = 2871;
    player.TotalShield = 1046;
    battle.Player.Data()->SetHp(0);
    if (!shots.Reach(WinName::Relive, 0)) return;
    shots.Tap(WinName::Relive, "Panel/Close");
    if (!shots.Until([] { return ShotSession::Shown(WinName::BattleFail); }, "the fail window")) return;
    shots.RunSeconds(0.3);
    shots.Snap("UIBattleFail");

    // The mask alone over the lobby: it shows nothing and takes every press.
    windows.CloseAll();
    windows.Open(WinName::Lobby);
    if (!shots.Reach(WinName::Lobby, 0)) return;
    windows.OpenFix(WinName::Mask);
    if (!shots.Reach(WinName::Mask, 0)) return;
    shots.Snap("UIMask");
}

}  // namespace

bool WriteBattleWindows(const std::filesystem::path& folder, eng::SizeInt size) {
    ShotSession shots(folder, size);
    shots.StartGame();
    WriteAll(shots);
    return shots.Ok();
}

}  // namespace gallery
