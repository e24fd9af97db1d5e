/*
 * Renders patches and scores to samples and checks them by measurement, mostly by counting zero
 * crossings for pitch and taking the root mean square for loudness. A patch comes from recipe text
 * by way of the recipe reader, RenderPatch turns it and a seed into floating-point samples, and
 * ToClip scales those to a peak level as 16-bit samples. Music::Render does the same job as
 * RenderPatch for a whole score. The measuring windows stay clear of attacks and releases wherever
 * a steady tone is wanted.
 */
#include "engine/audio/Music.h"
#include "engine/audio/RecipeReader.h"
#include "engine/audio/Synth.h"
#include "engine/core/Random.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::Synth;

constexpr double Rate = eng::Clip::SampleRate;

// Wraps one item's text under the name "Item" and returns its first variant. A fatal assertion
// cannot be used in a function that returns a value, so a failed parse is recorded and an empty
// patch returned in place of reading past the end of an empty list.
eng::Patch Variant(std::string_view json) {
    const std::string text = fmt::format(R"({{"Item": {}}})", json);
    auto recipes = eng::RecipeReader::ParseSounds(text, "Test.json");
    EXPECT_EQ(recipes.size(), 1u) << json;
    return recipes.empty() ? eng::Patch{} : recipes[0].Variants[0];
}

int RisingZeroCrossings(const std::vector<float>& samples, size_t from, size_t to) {
    int count = 0;
    // Starts at 1 at the earliest, because each step looks at the sample before, and stops at the
    // end of the samples if the window reaches beyond it.
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, samples.size()); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0) ++count;
    return count;
}

// The window must not be empty and must lie within the samples, since neither end is adjusted
// here.
double Rms(const std::vector<float>& samples, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(to - from));
}

TEST(SynthTest, TheSameRecipeAlwaysGivesTheSameSamples) {
    // Brings together the parts most likely to differ between runs: noise through a moving filter,
    // a glide with vibrato, a line of notes and an echo.
    const auto patch = Variant(R"({ "echo": { "delay": 0.05 }, "layers": [
        { "wave": "noise", "freq": 3000, "length": 0.3, "filter": { "type": "bandpass", "cutoff": 500, "to": 4000 } },
        { "wave": "saw", "freq": 220, "to": 440, "vibrato": [6, 0.5], "length": 0.3 },
        { "wave": "square", "notes": "C5:1 E5+G5:2", "beat": 0.05, "duty": 0.3 } ] })");
    const auto first = Synth::RenderPatch(patch, Synth::Seed("Item", 0));
    // Nothing the game draws meanwhile may change the result.
    for (int i = 0; i < 100; ++i) eng::RandomStreams::Get(eng::RandomStream::Cosmetic).Next();
    const auto second = Synth::RenderPatch(patch, Synth::Seed("Item", 0));
    EXPECT_EQ(first, second);
    // The same patch under another name gives another seed, which changes the noise layer.
    EXPECT_NE(Synth::RenderPatch(patch, Synth::Seed("Other", 0)), first) << "noise follows the seed";
    const auto clipA = Synth::ToClip(first, -3);
    const auto clipB = Synth::ToClip(second, -3);
    ASSERT_TRUE(clipA && clipB);
    EXPECT_EQ(clipA->Samples, clipB->Samples);
}

TEST(SynthTest, EveryToneWaveSoundsAtItsFrequency) {
    for (const char* wave : {"sine", "square", "saw", "triangle"}) {
        const auto samples = Synth::RenderPatch(
            Variant(fmt::format(R"({{ "layers": [ {{ "wave": "{}", "freq": 441, "length": 0.5 }} ] }})", wave)), 1);
        ASSERT_EQ(samples.size(), size_t(Rate / 2)) << wave;
        // 441 Hz for the 0.4 s after the attack: 176 periods.
        EXPECT_NEAR(RisingZeroCrossings(samples, size_t(Rate * 0.05), size_t(Rate * 0.45)), 176, 2) << wave;
    }
}

TEST(SynthTest, AGlideEndsAtItsTargetAndABendIsInSemitones) {
    const auto glide = Synth::RenderPatch(
        Variant(R"({ "layers": [ { "wave": "sine", "freq": 441, "to": 882, "glide": 0.1, "length": 0.5 } ] })"), 1);
    // The glide is over after 0.1 s, so the window sees only the target: 882 Hz for 0.2 s is 176.4
    // periods.
    EXPECT_NEAR(RisingZeroCrossings(glide, size_t(Rate * 0.2), size_t(Rate * 0.4)), 176, 2);
    const auto bend = Synth::RenderPatch(
        Variant(R"({ "layers": [ { "wave": "sine", "freq": 441, "bend": -12, "glide": 0.1, "length": 0.5 } ] })"), 1);
    // Twelve semitones down halves the frequency: 220.5 Hz for 0.2 s is 44.1 periods.
    EXPECT_NEAR(RisingZeroCrossings(bend, size_t(Rate * 0.2), size_t(Rate * 0.4)), 44, 2);
}

