#pragma once
// The one seam between the game and the outside: clock, input, display, sound, data folder,
// HTTP, clipboard, browser. The desktop host speaks to SDL; the headless host steps a fixed clock, takes injected
// pointer events and lets tests and tools run the real game far faster than real time.

#include "engine/audio/AudioBackend.h"
#include "engine/core/Storage.h"
#include "engine/net/HttpTransport.h"
#include "engine/scene/Math.h"
#include "engine/tasks/Scheduler.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// One pointer action. Positions are in window pixels, from the top left.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind Type = Kind::Down;
    int Pointer = 0;  // 0 the mouse or the first finger, 1 and up further fingers
    int Button = 1;   // 1 primary, 2 middle, 3 secondary; fingers are primary
    Vec2 Position;
};

/// Keys the game reacts to; text arrives separately.
struct KeyEvent {
    enum class Kind { Back, Enter, Backspace, ToggleFullscreen };
    Kind Key = Kind::Back;
};

struct TextEvent {
    std::string Text;        // committed text
    bool Composing = false;  // an input method's preedit rather than committed text
};

struct SizeInt {
    int w = 0, h = 0;
    friend bool operator==(SizeInt, SizeInt) = default;
};

class Host {
public:
    virtual ~Host() = default;

    /// The time of the frame about to begin; never goes back.
    virtual Nanos FrameTime() = 0;
    /// Moves pending outside events into the engine's queues.
    virtual void PumpEvents(std::vector<PointerEvent>& pointers, std::vector<KeyEvent>& keys,
                            std::vector<TextEvent>& texts) = 0;
    /// Ends the frame on the host's side, once the renderer has shown what changed: waits for the
    /// next frame's turn.
    virtual void Present() {}

    virtual bool QuitRequested() const { return mQuit; }
    virtual void RequestQuit() { mQuit = true; }

    virtual Storage& DataStorage() = 0;
    /// Ticks of 100 ns since 0001-01-01 in local time.
    virtual int64_t LocalTicks() const = 0;
    virtual int64_t UtcSeconds() const = 0;
    virtual std::string NewDeviceId() = 0;

    virtual SizeInt WindowPixels() const = 0;
    /// The part of the window that nothing covers, in pixels.
    virtual Rect SafeArea() const {
        const SizeInt size = WindowPixels();
        return {0, 0, float(size.w), float(size.h)};
    }

    virtual std::string ClipboardText() const = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void StartTextInput() {}
    /// Where the caret of the field being edited is, in window pixels, so that the input method
    /// puts its candidates beside it.
    virtual void SetTextInputRect(Rect caret) { (void)caret; }
    /// The mixer the engine's audio plays through; called once, at boot.
    virtual std::unique_ptr<AudioBackend> OpenAudio() { return std::make_unique<SilentBackend>(); }
    /// The network the engine's HTTP client speaks through; called once, at boot.
    virtual std::unique_ptr<HttpTransport> OpenHttp() { return MakeCurlTransport(); }
    virtual void StopTextInput() {}

private:
    bool mQuit = false;
};

}  // namespace eng
