#pragma once
// One headless game for a set of gallery pictures: an engine and an offscreen canvas of their own
// on a fresh data folder, with the steps every set takes on them: waiting for a window to show,
// tapping a part of it through the pointer, letting game time pass and writing the canvas.

#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Node.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace gallery {

class ShotSession {
public:
    /// Frames a window's opening animation and first layout take after it shows.
    static constexpr int SettleFrames = 3;
    /// Long enough for a battle's start to reach its first turn.
    static constexpr int ReachFrames = 600;
    static constexpr int FramesPerSecond = 60;

    /// Boots the engine with the canvas and the common atlas; the game itself starts at StartGame.
    ShotSession(const std::filesystem::path& folder, eng::SizeInt size);
    ~ShotSession();
    ShotSession(const ShotSession&) = delete;
    ShotSession& operator=(const ShotSession&) = delete;

    /// Registers the game's windows and builds its scene, as the game's start does; a set
    /// registers windows and templates of its own before this.
    void StartGame();

    eng::Engine& Engine() { return *mEngine; }
    eng::HeadlessHost& Host() { return *mHost; }

    /// False once any step or picture of the set failed.
    bool Ok() const { return mOk; }
    /// Logs what went wrong and marks the set failed; always false.
    bool Fail(std::string_view what);

    /// The window is up and no window is opening.
    static bool Shown(std::string_view name);
    /// Steps until `done` holds; a failure names `what` did not happen.
    bool Until(const std::function<bool()>& done, std::string_view what, int frames = ReachFrames);
    /// Steps until the window shows, then lets it settle.
    bool Reach(std::string_view name, int settleFrames = SettleFrames);
    /// A part of a window, or null (and a failure) when the window or the part is missing.
    eng::Node* Part(std::string_view window, std::string_view path);

    /// Holds the pointer down on the node.
    void Press(eng::Node& node);
    /// Lets go off every button, so the press clicks nothing.
    void ReleaseAside();
    /// A press and release on the node, then the frames the answer takes.
    void Tap(eng::Node& node);
    bool Tap(std::string_view window, std::string_view path);

    /// Runs this much game time, rounded to whole frames.
    void RunSeconds(double seconds);
    void Settle();
    /// Writes the canvas as NAME.png in the set's folder.
    void Snap(std::string_view name);

private:
    std::filesystem::path mFolder;
    eng::HeadlessHost* mHost = nullptr;
    eng::Engine* mEngine = nullptr;
    bool mOk = true;
};

}  // namespace gallery
