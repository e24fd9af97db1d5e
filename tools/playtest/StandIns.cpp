#include "StandIns.h"

#include "engine/assets/AssetPaths.h"
#include "engine/core/Log.h"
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

std::vector<std::string_view>& StoodInNames() {
    static std::vector<std::string_view> names;
    return names;
}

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
    StoodInNames().push_back(winName);
}

}  // namespace

void RegisterStandIns() {
    StoodInNames().clear();
    StandIn<PlaytestBattleScreen>(WinName::Game, "PlaytestBattleScreen");
    for (std::string_view name : {WinName::BattleWin, WinName::Finish,
                                  WinName::CardGetResult, WinName::CardForgeResult, WinName::Hud, WinName::Equip,
                                  WinName::CardDestroy, WinName::Map, WinName::BattleParticle, WinName::AnimationText,
                                  WinName::CardUse, WinName::Guide, WinName::Achievement})
        StandIn<PlaytestQuiet>(name, "PlaytestQuiet");
}

std::vector<std::string_view> StoodIn() { return StoodInNames(); }

}  // namespace playtest
