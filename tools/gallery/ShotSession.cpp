/*
 * Drives one headless game through pointer input and writes pictures of its canvas. Construction
 * boots the engine, then installs the offscreen canvas and loads an atlas; StartGame has to follow
 * before a window of the game can be reached. The steps inject events into the host and run engine
 * frames so that the game can answer them. A failed step clears one shared flag that nothing here
 * sets again, so a caller may carry on and still learn of the failure at the end.
 */
#include "ShotSession.h"
#include "CanvasPicture.h"

#include "engine/assets/AssetPaths.h"
#include "engine/assets/AtlasLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/UICanvas.h"
#include "shell/config/WinName.h"
#include "shell/flow/GameScene.h"
#include "shell/windows/UIManager.h"
#include "ui/GameWindows.h"

#include <filesystem>
#include <memory>
#include <string>

namespace gallery {
namespace {

/// A window that shows nothing, standing in for a pop-up whose own template comes later, so that
/// a set which earns an achievement pictures its screen rather than the notice of a missing window.
class QuietStandIn final : public game::UIBoxBase {
public:
    static const eng::BindTable<QuietStandIn>& Bindings() {
        static const eng::BindTable<QuietStandIn> table;
        return table;
    }
};

void StandInForMissingPopUps() {
    for (std::string_view name : {game::WinName::Achievement}) {
        if (std::filesystem::exists(eng::AssetPaths::Resolve(eng::Templates::AddressOf(name)))) continue;
        game::UIManager::RegisterWindow<QuietStandIn>("GalleryQuietStandIn");
        // The script name in this text has to match the one registered just above, or the template
        // would not find the class.
        if (!eng::Templates::Instance().AddText(std::string(name), R"(<Window script="GalleryQuietStandIn"/>)"))
            eng::Log::Error("gallery: the stand-in for {} did not build", name);
    }
}

}  // namespace

ShotSession::ShotSession(const std::filesystem::path& folder, eng::SizeInt size) : mFolder(folder) {
    // An empty data folder: every set starts from a fresh save.
    auto host = std::make_unique<eng::HeadlessHost>(std::filesystem::path{}, size);
    // Taken before the move below, which leaves `host` null; ownership goes to the engine and this
    // pointer only borrows.
    mHost = host.get();
    mEngine = &eng::Engine::Boot(std::move(host), 1);
    eng::UICanvas::Install(eng::SdlRenderer::Offscreen({size.w, size.h}));
    eng::AtlasLibrary::Instance().LoadNow("Common");
}

ShotSession::~ShotSession() { eng::Engine::Shutdown(); }

void ShotSession::StartGame() {
    game::RegisterGameWindows();
    StandInForMissingPopUps();
    game::BuildGameScene();
}

bool ShotSession::Fail(std::string_view what) {
    eng::Log::Error("gallery: {}", what);
    return mOk = false;
}

bool ShotSession::Shown(std::string_view name) {
    game::UIBoxBase* window = game::UIManager::Instance().FindWindow(name);
    return window && window->GetNode().ActiveInHierarchy() && !game::UIManager::Instance().IsOpening();
}

bool ShotSession::Until(const std::function<bool()>& done, std::string_view what, int frames) {
    if (mEngine->RunUntil(done, frames)) return true;
    eng::Log::Error("gallery: {} did not happen", what);
    return mOk = false;
}

bool ShotSession::Reach(std::string_view name, int settleFrames) {
    // With the default limit, a window that never shows costs 600 frames, 10 seconds of game time,
    // before the failure is logged.
    if (mEngine->RunUntil([name] { return Shown(name); }, ReachFrames)) {
        mEngine->RunFrames(settleFrames);
        return true;
    }
    eng::Log::Error("gallery: window {} was not reached", name);
    return mOk = false;
}

// A missing window and a missing part both end as a null node, so callers need to test only the
// pointer.
eng::Node* ShotSession::Part(std::string_view window, std::string_view path) {
    game::UIBoxBase* box = game::UIManager::Instance().FindWindow(window);
    eng::Node* node = box ? box->GetNode().Find(path) : nullptr;
    if (!node) {
        eng::Log::Error("gallery: window {} has no {}", window, path);
        mOk = false;
    }
    return node;
}

// The pointer is still down on return, so a picture can show the held state; ReleaseAside ends the
// press.
void ShotSession::Press(eng::Node& node) {
    mHost->Inject(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, 1, eng::UICanvas::Instance().WindowMiddleOf(node)});
    Settle();
}

void ShotSession::ReleaseAside() {
    const eng::Vec2 aside{2, 2};
    mHost->Inject(eng::PointerEvent{eng::PointerEvent::Kind::Move, 0, 1, aside});
    mHost->Inject(eng::PointerEvent{eng::PointerEvent::Kind::Up, 0, 1, aside});
    Settle();
}

void ShotSession::Tap(eng::Node& node) {
    const eng::Vec2 point = eng::UICanvas::Instance().WindowMiddleOf(node);
    // Both events use one point and no frame runs between them, so the node cannot shift before
    // the release is queued.
    mHost->Inject(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, 1, point});
    mHost->Inject(eng::PointerEvent{eng::PointerEvent::Kind::Up, 0, 1, point});
    Settle();
}

bool ShotSession::Tap(std::string_view window, std::string_view path) {
    eng::Node* node = Part(window, path);
    if (node) Tap(*node);
    return node != nullptr;
}

// Adding 0.5 before the cut to int rounds to the nearest frame: 0.01 s gives 0.6, then 1.1, so one
// frame runs.
void ShotSession::RunSeconds(double seconds) { mEngine->RunFrames(int(seconds * FramesPerSecond + 0.5)); }

void ShotSession::Settle() { mEngine->RunFrames(SettleFrames); }

void ShotSession::Snap(std::string_view name) {
    if (!WriteCanvasPicture(mFolder, name)) mOk = false;
}

}  // namespace gallery
