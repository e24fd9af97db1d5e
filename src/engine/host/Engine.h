#pragma once
// The running engine: the host, the frame loop and the process-wide services built on the host.
// A process can shut one engine down and boot another; everything registered with AtShutdown
// (the game's singletons among it) ends with the engine.

#include "engine/core/Prefs.h"
#include "engine/host/Host.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {

class Engine {
public:
    /// Starts an engine on `host`; the random streams are seeded from `seed`.
    static Engine& Boot(std::unique_ptr<Host> host, uint32_t seed);
    /// Ends the engine: cancels every task, frees the scene, ends the registered singletons.
    static void Shutdown();
    static bool Running();
    static Engine& Instance();

    /// Runs `end` when the engine shuts down, last registered first.
    static void AtShutdown(std::function<void()> end);

    Host& GetHost() { return *mHost; }
    Prefs& GetPrefs() { return *mPrefs; }
    Storage& GetStorage() { return mHost->DataStorage(); }
    /// A random identifier made once for this installation and kept in the preferences.
    const std::string& DeviceId();

    /// One frame: time, input, updates, waits, drawing, end of frame, freeing destroyed nodes.
    void Step();
    /// Steps until the host asks to quit.
    void Run();
    void RunFrames(int count);
    /// Steps until `done` is true or `maxFrames` have run; returns whether `done` became true.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    std::function<void(const PointerEvent&)> OnPointer;
    std::function<void(const KeyEvent&)> OnKey;
    std::function<void(const TextEvent&)> OnText;
    std::function<void()> OnDraw;

private:
    explicit Engine(std::unique_ptr<Host> host);

    std::unique_ptr<Host> mHost;
    std::unique_ptr<Prefs> mPrefs;
    std::string mDeviceId;
    std::vector<PointerEvent> mPointers;
    std::vector<KeyEvent> mKeys;
    std::vector<TextEvent> mTexts;
};

}  // namespace eng
