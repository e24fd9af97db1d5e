/*
 * Runs the game in a desktop window through SDL: it opens the window, turns SDL events into the
 * engine's pointer, key and text events, paces frames and supplies clocks, clipboard and storage.
 * The constructor tries for an accelerated renderer, and a null mRenderer afterwards means
 * software drawing, which MakeRenderer and WindowPixels both follow. Pointer positions leave here
 * in drawable pixels, while SDL's window calls work in points, so the two are converted at this
 * boundary. mPlacement carries the windowed size and position across full screen, and the
 * destructor asks it which size to store for the next start.
 */
#include "engine/host/DesktopHost.h"

#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace eng {
namespace {

constexpr Nanos FramePeriod = NanosPerSecond / 60;
constexpr std::string_view WindowSizeFile = "window.txt";

// The size the window had when the game last closed, if it was saved and is sensible.
std::optional<SizeInt> RememberedSize(const Storage& storage) {
    auto bytes = storage.ReadAll(WindowSizeFile);
    if (!bytes) return std::nullopt;
    return WindowPlacement::Parse(std::string(bytes->begin(), bytes->end()));
}

/// Whether the machine has a graphics device to draw with. Without one, an accelerated renderer
/// is OpenGL rasterised by the processor, which costs far more memory (its libraries alone some
/// 60 MB) and no less time than SDL's own software renderer for the same pictures.
bool HasGraphicsDevice() {
#ifdef __linux__
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error)) return true;
    // Any entry in the folder is enough. With the error argument, a missing folder gives an empty
    // loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        (void)entry;
        return true;
    }
    return false;
#else
    return true;
#endif
}

/// The window's accelerated renderer, or none when the game draws with its own software blitter.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    // A driver asked for by name is SDL's to pick.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // A named driver is tried even when no device was found. If creation fails in either case,
    // control falls through to software drawing.
    if ((asked && *asked) || HasGraphicsDevice())
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
            return renderer;
    Log::Info("drawing with the software renderer");
    // The window's own pixels then go to the screen directly, not through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return nullptr;
}

// Left, middle and right become 1, 2 and 3; every other button, such as the side ones, becomes 4.
int ButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_RIGHT: return 3;
        default: return 4;
    }
}

}  // namespace

// SDL creates the folder if needed and hands over a string that must be released with SDL_free, so
// it is copied first.
std::filesystem::path DesktopHost::DataFolder() {
    char* path = SDL_GetPrefPath("", "runestair");
    if (!path) throw std::runtime_error(std::string("no data folder: ") + SDL_GetError());
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

DesktopHost::DesktopHost(const std::string& title, SizeInt window) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a finger arrives once, as a touch
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    // Storage comes before the window because the remembered size, which replaces the caller's, is
    // read from it.
    mStorage = std::make_unique<Storage>(DataFolder());
    if (auto remembered = RememberedSize(*mStorage)) window = *remembered;
    mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window.w, window.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!mWindow) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    mRenderer = CreateRenderer(mWindow);
    // SDL may start with text input switched on; stopping it means text events wait for
    // StartTextInput.
    SDL_StopTextInput();
    mCounterFrequency = SDL_GetPerformanceFrequency();
    // Taken last, so FrameTime counts from the end of start-up.
    mStartCounter = SDL_GetPerformanceCounter();
}

DesktopHost::~DesktopHost() {
    // The size must be read while the window still exists. After that the order is renderer,
    // window, SDL itself, since each depends on the next.
    if (mWindow && mStorage) {
        SizeInt current;
        SDL_GetWindowSize(mWindow, &current.w, &current.h);
        if (auto size = mPlacement.SizeToRemember(current)) mStorage->WriteAtomic(WindowSizeFile, WindowPlacement::Format(*size));
    }
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_Quit();
}

Nanos DesktopHost::FrameTime() {
    const uint64_t ticks = SDL_GetPerformanceCounter() - mStartCounter;
    // The product needs 128 bits: with a 1 GHz counter, ten seconds are 10^10 ticks, and times
    // 10^9 that is 10^19, more than a signed 64-bit number holds.
    return Nanos((__int128)ticks * NanosPerSecond / mCounterFrequency);
}

