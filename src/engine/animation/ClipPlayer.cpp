#include "engine/animation/ClipPlayer.h"

#include "engine/core/Log.h"

#include <cmath>

namespace eng {

ClipPlayer::ClipPlayer(const ClipPlayer& other)
    : Component(), mClips(other.mClips), mDefaultClip(other.mDefaultClip),
      mBinding(other.mBinding.CopyForOtherRoot()), mSpeed(other.mSpeed) {}

std::unique_ptr<Component> ClipPlayer::CloneFor(Node&) const { return std::make_unique<ClipPlayer>(*this); }

void ClipPlayer::AddClip(ClipRef clip) {
    if (!clip) return;
    std::erase_if(mClips, [&](const ClipRef& held) { return held->Name == clip->Name; });
    mClips.push_back(std::move(clip));
}

const AnimationClip* ClipPlayer::FindClip(std::string_view name) const {
    for (const ClipRef& clip : mClips)
        if (clip->Name == name) return clip.get();
    return nullptr;
}

void ClipPlayer::Awake() {
    mBinding.SetRoot(GetNode());
    mBinding.Capture(mClips);
}

void ClipPlayer::OnEnable() {
    mUpdate = Scheduler::Instance().EveryFrame([this](float) { Update(); });
    if (!mDefaultClip.empty()) Play(mDefaultClip);
}

void ClipPlayer::OnDisable() {
    mUpdate.Cancel();
    mPlaying = false;
}

bool ClipPlayer::Play(std::string_view name) {
    ClipRef found;
    for (const ClipRef& clip : mClips)
        if (clip->Name == name) found = clip;
    if (!found) {
        Log::Error("clip player {}: no clip {}", GetNode().Name(), name);
        return false;
    }
    mBinding.SetRoot(GetNode());
    mBinding.Capture(mClips);
    mCursor.Start(found, 0);
    mPlaying = true;
    ++mGeneration;
    mStartedFrame = Scheduler::Instance().Frame();
    mLastNow = Scheduler::Instance().Now();
    mBinding.Apply(*found, 0);
    return true;
}

void ClipPlayer::Stop() {
    mPlaying = false;
    ++mGeneration;
}

void ClipPlayer::Update() {
    const Scheduler& scheduler = Scheduler::Instance();
    const Nanos delta = scheduler.Now() - mLastNow;
    mLastNow = scheduler.Now();
    if (!mPlaying || mStartedFrame == scheduler.Frame()) return;

    const auto self = HandleAs<ClipPlayer>();
    const uint64_t generation = mGeneration;
    const ClipRef clip = mCursor.Clip();
    auto unchanged = [&] { return self && mGeneration == generation; };
    const ClipCursor::Step step = mCursor.Advance(Nanos(std::llround(double(delta) * double(mSpeed))),
                                                  [&](const AnimationEvent& event) {
                                                      mEvents.Fire(event, GetNode(), clip->Name);
                                                      return unchanged();
                                                  });
    if (!unchanged()) return;
    mBinding.Apply(*clip, mCursor.Seconds());
    if (step.Ended) {
        mPlaying = false;
        mEvents.FireClipEnd(clip->Name);
    }
}

}  // namespace eng
