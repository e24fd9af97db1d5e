/*
 * Steps a counted clock and hands injected events to the engine, with the player's files in the
 * given folder or in a temporary one removed at the end.
 */
#include "engine/host/HeadlessHost.h"

#include <random>

namespace eng {
namespace {

std::filesystem::path FreshFolder() {
    std::random_device device;
    // Only the name is made here; two random numbers keep parallel runs apart.
    auto folder = std::filesystem::temp_directory_path() /
                  ("runestair-headless-" + std::to_string(device()) + "-" + std::to_string(device()));
    return folder;
}

}  // namespace

HeadlessHost::HeadlessHost(std::filesystem::path dataFolder, SizeInt window)
    : mStorage(dataFolder.empty() ? FreshFolder() : dataFolder), mOwnsFolder(dataFolder.empty()), mWindow(window) {}

HeadlessHost::~HeadlessHost() {
    if (!mOwnsFolder) return;
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(mStorage.Folder(), ignored);
}

Nanos HeadlessHost::FrameTime() {
    // Frame n starts at n/60 s, computed from the count so that no rounding ever builds up.
    ++mFrames;
    mLocalTicks += 10'000'000 / FramesPerSecond;
    // Frame 3 gives 50'000'000 ns, where three rounded steps of 16'666'666 would give 49'999'998.
    return Nanos(mFrames) * NanosPerSecond / FramesPerSecond;
}

void HeadlessHost::PumpEvents(std::vector<PointerEvent>& pointers, std::vector<KeyEvent>& keys,
                              std::vector<TextEvent>& texts) {
    pointers.assign(mPointers.begin(), mPointers.end());
    keys.assign(mKeys.begin(), mKeys.end());
    texts.assign(mTexts.begin(), mTexts.end());
    mPointers.clear();
    mKeys.clear();
    mTexts.clear();
}

}  // namespace eng
