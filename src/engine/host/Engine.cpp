/*
 * Runs the one engine of the process: booting builds it on a host and starts sound and HTTP, and
 * each step carries a frame from the host's clock through input, scheduler and drawing to the
 * host's Present. Shutdown takes this down in a fixed order and clears the pointer, so another
 * boot can follow. Instance may only be called between Boot and Shutdown, as it dereferences that
 * pointer.
 */
#include "engine/host/Engine.h"

#include "engine/audio/Audio.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/Http.h"
#include "engine/scene/Node.h"
#include "engine/tasks/Scope.h"

namespace eng {
namespace {

Engine* current = nullptr;

// The list is never freed, so it can still be used while the process destroys its statics.
std::vector<std::function<void()>>& ShutdownList() {
    static auto* list = new std::vector<std::function<void()>>;
    return *list;
}

}  // namespace

Engine::Engine(std::unique_ptr<Host> host) : mHost(std::move(host)) {
    // The preferences are built on the host's storage, so mHost must be set first; being declared
    // first, it is also destroyed last.
    mPrefs = std::make_unique<Prefs>(&mHost->DataStorage());
}

Engine& Engine::Boot(std::unique_ptr<Host> host, uint32_t seed) {
    if (current) Shutdown();
    RandomStreams::SeedAll(seed);
    current = new Engine(std::move(host));
    // The services open through the host, so they start after current is set. HTTP, registered
    // second, ends before audio.
    Audio::Start(current->mHost->OpenAudio());
    AtShutdown([] { Audio::End(); });
    Http::Start(current->mHost->OpenHttp());
    AtShutdown([] { Http::End(); });
    return *current;
}

void Engine::Shutdown() {
    if (!current) return;
    Scope::Process().End();
    Scene::Instance().Clear();
    auto& list = ShutdownList();
    // Each function leaves the list before it runs, so one that registers another is handled too.
    // The host and the preferences still exist here.
    while (!list.empty()) {
        auto end = std::move(list.back());
        list.pop_back();
        Guarded("shutdown", end);
    }
    Scheduler::Instance().Clear();
    delete current;
    current = nullptr;
}

bool Engine::Running() { return current != nullptr; }

Engine& Engine::Instance() { return *current; }

void Engine::AtShutdown(std::function<void()> end) { ShutdownList().push_back(std::move(end)); }

const std::string& Engine::DeviceId() {
    if (mDeviceId.empty()) {
        mDeviceId = mPrefs->GetString("device_id");
        if (mDeviceId.empty()) {
            mDeviceId = mHost->NewDeviceId();
            mPrefs->SetString("device_id", mDeviceId);
        }
    }
    return mDeviceId;
}

void Engine::Step() {
    Scheduler& scheduler = Scheduler::Instance();
    scheduler.BeginFrame(mHost->FrameTime());

    mPointers.clear();
    mKeys.clear();
    mTexts.clear();
    mHost->PumpEvents(mPointers, mKeys, mTexts);
    for (const auto& key : mKeys)
        if (OnKey) Guarded("key input", [&] { OnKey(key); });
    for (const auto& text : mTexts)
        if (OnText) Guarded("text input", [&] { OnText(text); });
    for (const auto& pointer : mPointers)
        if (OnPointer) Guarded("pointer input", [&] { OnPointer(pointer); });

    scheduler.RunUpdates();
    scheduler.RunWaits();
    scheduler.RunBeforeDraw();
    if (OnDraw) Guarded("drawing", OnDraw);
    mHost->Present();
    scheduler.RunEndOfFrame();
    Scene::Instance().CollectDestroyed();
}

void Engine::Run() {
    const Nanos start = mHost->FrameTime();
    const uint64_t firstFrame = Scheduler::Instance().Frame();
    while (!mHost->QuitRequested()) Step();
    const double seconds = double(mHost->FrameTime() - start) / NanosPerSecond;
    const uint64_t frames = Scheduler::Instance().Frame() - firstFrame;
    if (seconds > 0) Log::Info("{} frames in {:.2f} s: {:.1f} per second", frames, seconds, double(frames) / seconds);
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !mHost->QuitRequested(); ++i) Step();
}

// Asks `done` before each step and once more after the last: with maxFrames 2 up to three times,
// with 0 once.
bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

}  // namespace eng
