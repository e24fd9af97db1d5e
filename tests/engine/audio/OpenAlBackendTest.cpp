/*
 * Plays short sine clips through the OpenAL backend and measures the samples it mixes into memory.
 * Time advances only by the amount rendered, so whether a voice has ended depends on the seconds
 * asked for and not on a clock. Pitch is judged by counting periods.
 */
#include "engine/audio/OpenAlBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double Rate = eng::Clip::SampleRate;
constexpr int Hysteresis = 1000;  // the mixer dithers, so silence is not quite zero
// Largest sample still taken for silence, leaving room for the dither.
constexpr int Quiet = 50;

/// Periods counted on crossings with some hysteresis.
int RisingZeroCrossings(const std::vector<int16_t>& samples) {
    int count = 0;
    bool low = false;
    for (int16_t s : samples) {
        // A dip below -1000 has to come before a rise above 1000 is counted, so dither around zero
        // adds nothing, and neither does the first rise out of silence.
        if (s < -Hysteresis) low = true;
        else if (low && s > Hysteresis) {
            low = false;
            ++count;
        }
    }
    return count;
}

eng::Clip Sine(double hz, double seconds) {
    std::vector<int16_t> samples(size_t(seconds * Rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(std::lround(16000 * std::sin(2 * std::numbers::pi * hz * double(i) / Rate)));
    return eng::Clip(std::move(samples));
}

/// The device backend mixing into memory: what it plays, at what pitch, and when it stops.
TEST(OpenAlBackendTest, PlaysAClipAtItsPitchAndStopsAtItsEnd) {
    auto backend = eng::OpenAlBackend::OpenLoopback();
    if (!backend) GTEST_SKIP() << "this OpenAL offers no loopback device";
    const eng::Clip clip = Sine(441, 0.5);

    const eng::VoiceId plain = backend->Start({"Tone", &clip, 0, 0, false, false});
    ASSERT_NE(plain, eng::NoVoice);
    EXPECT_TRUE(backend->Playing(plain));
    // 441 Hz for 0.4 s is 176.4 periods. The next 0.2 s carry the voice past the clip's end at 0.5
    // s.
    EXPECT_NEAR(RisingZeroCrossings(backend->Render(size_t(Rate * 0.4))), 176, 3);
    backend->Render(size_t(Rate * 0.2));
    EXPECT_FALSE(backend->Playing(plain)) << "a clip that ran out has stopped";

    const eng::VoiceId octave = backend->Start({"Tone", &clip, 0, 12, false, false});
    // Twelve semitones double the speed: 882 Hz for 0.2 s is again 176.4 periods. The clip now
    // lasts 0.25 s, so it is still sounding when Stop is called.
    EXPECT_NEAR(RisingZeroCrossings(backend->Render(size_t(Rate * 0.2))), 176, 3) << "twice as fast";
    backend->Stop(octave);
    EXPECT_FALSE(backend->Playing(octave));
    const auto after = backend->Render(size_t(Rate * 0.1));
    // The first 1000 samples are left out, so a short tail after the stop does not count.
    EXPECT_TRUE(std::all_of(after.begin() + 1000, after.end(), [](int16_t s) { return std::abs(s) < Quiet; }));

    const eng::VoiceId looped = backend->Start({"Song", &clip, 0, 0, true, true});
    // More than twice the clip's length, so only a looping voice can still be playing.
    backend->Render(size_t(Rate * 1.2));
    EXPECT_TRUE(backend->Playing(looped)) << "music loops";
    backend->ForgetClips();
    EXPECT_FALSE(backend->Playing(looped));
}

}  // namespace
