#pragma once
// The gallery's pictures of the online services' windows, each reached by playing the game
// headless: the gift-code window through the settings, with diamonds and a code typed in; the
// resume offer over a saved run; and the ad offer, which the resume offer opens for want of
// diamonds.

#include "CanvasPicture.h"
#include "engine/assets/AtlasLibrary.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Pixmap.h"
#include "engine/render/SdlRenderer.h"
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

/// Runs one headless game and pictures the three windows on it.
class ServiceWindowShots {
public:
    /// Diamonds the pictured player holds: exactly the resume price, so the offer opens the ad window.
    static constexpr int ShownDiamonds = 10;
    static constexpr const char* ShownCode = "RUNESTAIR2024";

    ServiceWindowShots(const std::filesystem::path& folder, eng::HeadlessHost& host, eng::Engine& engine)
        : mFolder(folder), mHost(host), mEngine(engine) {}

    bool WriteAll() {
        using game::WinName;
        game::UIManager& windows = game::UIManager::Instance();
        if (!Reach(WinName::Lobby)) return false;
        game::Model::Instance().Player().SetDiamond(ShownDiamonds);

        windows.OpenPop(WinName::Setting);
        if (!Reach(WinName::Setting) || !Tap(WinName::Setting, "Panel/Gift") || !Reach(WinName::GiftCode)) return false;
        if (!Tap(WinName::GiftCode, "Panel/Code")) return false;
        mHost.Inject(eng::TextEvent{ShownCode, false});
        Snap(WinName::GiftCode);
        windows.Close(WinName::GiftCode);

        game::GameDataManager::Instance().gameData->hasGame = true;
        windows.OpenPop(WinName::SL);
        if (!Reach(WinName::SL)) return false;
        Snap(WinName::SL);
        if (!Tap(WinName::SL, "Panel/Buttons/Diamond") || !Reach(WinName::Ads)) return false;
        Snap(WinName::Ads);
        return mOk;
    }

private:
    static constexpr int ReachFrames = 180;
    static constexpr int SettleFrames = 3;

    bool Shown(std::string_view name) const {
        game::UIBoxBase* window = game::UIManager::Instance().FindWindow(name);
        return window && window->GetNode().ActiveInHierarchy() && !game::UIManager::Instance().IsOpening();
    }

    bool Reach(std::string_view name) {
        if (mEngine.RunUntil([&] { return Shown(name); }, ReachFrames)) {
            mEngine.RunFrames(SettleFrames);
            return true;
        }
        eng::Log::Error("gallery: window {} was not reached", name);
        return mOk = false;
    }

    bool Tap(std::string_view window, std::string_view path) {
        game::UIBoxBase* box = game::UIManager::Instance().FindWindow(window);
        eng::Node* node = box ? box->GetNode().Find(path) : nullptr;
        if (!node) {
            eng::Log::Error("gallery: window {} has no {}", window, path);
            return mOk = false;
        }
        eng::UICanvas& canvas = eng::UICanvas::Instance();
        const eng::Vec2 point = canvas.CanvasToWindow(canvas.WorldToCanvas(node->Position()));
        mHost.Inject(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, 1, point});
        mHost.Inject(eng::PointerEvent{eng::PointerEvent::Kind::Up, 0, 1, point});
        mEngine.RunFrames(SettleFrames);
        return true;
    }

    void Snap(std::string_view name) {
        mEngine.RunFrames(SettleFrames);
        if (!WriteCanvasPicture(mFolder, name)) mOk = false;
    }

    std::filesystem::path mFolder;
    eng::HeadlessHost& mHost;
    eng::Engine& mEngine;
    bool mOk = true;
};

/// Boots the game headless on a fresh data folder, on an engine of its own, and writes the three
/// windows; false when one could not be reached or written.
inline bool WriteServiceWindows(const std::filesystem::path& folder, eng::SizeInt size) {
    auto hostOwner = std::make_unique<eng::HeadlessHost>(std::filesystem::path{}, size);
    eng::HeadlessHost& host = *hostOwner;
    eng::Engine& engine = eng::Engine::Boot(std::move(hostOwner), 1);
    eng::UICanvas::Install(eng::SdlRenderer::Offscreen({size.w, size.h}));
    eng::AtlasLibrary::Instance().LoadNow("Common");
    game::RegisterGameWindows();
    game::BuildGameScene();
    const bool ok = ServiceWindowShots(folder, host, engine).WriteAll();
    eng::Engine::Shutdown();
    return ok;
}

}  // namespace gallery
