/*
 * Logs each start request and hands out rising voice ids, so a caller can check what was asked for
 * without any sound being played.
 */
#include "engine/audio/RecordingBackend.h"

namespace eng {

VoiceId RecordingBackend::Start(const VoiceRequest& request) {
    mPlays.push_back({std::string(request.Item), request.Variant, request.Semitones, request.Music, request.Samples != nullptr});
    if (mPlays.size() > KeptPlays) mPlays.pop_front();
    const VoiceId voice = mNext++;
    mSounding.insert(voice);
    return voice;
}

// The swap leaves mPlays empty, so the next call returns only newer plays.
std::deque<PlayedVoice> RecordingBackend::TakePlays() {
    std::deque<PlayedVoice> plays;
    plays.swap(mPlays);
    return plays;
}

}  // namespace eng