void DesktopHost::PumpEvents(std::vector<PointerEvent>& pointers, std::vector<KeyEvent>& keys,
                             std::vector<TextEvent>& texts) {
    // Mouse positions come in window points; on a high-density screen the drawable has more pixels.
    int pointsW = 1, pointsH = 1;
    SDL_GetWindowSize(mWindow, &pointsW, &pointsH);
    const SizeInt pixels = WindowPixels();
    // A window 800 points wide with 1600 pixels gives a factor of 2, so a click at x = 100 is
    // reported at 200. A zero size falls back to 1 to avoid dividing by zero.
    const float toPixelsX = pointsW > 0 ? float(pixels.w) / float(pointsW) : 1;
    const float toPixelsY = pointsH > 0 ? float(pixels.h) / float(pointsH) : 1;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: RequestQuit(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Drops mouse events that SDL makes up from touches, as the finger cases below
                // already report them.
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                pointers.push_back({event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                                    0, ButtonOf(event.button.button),
                                    {float(event.button.x) * toPixelsX, float(event.button.y) * toPixelsY}});
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                pointers.push_back({PointerEvent::Kind::Move, 0, 1,
                                    {float(event.motion.x) * toPixelsX, float(event.motion.y) * toPixelsY}});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Finger positions run from 0 to 1 across the window, so they are scaled by the
                // whole size and not by the point factor. The size is read afresh because F11
                // earlier in the same loop may have changed it.
                const SizeInt size = WindowPixels();
                PointerEvent::Kind kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                          : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                       : PointerEvent::Kind::Move;
                // Fingers are numbered from 0 in the order they touch; keep the id small and stable.
                pointers.push_back({kind, int(event.tfinger.fingerId % 16), 1,
                                    {event.tfinger.x * float(size.w), event.tfinger.y * float(size.h)}});
                break;
            }
            case SDL_KEYDOWN:
                switch (event.key.keysym.sym) {
                    // Handled here and not passed on to the game as a key.
                    case SDLK_F11: ToggleFullscreen(); break;
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK: keys.push_back({KeyEvent::Kind::Back}); break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER: keys.push_back({KeyEvent::Kind::Enter}); break;
                    case SDLK_BACKSPACE: keys.push_back({KeyEvent::Kind::Backspace}); break;
                    default: break;
                }
                break;
            // The flag tells finished text (false) from text an input method is still composing
            // (true).
            case SDL_TEXTINPUT: texts.push_back({event.text.text, false}); break;
            case SDL_TEXTEDITING: texts.push_back({event.edit.text, true}); break;
            default: break;
        }
    }
}

// The result draws through handles that the destructor destroys, so it must not be used once the
// host is gone.
std::unique_ptr<eng::Renderer> DesktopHost::MakeRenderer() {
    if (mRenderer) return SdlRenderer::ForWindow(mRenderer);
    return SdlRenderer::ForWindowSurface(mWindow);
}

void DesktopHost::Present() {
    // The renderer has shown the frame, if it changed; vsync does not hold everywhere (a virtual display has none), so pace the frames ourselves too.
    const Nanos now = FrameTime();
    // The deadline advances by one period of about 16.7 ms per frame, so a frame 30 ms late is
    // made up by skipping sleeps. Beyond four periods, about 67 ms, or on the first call, the
    // schedule restarts from now; otherwise a long stall would be followed by a burst of unpaced
    // frames.
    if (mNextFrame == 0 || now - mNextFrame > FramePeriod * 4) mNextFrame = now;
    mNextFrame += FramePeriod;
    const Nanos wait = mNextFrame - FrameTime();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
}

// Counts 100-nanosecond ticks of local time, starting from the constant for the Unix epoch. The
// zone offset is in seconds and includes daylight saving, so two hours east of UTC adds 7,200 ×
// 10,000,000 = 72,000,000,000 ticks.
int64_t DesktopHost::LocalTicks() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t offset = local.tm_gmtoff;
    const int64_t unixTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
    return UnixEpochTicks + unixTicks + offset * 10'000'000;
}