TEST(SynthTest, FiltersCutWhatTheyShould) {
    auto loudness = [](const char* filter) {
        const auto samples = Synth::RenderPatch(
            Variant(fmt::format(R"({{ "layers": [ {{ "wave": "sine", "freq": 5000, "length": 0.3, "filter": {} }} ] }})",
                                filter)),
            1);
        return Rms(samples, size_t(Rate * 0.05), size_t(Rate * 0.25));
    };
    // A filter set far above the 5000 Hz tone serves as the yardstick, so the limits below are
    // ratios and do not depend on how loud a layer is.
    const double open = loudness(R"({ "type": "lowpass", "cutoff": 18000 })");
    // The tone lies at ten times the cutoff, where a one-pole filter would still let about a tenth
    // through. A thirtieth therefore asks for a steeper one.
    EXPECT_LT(loudness(R"({ "type": "lowpass", "cutoff": 500 })"), open / 30);
    EXPECT_GT(loudness(R"({ "type": "highpass", "cutoff": 500 })"), open * 0.8);
    EXPECT_LT(loudness(R"({ "type": "highpass", "cutoff": 15000 })"), open / 3);
    EXPECT_GT(loudness(R"({ "type": "bandpass", "cutoff": 5000, "q": 2 })"), open * 0.5);
}

TEST(SynthTest, AnEnvelopeRisesFadesAndEndsInSilenceAndAnEchoRepeatsIt) {
    // The envelope reaches its top at 20 ms, falls to half by 50 ms, holds until 70 ms and is
    // silent at 100 ms. The echo repeats this 200 ms and 400 ms later.
    const auto samples = Synth::RenderPatch(
        Variant(R"({ "echo": { "delay": 0.2, "feedback": 0.5, "mix": 0.5 },
                     "layers": [ { "wave": "sine", "freq": 441, "length": 0.1, "env": [0.02, 0.03, 0.5, 0.03] } ] })"),
        1);
    const size_t ms = size_t(Rate / 1000);
    EXPECT_LT(Rms(samples, 0, 5 * ms), Rms(samples, 15 * ms, 25 * ms) / 2) << "attack";
    EXPECT_NEAR(Rms(samples, 55 * ms, 65 * ms), Rms(samples, 18 * ms, 22 * ms) * 0.5, 0.05) << "sustain";
    EXPECT_LT(Rms(samples, 100 * ms, 200 * ms), 1e-3) << "silent after the release";
    // The windows are those of the sustain moved by one and two delays. The mix makes the first
    // repeat half as loud, and the feedback halves it again to a quarter.
    EXPECT_NEAR(Rms(samples, 255 * ms, 265 * ms), 0.5 * Rms(samples, 55 * ms, 65 * ms), 0.02) << "first repeat";
    EXPECT_NEAR(Rms(samples, 455 * ms, 465 * ms), 0.25 * Rms(samples, 55 * ms, 65 * ms), 0.02) << "second repeat";
}

TEST(SynthTest, AClipPeaksAtItsLevelAndNeverClips) {
    // Two layers with a gain of 4 add up to far more than full scale, so the level can only be met
    // by scaling the whole sound.
    const auto samples = Synth::RenderPatch(
        Variant(R"({ "layers": [ { "wave": "square", "freq": 100, "length": 0.2, "gain": 4 },
                                 { "wave": "saw", "freq": 150, "length": 0.2, "gain": 4 } ] })"),
        1);
    for (double level : {0.0, -3.0, -12.0}) {
        const auto clip = Synth::ToClip(samples, level);
        ASSERT_TRUE(clip);
        int peak = 0;
        for (int16_t s : clip->Samples) peak = std::max(peak, std::abs(int(s)));
        // At -12 dB the peak is about 8231, where one step is about 0.001 dB, so the tolerance
        // covers the rounding to whole samples.
        EXPECT_NEAR(20 * std::log10(peak / 32767.0), level, 0.01);
    }
    // No factor can raise silence to a peak of -3 dB, so the result is empty and callers have to
    // check for that.
    EXPECT_FALSE(Synth::ToClip(std::vector<float>(100, 0.0f), -3)) << "silence is no clip";
}

TEST(SynthTest, ALoopingPieceIsExactlyItsLengthWithItsTailFoldedOntoItsStart) {
    // At 60 beats a minute the rest and the note take a second each, so the piece is 2 s long and
    // the release of 1.5 s runs past its end. LOOP is replaced by hand, which spares the doubled
    // braces that formatting would need.
    std::string text = R"({
      "tempo": 60, "loop": LOOP,
      "instruments": { "tone": { "layers": [ { "wave": "sine", "env": [0.01, 0, 1, 1.5] } ] } },
      "tracks": [ { "instrument": "tone", "legato": 1, "notes": "-:1 A4:1" } ] })";
    auto render = [&](const char* loop) {
        std::string source = text;
        source.replace(source.find("LOOP"), 4, loop);
        auto score = eng::RecipeReader::ParseScore(source, "Music.json", "Loop");
        EXPECT_TRUE(score);
        // A failed parse gives no samples, and the size check below then ends the test before
        // anything is measured.
        return score ? eng::Music::Render(*score) : std::vector<float>{};
    };
    const auto looped = render("true");
    ASSERT_EQ(looped.size(), size_t(2 * Rate));
    // The piece opens with a rest, so sound in its first half-second can only be the tail brought
    // round from the end.
    EXPECT_GT(Rms(looped, 0, size_t(Rate / 2)), 0.05) << "the release sounds at the loop's start";
    const auto once = render("false");
    // Without a loop the tail is kept after the end and carries the piece past 3 s, and the
    // opening rest stays silent.
    EXPECT_GT(once.size(), size_t(3 * Rate));
    EXPECT_LT(Rms(once, 0, size_t(Rate / 2)), 1e-3);
}

}  // namespace
