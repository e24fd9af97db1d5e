#include "StandIns.h"

#include "battle/BattleGame.h"
#include "engine/assets/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/tasks/Wait.h"
#include "engine/templates/Templates.h"
#include "shell/config/GameConst.h"
#include "shell/config/WinName.h"
#include "shell/core/DiamondPurse.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/save/GameDataManager.h"
#include "shell/windows/UIManager.h"

#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace playtest {
namespace {

using game::BattleGame;
using game::EventArg;
using game::UIBoxBase;
using game::UIManager;
using game::WinName;

/// The start window shows its description for this long before the player closes it.
constexpr double StartWindowSeconds = 1.0;
/// How long the player looks at the relive offer before choosing.
constexpr double ReliveThinkSeconds = 0.5;

struct State {
    StandInHooks Hooks;
    bool EndTurnEnabled = false;
    std::vector<std::string_view> StoodIn;
};

State& Shared() {
    static State state;
    return state;
}

/// Covers the screen while the battle resolves; its invisible shade takes every press.
class PlaytestMask final : public UIBoxBase {
public:
    static const eng::BindTable<PlaytestMask>& Bindings() {
        static const eng::BindTable<PlaytestMask> table;
        return table;
    }
};

/// The battle screen: its end-turn button follows "OnEndTurnStateChange", and when the turn ends
/// it drops every card shown in the hand.
class PlaytestGame final : public UIBoxBase {
public:
    static const eng::BindTable<PlaytestGame>& Bindings() {
        static const eng::BindTable<PlaytestGame> table;
        return table;
    }
    void AddListener() override {
        game::EventManager::Instance().Binding(game::EventName::OnEndTurnStateChange, this, &PlaytestGame::OnEndTurnState);
    }
    void RemoveListener() override {
        if (game::EventManager::Exists())
            game::EventManager::Instance().Unbinding(game::EventName::OnEndTurnStateChange, this,
                                                     &PlaytestGame::OnEndTurnState);
        Shared().EndTurnEnabled = false;
    }

private:
    void OnEndTurnState(const EventArg& arg) {
        const bool enabled = arg.Get<bool>(0);
        Shared().EndTurnEnabled = enabled;
        if (!enabled && Shared().Hooks.DropHand) Shared().Hooks.DropHand();
    }
};

/// The battle-start window: with the start flag it pauses the battle, shows the enemy for a
/// second and is closed by the player, which resumes the battle and reports the description's
/// end. With the description switched off it neither pauses nor resumes, and closes itself.
class PlaytestBattleStart final : public UIBoxBase {
public:
    static const eng::BindTable<PlaytestBattleStart>& Bindings() {
        static const eng::BindTable<PlaytestBattleStart> table;
        return table;
    }
    void OnShow(const EventArg& datas) override {
        UIBoxBase::OnShow(datas);
        const bool start = datas.Get<bool>(1);
        const game::GameData* record = game::GameDataManager::Instance().Record("the battle-start window");
        const bool describe = start && record && record->showStartEnemyDesc;
        if (describe)
            if (BattleGame* battle = BattleGame::Instance()) battle->PauseGame();
        Tasks().Start(Show(HandleAs<PlaytestBattleStart>(), start, describe), "battle-start window");
    }

private:
    static eng::Task<> Show(eng::Handle<PlaytestBattleStart> self, bool start, bool describe) {
        co_await eng::Seconds(StartWindowSeconds);
        PlaytestBattleStart* window = self.Get();
        if (!window) co_return;
        window->Close();
        if (!describe) co_return;
        if (BattleGame* battle = BattleGame::Instance()) {
            battle->ResumeGame();
            if (start) battle->OnEnemyDescEnd();
        }
    }
};

/// The relive offer: the player declines (a confirmed death) or pays the diamonds (a relive).
class PlaytestRelive final : public UIBoxBase {
public:
    static const eng::BindTable<PlaytestRelive>& Bindings() {
        static const eng::BindTable<PlaytestRelive> table;
        return table;
    }
    void OnShow(const EventArg& datas) override {
        UIBoxBase::OnShow(datas);
        Tasks().Start(Choose(HandleAs<PlaytestRelive>()), "relive window");
    }

private:
    static eng::Task<> Choose(eng::Handle<PlaytestRelive> self) {
        co_await eng::Seconds(ReliveThinkSeconds);
        PlaytestRelive* window = self.Get();
        if (!window) co_return;
        const ReliveChoice choice = Shared().Hooks.ChooseRelive ? Shared().Hooks.ChooseRelive() : ReliveChoice::Decline;
        game::DiamondPurse* purse = game::DiamondPurse::OfPlayer();
        BattleGame* battle = BattleGame::Instance();
        if (choice == ReliveChoice::PayDiamonds && purse && purse->Diamond() >= game::GameConst::ReliveDiamondCost) {
            purse->SetDiamond(purse->Diamond() - game::GameConst::ReliveDiamondCost);
            purse->SavePlayerDiamond();
            if (battle) battle->OnRelive();
            window->Close();
            co_return;
        }
        window->Close();
        if (battle) battle->OnCharactorConfirmDie(game::ECharactorType::Player);
    }
};

/// A window that only has to open and close: its rules play no part in a battle's outcome.
class PlaytestQuiet final : public UIBoxBase {
public:
    static const eng::BindTable<PlaytestQuiet>& Bindings() {
        static const eng::BindTable<PlaytestQuiet> table;
        return table;
    }
};

template <class T>
void StandIn(std::string_view winName, std::string_view className, std::string_view body = {}) {
    // A window whose real template has arrived is played through it, not through a stand-in.
    if (std::filesystem::exists(eng::AssetPaths::Resolve(eng::Templates::AddressOf(winName)))) return;
    UIManager::RegisterWindow<T>(std::string(className));
    const std::string xml = fmt::format("<Window script=\"{}\">{}</Window>", className, body);
    if (!eng::Templates::Instance().AddText(std::string(winName), xml))
        eng::Log::Error("playtest: the stand-in for {} did not build", winName);
    Shared().StoodIn.push_back(winName);
}

}  // namespace

void RegisterStandIns() {
    Shared().StoodIn.clear();
    StandIn<PlaytestMask>(WinName::Mask, "PlaytestMask", "<Dimmer color=\"#00000000\"/>");
    StandIn<PlaytestGame>(WinName::Game, "PlaytestGame");
    StandIn<PlaytestBattleStart>(WinName::BattleStart, "PlaytestBattleStart");
    StandIn<PlaytestRelive>(WinName::Relive, "PlaytestRelive");
    for (std::string_view name : {WinName::Talk, WinName::BattleWin, WinName::BattleFail, WinName::Finish,
                                  WinName::CardGetResult, WinName::CardForgeResult, WinName::Hud, WinName::Equip,
                                  WinName::CardDestroy, WinName::Map, WinName::BattleParticle, WinName::AnimationText,
                                  WinName::Guide, WinName::Achievement})
        StandIn<PlaytestQuiet>(name, "PlaytestQuiet");
}

StandInHooks& Hooks() { return Shared().Hooks; }

bool EndTurnEnabled() { return Shared().EndTurnEnabled; }

bool MaskShown() {
    if (!UIManager::Exists()) return false;
    UIBoxBase* mask = UIManager::Instance().FindWindow(WinName::Mask);
    return UIManager::Instance().IsOpen(WinName::Mask) && (!mask || mask->GetNode().ActiveInHierarchy());
}

std::vector<std::string_view> StoodIn() { return Shared().StoodIn; }

}  // namespace playtest
