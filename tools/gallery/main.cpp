// gallery DIR [--size WxH] [--only SET]: draws the windows headless and writes each as
// DIR/<name>.png, and a contact sheet of every atlas as DIR/atlas-<atlas>.png. The game's windows
// are reached by playing the real game from its start with the shipped tables and templates, on a
// fresh data folder; a second state of a window is written as <name>-<state>.png. The widget
// sample, which shows every widget kind, is written as WidgetSample.png with its second button
// held down. Every card's face, at level 1 above its upgrade, fills the contact sheets
// Cards-NN.png. `--only` writes one set of these.

#include "engine/assets/AssetPaths.h"
#include "engine/assets/AtlasLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/ContactSheet.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/UICanvas.h"
#include "engine/templates/Templates.h"
#include "ui/sample/UIWidgetSample.h"
#include "BattleOverlayShots.h"
#include "BattleWindowShots.h"
#include "BattleScreenShots.h"
#include "CardSheets.h"
#include "GameWindowShots.h"
#include "HandShots.h"
#include "PickListShots.h"
#include "PortraitShots.h"
#include "ServiceWindowShots.h"
#include "ShotSession.h"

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

bool WriteWidgetSample(const std::filesystem::path& folder, eng::SizeInt size) {
    gallery::ShotSession shots(folder, size);
    eng::UICanvas& canvas = eng::UICanvas::Instance();
    ui::RegisterWidgetSampleScripts(eng::Templates::Instance().Scripts());
    eng::Node* window = nullptr;
    bool done = false;
    eng::Templates::Instantiate("Sample", canvas.Layer(eng::UILayer::Pop), [&](eng::Node* built) {
        window = built;
        done = true;
    });
    eng::Engine& engine = shots.Engine();
    if (!engine.RunUntil([&] { return done; }, LoadFrames) || !window) return shots.Fail("the widget sample did not build");
    engine.RunFrames(SettleFrames);
    // A press elsewhere ends editing, so the field is filled after the button is held down.
    eng::Node* held = window->Find("Panel/Buttons/Choose");
    eng::TextInput* code = window->GetComponentInChildren<eng::TextInput>();
    if (!held || !code) return shots.Fail("the widget sample lacks its button or its field");
    eng::HeadlessHost& host = shots.Host();
    host.Inject(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, 1, WindowPointOf(canvas, *held)});
    engine.RunFrames(SettleFrames);
    code->Focus();
    host.Inject(eng::TextEvent{"符石", false});
    host.Inject(eng::TextEvent{"chang", true});
    engine.RunFrames(SettleFrames);
    shots.Snap("WidgetSample");
    window->Destroy();
    return shots.Ok();
}

/// Every atlas the game ships, drawn whole; false when one cannot be read or written.
bool WriteAtlasSheets(const std::filesystem::path& folder, eng::SizeInt size) {
    gallery::ShotSession session(folder, size);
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

/// The sets of pictures in the order they are written; `--only NAME` writes one.
struct PictureSet {
    std::string_view Name;
    bool (*Write)(const std::filesystem::path& folder, eng::SizeInt size);
};
constexpr PictureSet Sets[] = {
    {"sample", WriteWidgetSample},
    {"atlases", WriteAtlasSheets},
    {"windows", gallery::WriteGameWindows},
    {"services", gallery::WriteServiceWindows},
    {"overlays", gallery::WriteBattleOverlays},
    {"portraits", gallery::WritePortraits},
    {"battle", gallery::WriteBattleScreen},
    {"hand", gallery::WriteHandShots},
    {"battle-windows", gallery::WriteBattleWindows},
    {"cards", gallery::WriteCardSheets},
    {"pick-lists", gallery::WritePickLists},
};

std::string SetNames() {
    std::string names;
    for (const PictureSet& set : Sets) names += (names.empty() ? "" : "|") + std::string(set.Name);
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gallery DIR [--size WxH] [--only %s]\n", SetNames().c_str());
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    eng::SizeInt size{1080, 1920};
    std::string only;  // one set of pictures, or all of them
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc && ParseSize(argv[i + 1], size)) {
            ++i;
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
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
    if (!only.empty() && std::none_of(std::begin(Sets), std::end(Sets), [&](const PictureSet& set) { return set.Name == only; })) {
        std::fprintf(stderr, "gallery: no set %s; the sets are %s\n", only.c_str(), SetNames().c_str());
        return 2;
    }
    try {
        bool ok = true;
        for (const PictureSet& set : Sets)
            if (only.empty() || only == set.Name) ok = set.Write(folder, size) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& failure) {
        eng::Log::Error("gallery stopped: {}", failure.what());
        return 1;
    }
}
