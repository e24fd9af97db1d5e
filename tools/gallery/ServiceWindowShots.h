#pragma once
// The gallery's pictures of the online services' windows, each on the real game scene: the
// gift-code window with diamonds and a code typed in, the resume offer over a saved run, and the
// ad offer.

#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Pixmap.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/UICanvas.h"
#include "run/PlayerModel.h"
#include "shell/core/Model.h"
#include "shell/flow/GameScene.h"
#include "shell/save/GameDataManager.h"
#include "shell/windows/UIManager.h"
#include "ui/GameWindows.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace gallery {

/// Diamonds the pictured player holds.
constexpr int ShownDiamonds = 1280;
constexpr const char* ShownCode = "RUNESTAIR2024";

/// Opens `name` on the Pop layer, lets `prepare` fill it, and writes DIR/<name>.png.
template <class Prepare>
bool ShootWindow(const std::filesystem::path& folder, eng::Engine& engine, std::string_view name, Prepare prepare) {
    using game::UIManager;
    constexpr int LoadFrames = 120;
    constexpr int SettleFrames = 3;
    UIManager::Instance().OpenPop(name);
    engine.RunUntil([] { return !UIManager::Instance().IsOpening(); }, LoadFrames);
    game::UIBoxBase* window = UIManager::Instance().FindWindow(name);
    if (!window) {
        eng::Log::Error("gallery: the window {} was not made", name);
        return false;
    }
    prepare(*window);
    engine.RunFrames(SettleFrames);
    const std::string path = (folder / (std::string(name) + ".png")).string();
    const bool written = eng::SavePng(eng::UICanvas::Instance().Capture(), path);
    if (written) std::printf("%s\n", path.c_str());
    UIManager::Instance().Close(name);
    engine.RunFrames(SettleFrames);
    return written;
}

/// Starts the game scene headless (its first window may not exist yet) and pictures the three windows.
inline bool WriteServiceWindows(const std::filesystem::path& folder, eng::HeadlessHost& host, eng::Engine& engine) {
    using namespace game;
    constexpr int StartFrames = 240;
    RegisterGameWindows();
    BuildGameScene();
    if (!engine.RunUntil([] { return UIManager::Instance().LayerRoot(EOpenType::Pop) != nullptr; }, StartFrames)) {
        eng::Log::Error("gallery: the game scene did not start");
        return false;
    }
    UIManager::Instance().CloseAll();
    Model::Instance().Player().SetDiamond(ShownDiamonds);
    GameDataManager::Instance().gameData->hasGame = true;

    bool ok = ShootWindow(folder, engine, WinName::GiftCode, [&](UIBoxBase& window) {
        if (auto* field = window.GetNode().GetComponentInChildren<eng::TextInput>()) {
            field->Focus();
            host.Inject(eng::TextEvent{ShownCode, false});
        }
    });
    ok = ShootWindow(folder, engine, WinName::SL, [](UIBoxBase&) {}) && ok;
    ok = ShootWindow(folder, engine, WinName::Ads, [](UIBoxBase&) {}) && ok;
    return ok;
}

}  // namespace gallery
