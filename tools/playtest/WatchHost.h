#pragma once
// The host of a watched playtest: the real desktop window (its clock, drawing, pacing and sound)
// with the player's pointer in place of the mouse. Presses of the person watching are dropped, so
// that only the player acts; closing the window, or stopping the process, ends the battle. The
// player's files live in a folder of the run's own, never in the game's own data folder.

#include "Seat.h"
#include "engine/core/Storage.h"
#include "engine/host/DesktopHost.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

namespace playtest {

class WatchHost final : public eng::Host, public Seat {
public:
    /// Opens the window; throws when no display can be opened.
    explicit WatchHost(const std::filesystem::path& dataFolder);

    std::unique_ptr<eng::Renderer> MakeRenderer() { return mDesktop->MakeRenderer(); }

    // eng::Host
    eng::Nanos FrameTime() override { return mDesktop->FrameTime(); }
    void PumpEvents(std::vector<eng::PointerEvent>& pointers, std::vector<eng::KeyEvent>& keys,
                    std::vector<eng::TextEvent>& texts) override;
    void Present() override { mDesktop->Present(); }
    bool QuitRequested() const override { return Host::QuitRequested() || mDesktop->QuitRequested(); }
    eng::Storage& DataStorage() override { return mStorage; }
    int64_t LocalTicks() const override { return mLocalTicks ? *mLocalTicks : mDesktop->LocalTicks(); }
    int64_t UtcSeconds() const override { return mDesktop->UtcSeconds(); }
    std::string NewDeviceId() override { return mDesktop->NewDeviceId(); }
    eng::SizeInt WindowPixels() const override { return mDesktop->WindowPixels(); }
    std::string ClipboardText() const override { return {}; }
    void SetClipboardText(const std::string&) override {}
    void OpenUrl(const std::string&) override {}
    std::unique_ptr<eng::AudioBackend> OpenAudio() override { return mDesktop->OpenAudio(); }

    // Seat
    void Inject(const eng::PointerEvent& event) override { mPointers.push_back(event); }
    void SetLocalTicks(int64_t ticks) override { mLocalTicks = ticks; }
    Pace PlayerPace() const override;
    bool Stopped() const override { return QuitRequested(); }

private:
    std::unique_ptr<eng::DesktopHost> mDesktop;
    eng::Storage mStorage;
    std::optional<int64_t> mLocalTicks;
    std::deque<eng::PointerEvent> mPointers;
};

}  // namespace playtest
