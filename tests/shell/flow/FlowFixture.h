#pragma once
// A headless game scene for the flow tests: the ten shipped tables and the effect templates served
// from memory (in an order and with latencies the test chooses), and small stand-in windows for
// every window the flow opens, so that the real start-up and run entry points can run without the
// real windows.

#include "engine/assets/AssetLoader.h"
#include "engine/templates/Templates.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/services/PlatformManager.h"
#include "shell/windows/UIManager.h"
#include "support/HeadlessEngine.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game::testing {

/// Starts the age verification when shown; opens the lobby and destroys itself when hidden.
class StandInLogin : public UIBoxBase {
public:
    void OnShow(const EventArg&) override { PlatformManager::Instance().AntiAddiction(); }
    void OnHide() override {
        UIManager::Instance().Open(WinName::Lobby);
        DestroyUI();
    }
};

class StandInWindow : public UIBoxBase {};

class FlowTest : public testing_support::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        windowEvents.clear();
        memory = &eng::AssetLoader::Instance().UseMemory();
        std::vector<std::string> shipped{"Assets/Templates/Styles.xml"};
        for (std::string_view table : ConfigManager::TableNames) shipped.push_back(ConfigManager::TableAddress(table));
        // The effects start-up preloads.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(RUNESTAIR_SOURCE_DIR) / "Assets/Templates/Particles"))
            shipped.push_back("Assets/Templates/Particles/" + entry.path().filename().string());
        for (const std::string& address : shipped) {
            std::ifstream file(std::filesystem::path(RUNESTAIR_SOURCE_DIR) / address, std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            memory->Put(address, text.str());
        }
        UIManager::RegisterWindow<StandInLogin>("StandInLogin");
        UIManager::RegisterWindow<StandInWindow>("StandInWindow");
        eng::Templates::Instance().AddText(std::string(WinName::Login), R"(<Window script="StandInLogin"/>)");
        for (std::string_view name : WinName::All)
            if (name != WinName::Login)
                eng::Templates::Instance().AddText(std::string(name), R"(<Window script="StandInWindow"/>)");
        EventManager::Instance().Binding(EventName::OnWinOpen, this, &FlowTest::OnWinOpen);
        EventManager::Instance().Binding(EventName::OnWinClose, this, &FlowTest::OnWinClose);
    }

    void OnWinOpen(const EventArg& arg) { windowEvents.push_back("open:" + arg.Get<std::string>(0)); }
    void OnWinClose(const EventArg& arg) { windowEvents.push_back("close:" + arg.Get<std::string>(0)); }

    bool Shown(std::string_view name) const {
        UIBoxBase* window = UIManager::Instance().FindWindow(name);
        return window && window->GetNode().ActiveSelf();
    }

    eng::MemorySource* memory = nullptr;
    std::vector<std::string> windowEvents;
};

}  // namespace game::testing
