#include "StandIns.h"

#include "battle/BattleController.h"
#include "engine/assets/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/tasks/Wait.h"
#include "engine/templates/Templates.h"
#include "shell/config/WinName.h"
#include "shell/windows/UIManager.h"

#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace playtest {
namespace {

using game::EventArg;
using game::UIBoxBase;
using game::UIManager;
using game::WinName;

/// The start window waits this long before it shows the description or closes itself.
constexpr double StartWindowSeconds = 1.0;
/// How long the player reads the enemy's description before closing it.
constexpr double ReadSeconds = 0.5;
/// How long the player looks at the relive offer before choosing.
constexpr double ReliveThinkSeconds = 0.5;

struct State {
    StandInHooks Hooks;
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

/// The battle-start window, opened with (enemy id, start flag): it tells the controller it is
/// shown, which pauses the battle only when the battle waits for the description; a second later
/// it shows the description and the player closes it, or it closes itself without a word.
class PlaytestBattleStart final : public UIBoxBase {
public:
    static const eng::BindTable<PlaytestBattleStart>& Bindings() {
        static const eng::BindTable<PlaytestBattleStart> table;
        return table;
    }
    void OnShow(const EventArg& datas) override {
        UIBoxBase::OnShow(datas);
        const bool start = datas.Get<bool>(1);
        if (start) game::BattleController::Instance().OnStartWindowShown();
        Tasks().Start(Show(HandleAs<PlaytestBattleStart>(), start), "battle-start window");
    }

private:
    static eng::Task<> Show(eng::Handle<PlaytestBattleStart> self, bool start) {
        co_await eng::Seconds(StartWindowSeconds);
        PlaytestBattleStart* window = self.Get();
        if (!window) co_return;
        game::BattleController& controller = game::BattleController::Instance();
        const bool described = !start || controller.StartWindowShowsDescription();
        if (described) co_await eng::Seconds(ReadSeconds);
        window = self.Get();
        if (!window) co_return;
        window->Close();
        if (described) controller.OnStartWindowClosed(start);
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
        if (!self.Get()) co_return;
        game::BattleController& controller = game::BattleController::Instance();
        const ReliveChoice choice = Shared().Hooks.ChooseRelive ? Shared().Hooks.ChooseRelive() : ReliveChoice::Decline;
        // With too few diamonds the paid road opens the diamond offer; the player then declines.
        if (choice == ReliveChoice::PayDiamonds && controller.ReliveWithDiamonds()) co_return;
        UIManager::Instance().Close(WinName::Ads);
        controller.DeclineRelive();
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

/// The battle screen: like the real one, it shows the battle's feedback overlays while it is shown.
class PlaytestBattleScreen final : public UIBoxBase {
public:
    static const eng::BindTable<PlaytestBattleScreen>& Bindings() {
        static const eng::BindTable<PlaytestBattleScreen> table;
        return table;
    }
    void OnShow(const EventArg& datas) override {
        UIBoxBase::OnShow(datas);
        for (std::string_view overlay : Overlays) UIManager::Instance().OpenPop(overlay);
    }
    void OnHide() override {
        for (std::string_view overlay : Overlays) UIManager::Instance().Close(overlay);
        UIBoxBase::OnHide();
    }

private:
    static constexpr std::string_view Overlays[] = {WinName::AnimationText, WinName::BattleParticle, WinName::CardUse};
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
    StandIn<PlaytestBattleStart>(WinName::BattleStart, "PlaytestBattleStart");
    StandIn<PlaytestRelive>(WinName::Relive, "PlaytestRelive");
    StandIn<PlaytestBattleScreen>(WinName::Game, "PlaytestBattleScreen");
    for (std::string_view name : {WinName::Talk, WinName::BattleWin, WinName::BattleFail, WinName::Finish,
                                  WinName::CardGetResult, WinName::CardForgeResult, WinName::Hud, WinName::Equip,
                                  WinName::CardDestroy, WinName::Map, WinName::BattleParticle, WinName::AnimationText,
                                  WinName::CardUse, WinName::Guide, WinName::Achievement})
        StandIn<PlaytestQuiet>(name, "PlaytestQuiet");
}

StandInHooks& Hooks() { return Shared().Hooks; }

bool MaskShown() {
    if (!UIManager::Exists()) return false;
    UIBoxBase* mask = UIManager::Instance().FindWindow(WinName::Mask);
    return UIManager::Instance().IsOpen(WinName::Mask) && (!mask || mask->GetNode().ActiveInHierarchy());
}

std::vector<std::string_view> StoodIn() { return Shared().StoodIn; }

}  // namespace playtest
