#pragma once
// The desktop host: a resizable portrait window on SDL, mouse and touch as one pointer stream,
// frames paced at 60 per second (a frame in which nothing changed is not shown again), the
// player's files in the user's data folder. The window opens at the size it had as a window when
// the game last closed; F11 toggles full screen and back.

#include "engine/host/Host.h"
#include "engine/host/WindowPlacement.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <optional>

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class DesktopHost final : public Host {
public:
    /// Opens the window; throws when no display can be opened.
    DesktopHost(const std::string& title, SizeInt window);
    ~DesktopHost() override;

    Nanos FrameTime() override;
    void PumpEvents(std::vector<PointerEvent>& pointers, std::vector<KeyEvent>& keys,
                    std::vector<TextEvent>& texts) override;
    void Present() override;

    Storage& DataStorage() override { return *mStorage; }
    int64_t LocalTicks() const override;
    int64_t UtcSeconds() const override;
    std::string NewDeviceId() override;
    SizeInt WindowPixels() const override;
    std::string ClipboardText() const override;
    void SetClipboardText(const std::string& text) override;
    void OpenUrl(const std::string& url) override;
    void StartTextInput() override;
    void SetTextInputRect(Rect caret) override;
    void StopTextInput() override;
    std::unique_ptr<AudioBackend> OpenAudio() override;

    SDL_Window* Window() const { return mWindow; }
    /// The renderer that draws in the window: through its accelerated renderer when the machine
    /// has a graphics device, with the software blitter otherwise.
    std::unique_ptr<eng::Renderer> MakeRenderer();

    /// The user's data folder for this game, made when missing.
    static std::filesystem::path DataFolder();

private:
    void ToggleFullscreen();

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<Storage> mStorage;
    uint64_t mStartCounter = 0;
    uint64_t mCounterFrequency = 1;
    Nanos mNextFrame = 0;
    WindowPlacement mPlacement;
};

}  // namespace eng
