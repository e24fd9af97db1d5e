#include "WatchHost.h"

namespace playtest {
namespace {

constexpr eng::SizeInt WindowSize{540, 960};
constexpr int FramesPerSecond = 60;

}  // namespace

WatchHost::WatchHost(const std::filesystem::path& dataFolder)
    : mDesktop(std::make_unique<eng::DesktopHost>("Runestair playtest", WindowSize)), mStorage(dataFolder) {}

void WatchHost::PumpEvents(std::vector<eng::PointerEvent>& pointers, std::vector<eng::KeyEvent>& keys,
                           std::vector<eng::TextEvent>& texts) {
    // The window's own events still run (its quit, its full-screen key), but what the person
    // watching presses or types is not the player's and goes nowhere.
    std::vector<eng::PointerEvent> watcherPointers;
    std::vector<eng::KeyEvent> watcherKeys;
    std::vector<eng::TextEvent> watcherTexts;
    mDesktop->PumpEvents(watcherPointers, watcherKeys, watcherTexts);
    (void)keys;
    (void)texts;
    while (!mPointers.empty()) {
        pointers.push_back(mPointers.front());
        mPointers.pop_front();
    }
}

Pace WatchHost::PlayerPace() const {
    // A person looks for a good part of a second, then moves a block's width in about 0.15 s; the
    // battle's last window stays a few seconds.
    return {.ThinkFrames = FramesPerSecond * 7 / 10,
            .StepFrames = FramesPerSecond * 15 / 100,
            .HoldFrames = FramesPerSecond / 5,
            .LingerFrames = FramesPerSecond * 3};
}

}  // namespace playtest
