#pragma once
// A host without a window: every frame is exactly 1/60 s after the one before, pointer events are
// injected by tests and tools, and the clipboard, browser and sound are recorded instead of used.

#include "engine/audio/RecordingBackend.h"
#include "engine/host/Host.h"

#include <deque>

namespace eng {

class HeadlessHost final : public Host {
public:
    static constexpr int FramesPerSecond = 60;

    /// Uses `dataFolder` for the player's files; a fresh temporary folder when empty.
    explicit HeadlessHost(std::filesystem::path dataFolder = {}, SizeInt window = {1080, 1920});
    ~HeadlessHost() override;

    Nanos FrameTime() override;
    void PumpEvents(std::vector<PointerEvent>& pointers, std::vector<KeyEvent>& keys,
                    std::vector<TextEvent>& texts) override;

    Storage& DataStorage() override { return mStorage; }
    int64_t LocalTicks() const override { return mLocalTicks; }
    int64_t UtcSeconds() const override { return mUtcSeconds; }
    std::string NewDeviceId() override { return "00000000-0000-4000-8000-000000000000"; }
    SizeInt WindowPixels() const override { return mWindow; }
    Rect SafeArea() const override { return mSafeArea ? *mSafeArea : Host::SafeArea(); }
    std::string ClipboardText() const override { return mClipboard; }
    void SetClipboardText(const std::string& text) override { mClipboard = text; }
    void OpenUrl(const std::string& url) override { OpenedUrls.push_back(url); }
    void SetTextInputRect(Rect caret) override { TextInputRect = caret; }
    std::unique_ptr<AudioBackend> OpenAudio() override { return std::make_unique<RecordingBackend>(); }

    void Inject(PointerEvent event) { mPointers.push_back(event); }
    void Inject(KeyEvent event) { mKeys.push_back(event); }
    void Inject(TextEvent event) { mTexts.push_back(std::move(event)); }

    void SetWindowPixels(SizeInt size) { mWindow = size; }
    void SetSafeArea(Rect area) { mSafeArea = area; }
    void SetLocalTicks(int64_t ticks) { mLocalTicks = ticks; }
    void SetUtcSeconds(int64_t seconds) { mUtcSeconds = seconds; }

    uint64_t FramesStepped() const { return mFrames; }
    std::vector<std::string> OpenedUrls;
    /// The last caret place given to the input method, in window pixels.
    std::optional<Rect> TextInputRect;

private:
    Storage mStorage;
    bool mOwnsFolder;
    SizeInt mWindow;
    std::optional<Rect> mSafeArea;
    uint64_t mFrames = 0;
    int64_t mLocalTicks = 638'000'000'000'000'000;  // a fixed day in 2022
    int64_t mUtcSeconds = 1'650'000'000;
    std::string mClipboard;
    std::deque<PointerEvent> mPointers;
    std::deque<KeyEvent> mKeys;
    std::deque<TextEvent> mTexts;
};

}  // namespace eng