int64_t DesktopHost::UtcSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Builds a random UUID as text. Two 32-bit draws from the system seed a 64-bit generator, whose
// next two outputs become the upper and lower halves. The masks overwrite the fixed bits, so the
// third group starts with 4 and the fourth with 8, 9, a or b.
std::string DesktopHost::NewDeviceId() {
    std::random_device device;
    std::mt19937_64 bits((uint64_t(device()) << 32) ^ device());
    const uint64_t high = (bits() & ~0xF000ull) | 0x4000ull;                  // version 4
    const uint64_t low = (bits() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
    // 32 hex digits, four hyphens and the closing null.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(high >> 32), unsigned((high >> 16) & 0xFFFF),
                  unsigned(high & 0xFFFF), unsigned(low >> 48), (unsigned long long)(low & 0xFFFFFFFFFFFFull));
    return text;
}

// Asks the renderer when there is one, since its output is what gets drawn to; software drawing
// uses the window's own pixel size.
SizeInt DesktopHost::WindowPixels() const {
    SizeInt size;
    if (mRenderer) SDL_GetRendererOutputSize(mRenderer, &size.w, &size.h);
    else SDL_GetWindowSizeInPixels(mWindow, &size.w, &size.h);
    return size;
}

std::string DesktopHost::ClipboardText() const {
    char* text = SDL_GetClipboardText();
    // The text is copied before SDL's buffer is freed, and a null result becomes an empty string.
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void DesktopHost::SetClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

void DesktopHost::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Error("cannot open {}: {}", url, SDL_GetError());
}

void DesktopHost::StartTextInput() { SDL_StartTextInput(); }

void DesktopHost::SetTextInputRect(Rect caret) {
    // The input method places its box in window points, which a high-density screen packs denser.
    int pointsW = 1, pointsH = 1;
    SDL_GetWindowSize(mWindow, &pointsW, &pointsH);
    const SizeInt pixels = WindowPixels();
    const float toPointsX = pixels.w > 0 ? float(pointsW) / float(pixels.w) : 1;
    const float toPointsY = pixels.h > 0 ? float(pointsH) / float(pixels.h) : 1;
    // Undoes the scaling of PumpEvents: at two pixels per point, x = 200 becomes 100. Width and
    // height are kept to at least 1, so a thin caret does not round down to an empty box.
    SDL_Rect rect{int(std::lround(caret.x * toPointsX)), int(std::lround(caret.y * toPointsY)),
                  std::max(1, int(std::lround(caret.w * toPointsX))), std::max(1, int(std::lround(caret.h * toPointsY)))};
    SDL_SetTextInputRect(&rect);
}

void DesktopHost::StopTextInput() { SDL_StopTextInput(); }

void DesktopHost::ToggleFullscreen() {
    if (!mPlacement.IsFullScreen()) {
        // Size and position must be read before the switch, while they still describe the windowed
        // state.
        WindowPlace windowed;
        SDL_GetWindowSize(mWindow, &windowed.Size.w, &windowed.Size.h);
        SDL_GetWindowPosition(mWindow, &windowed.x, &windowed.y);
        if (SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            Log::Error("cannot go full screen: {}", SDL_GetError());
            return;
        }
        // Recorded only after the switch succeeds, so a failure leaves mPlacement windowed and the
        // next F11 tries again.
        mPlacement.EnterFullScreen(windowed);
        return;
    }
    // The value is present because this point is reached only when IsFullScreen was true.
    const WindowPlace windowed = *mPlacement.LeaveFullScreen();
    if (SDL_SetWindowFullscreen(mWindow, 0) != 0) Log::Error("cannot leave full screen: {}", SDL_GetError());
    // Not every window system gives the window its old size and place back by itself.
    SDL_SetWindowSize(mWindow, windowed.Size.w, windowed.Size.h);
    SDL_SetWindowPosition(mWindow, windowed.x, windowed.y);
}

std::unique_ptr<AudioBackend> DesktopHost::OpenAudio() { return OpenAlBackend::OpenDevice(); }

}  // namespace eng
