// gallery DIR [--size WxH]: draws the windows headless and writes each as DIR/<name>.png, and a
// contact sheet of every atlas as DIR/atlas-<atlas>.png. The game's windows are reached by
// playing the real game from its start with the shipped tables and templates, on a fresh data
// folder; a second state of a window is written as <name>-<state>.png. The widget sample, which
// shows every widget kind, is written as WidgetSample.png with its second button held down.

#include "engine/assets/AssetPaths.h"
#include "engine/assets/AtlasLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/ContactSheet.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SdlRenderer.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/UICanvas.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/Button.h"
#include "ui/sample/UIWidgetSample.h"
#include "BattleOverlayShots.h"
#include "BattleWindowShots.h"
#include "BattleScreenShots.h"
#include "GameWindowShots.h"
#include "HandShots.h"
#include "ServiceWindowShots.h"

#include <algorithm>
#include <cstdio>
#include <vector>
#include <filesystem>
#include <string>

namespace {

constexpr int SettleFrames = 2;
constexpr int LoadFrames = 60;

bool ParseSize(const std::string& text, eng::SizeInt& size) {
    return std::sscanf(text.c_str(), "%dx%d", &size.w, &size.h) == 2 && size.w > 0 && size.h > 0;
}

eng::Vec2 WindowPointOf(eng::UICanvas& canvas, eng::Node& node) {
    return canvas.CanvasToWindow(canvas.WorldToCanvas(node.Position()));
}

bool WriteWidgetSample(const std::filesystem::path& folder, eng::HeadlessHost& host, eng::Engine& engine) {
    eng::UICanvas& canvas = eng::UICanvas::Instance();
    ui::RegisterWidgetSampleScripts(eng::Templates::Instance().Scripts());
    eng::Node* window = nullptr;
    bool done = false;
    eng::Templates::Instantiate("Sample", canvas.Layer(eng::UILayer::Pop), [&](eng::Node* built) {
        window = built;
        done = true;
    });
    if (!engine.RunUntil([&] { return done; }, LoadFrames) || !window) {
        eng::Log::Error("gallery: the widget sample did not build");
        return false;
    }
    engine.RunFrames(SettleFrames);
    // A press elsewhere ends editing, so the field is filled after the button is held down.
    eng::Node* held = window->Find("Panel/Buttons/Choose");
    eng::TextInput* code = window->GetComponentInChildren<eng::TextInput>();
    if (!held || !code) {
        eng::Log::Error("gallery: the widget sample lacks its button or its field");
        return false;
    }
    host.Inject(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, 1, WindowPointOf(canvas, *held)});
    engine.RunFrames(SettleFrames);
    code->Focus();
    host.Inject(eng::TextEvent{"符石", false});
    host.Inject(eng::TextEvent{"chang", true});
    engine.RunFrames(SettleFrames);
    const bool written = eng::SavePng(canvas.Capture(), (folder / "WidgetSample.png").string());
    if (written) std::printf("%s\n", (folder / "WidgetSample.png").string().c_str());
    window->Destroy();
    return written;
}

/// Every atlas the game ships, drawn whole; false when one cannot be read or written.
bool WriteAtlasSheets(const std::filesystem::path& folder) {
    bool ok = true;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(eng::AssetPaths::Resolve("Assets/SpriteAtlas")))
        if (entry.path().extension() == ".spriteatlas") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        eng::SpriteAtlas* atlas = eng::AtlasLibrary::Instance().LoadNow(name);
        const std::string path = (folder / ("atlas-" + name + ".png")).string();
        if (atlas && eng::WriteContactSheet(*atlas, path)) {
            std::printf("%s\n", path.c_str());
        } else {
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gallery DIR [--size WxH]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    eng::SizeInt size{1080, 1920};
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc && ParseSize(argv[i + 1], size)) {
            ++i;
        } else {
            std::fprintf(stderr, "gallery: cannot read the option %s\n", arg.c_str());
            return 2;
        }
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "gallery: cannot make %s: %s\n", folder.string().c_str(), error.message().c_str());
        return 1;
    }
    try {
        auto hostOwner = std::make_unique<eng::HeadlessHost>(std::filesystem::path{}, size);
        eng::HeadlessHost& host = *hostOwner;
        eng::Engine& engine = eng::Engine::Boot(std::move(hostOwner), 1);
        eng::UICanvas::Install(eng::SdlRenderer::Offscreen({size.w, size.h}));
        eng::AtlasLibrary::Instance().LoadNow("Common");
        const bool sample = WriteWidgetSample(folder, host, engine);
        const bool sheets = WriteAtlasSheets(folder);
        eng::Engine::Shutdown();
        const bool windows = gallery::WriteGameWindows(folder, size);
        const bool services = gallery::WriteServiceWindows(folder, size);
        const bool overlays = gallery::WriteBattleOverlays(folder, size);
        const bool battle = gallery::WriteBattleScreen(folder, size);
        const bool hand = gallery::WriteHandShots(folder, size);
        const bool battleWindows = gallery::WriteBattleWindows(folder, size);
        return sample && sheets && windows && services && overlays && battle && hand && battleWindows ? 0 : 1;
    } catch (const std::exception& failure) {
        eng::Log::Error("gallery stopped: {}", failure.what());
        return 1;
    }
}
