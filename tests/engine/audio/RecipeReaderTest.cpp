/*
 * Checks how recipes written as text become sounds and music, and what is reported when the text
 * is wrong. It goes from the inside out: first the note notation, then single sound items and
 * scores, then a whole folder on disk. Faults are not thrown but written to the log, so the
 * fixture captures the log and the tests compare the messages. The pattern throughout is that a
 * fault costs only the item, score or file it lies in, and gives one error that says where.
 */
#include "engine/audio/Notation.h"
#include "engine/audio/RecipeReader.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using eng::Notation;

// Returns the error lines captured since the last call and drops lines of other levels. Since this
// empties the capture, it also serves to discard errors that a test does not care about.
std::vector<std::string> Errors() {
    std::vector<std::string> errors;
    for (auto& line : eng::Log::TakeCaptured())
        if (line.Level == eng::LogLevel::Error) errors.push_back(line.Text);
    return errors;
}

class RecipeReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEchoToStderr(false);
        eng::Log::SetCapture(true);
    }
    // Capture is a setting of the log as a whole, not of the fixture, so it would otherwise carry
    // over into tests that run later.
    void TearDown() override { eng::Log::SetCapture(false); }
};

TEST(NotationTest, PitchNames) {
    // An empty optional stands for a refused name. Numbers follow 12 * (octave + 1) + step: C4 is
    // 12 * 5 + 0 = 60, and Bb3 is 12 * 4 + 11 - 1 = 58. C-1 and G9 are the two ends of the range,
    // 0 and 127; C10 would be 132. A name needs a capital letter and an octave.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"C4", 60}, {"A4", 69}, {"C#5", 73}, {"Bb3", 58}, {"C-1", 0}, {"G9", 127},
        {"H4", std::nullopt}, {"C10", std::nullopt}, {"c4", std::nullopt}, {"C", std::nullopt}, {"C#", std::nullopt},
    };
    for (auto [name, midi] : cases) EXPECT_EQ(Notation::Pitch(name), midi) << name;
    EXPECT_NEAR(Notation::Frequency(69), 440, 1e-9);
    // Twelve semitones below 69, so half the frequency.
    EXPECT_NEAR(Notation::Frequency(57), 220, 1e-9);
}

TEST(NotationTest, LengthsCarryOverAndGroupsRepeat) {
    std::string error;
    // E4 takes over the length 2 from C4, the chord takes over 1/2 from the rest, and r takes over
    // 1/4 from x. The bar line takes no time. The group is half a beat long and sounds three
    // times, which makes 6.5 beats in all.
    auto line = Notation::Parse("C4:2 E4 | -:1/2 G4+B4@0.5 ( x:1/4 r )*3", error);
    ASSERT_TRUE(line) << error;
    EXPECT_DOUBLE_EQ(line->Beats, 2 + 2 + 0.5 + 0.5 + 3 * 0.5);
    // C4, E4, the chord as a single note with two pitches, and one x from each round of the group.
    // The rests add time but no entry.
    ASSERT_EQ(line->Notes.size(), 6u);
    EXPECT_DOUBLE_EQ(line->Notes[1].Start, 2);
    EXPECT_DOUBLE_EQ(line->Notes[1].Length, 2);
    EXPECT_EQ(line->Notes[2].Pitches, (std::vector<double>{67, 71}));
    EXPECT_DOUBLE_EQ(line->Notes[2].Start, 4.5);
    EXPECT_DOUBLE_EQ(line->Notes[2].Velocity, 0.5);
    // The group starts at beat 5, after 2 + 2 + 0.5 + 0.5, and its third round begins two
    // half-beats later, at 6.
    EXPECT_DOUBLE_EQ(line->Notes[5].Start, 5 + 2 * 0.5);
    EXPECT_EQ(line->Notes[5].Pitches, (std::vector<double>{Notation::HitPitch}));
}

TEST(NotationTest, MalformedLinesSayWhichTokenIsWrong) {
    // Each line is paired with a part of the message it must give. Notes are counted from 1, so
    // the faulty second token is note 2. Zero is refused both as a length and as a repeat count.
    const std::pair<const char*, const char*> cases[] = {
        {"C4 Q4", "note 2 \"Q4\""},      {"C4:0", "length"},         {"C4:1/0", "length"},
        {"C4@1.5", "velocity"},          {"( C4", "not closed"},     {"C4 )", "closes no group"},
        {"( C4 )*0", "repeats"},         {"( C4 )*65", "repeats"},   {"C4+", "unknown pitch"},
    };
    for (auto [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(Notation::Parse(text, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << ": " << error;
    }
    std::string error;
    // Written out, this would be 64 * 64 * 64 * 64 = 16,777,216 notes. It is refused although none
    // of its counts is as high as the 65 refused above.
    EXPECT_FALSE(Notation::Parse("((((C4)*64)*64)*64)*64", error)) << "repeats cannot blow up";
}

TEST_F(RecipeReaderTest, ABrokenItemIsReportedWithFileAndNameAndTheRestLoads) {
    // The misspelt "frq" is an error in itself and is not skipped, so the message names the typing
    // mistake rather than a missing frequency.
    const auto recipes = eng::RecipeReader::ParseSounds(R"({
        "Good": { "layers": [ { "wave": "sine", "freq": "A4", "length": 0.1 } ] },
        "Typo": { "layers": [ { "wave": "sine", "frq": 440, "length": 0.1 } ] },
        "Also": { "variants": [ { "layers": [ { "wave": "noise", "length": 0.1 } ] } ] } })",
                                                        "Sounds/Test.json");
    ASSERT_EQ(recipes.size(), 2u);
    // Items keep the order of the text: Good comes before Also, which sorting by name would turn
    // round.
    EXPECT_EQ(recipes[0].Name, "Good");
    EXPECT_EQ(recipes[1].Name, "Also");
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Sounds/Test.json: sound item \"Typo\": layer 1: unknown field \"frq\"");
}

TEST_F(RecipeReaderTest, FaultsNameWhereTheyLie) {
    // Each item is paired with a part of its message. In the envelope case the attack and release
    // of 0.1 s each add up to 0.2 s, twice the layer's length of 0.1 s.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "layers": [] })", "\"layers\" must be a list of at least one layer"},
        {R"({ "layers": [ { "wave": "sine", "length": 0.1 } ] })", "layer 1: a layer needs a \"freq\""},
        {R"({ "layers": [ { "wave": "sine", "freq": 440 } ] })", "needs a \"length\""},
        {R"({ "layers": [ { "wave": "hum", "freq": 440, "length": 0.1 } ] })", "\"hum\" is not sine"},
        {R"({ "layers": [ { "wave": "sine", "freq": 440, "length": 99 } ] })", "\"length\" is 99, outside"},
        {R"({ "layers": [ { "wave": "sine", "freq": "Z9", "length": 0.1 } ] })", "\"Z9\" is not a pitch"},
        {R"({ "layers": [ { "wave": "sine", "freq": 440, "length": 0.1, "env": [0.1, 0, 1, 0.1] } ] })",
         "attack and release together are longer"},
        {R"({ "variants": [ { "layers": [ { "wave": "sine", "freq": 440, "length": 0.1 } ] }, { "layers": 3 } ] })",
         "variant 2: \"layers\" must be a list"},
        {R"({ "layers": [ { "wave": "sine", "notes": "C4 Q4", "freq": 440 } ] })", "\"notes\": note 2 \"Q4\""},
        {R"({ "layers": [ { "wave": "sine", "freq": 440, "length": 0.1 } ], "level": 3 })", "\"level\" is 3"},
        {R"({ "layers": [ { "wave": "sine", "freq": 440, "length": 0.1, "filter": { "type": "notch" } } ] })",
         "\"notch\" is not lowpass"},
        {R"([ 1 ])", "an item must be an object"},
    };
    for (auto [item, expected] : cases) {
        // Doubled braces come out of the formatting as single ones, so the item's text ends up as
        // the value of "Bad".
        const std::string text = fmt::format(R"({{ "Bad": {} }})", item);
        EXPECT_TRUE(eng::RecipeReader::ParseSounds(text, "T.json").empty()) << item;
        const auto errors = Errors();
        // Exactly one error for each item, so a fault does not set off further messages about the
        // same item.
        ASSERT_EQ(errors.size(), 1u) << item;
        EXPECT_NE(errors[0].find("T.json: sound item \"Bad\": "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(expected), std::string::npos) << errors[0];
    }
}

TEST_F(RecipeReaderTest, BrokenScoresAreReportedWithTrackAndNote) {
    // These are members of the score object, not whole scores, which is how the last case can add
    // a tempo of its own. At 60 beats a minute its 1000 beats last 1000 s, well over the limit of
    // 300. Tracks must also be equally long, so 3 beats against 4 is refused.
    const std::pair<const char*, const char*> cases[] = {
        {R"("tracks": [ { "instrument": "harp", "notes": "C4" } ])", "track 1: no instrument \"harp\""},
        {R"("tracks": [ { "instrument": "tone", "notes": "C4" }, { "instrument": "tone", "notes": "C4:1 Q4" } ])",
         "track 2: \"notes\": note 2 \"Q4\""},
        {R"("tracks": [ { "instrument": "tone", "notes": "C4:4" }, { "instrument": "tone", "notes": "C4:3" } ])",
         "track 2 is 3 beats long and the piece 4"},
        {R"("tracks": [ { "instrument": "tone", "notes": "C4:1000" } ], "tempo": 60)", "longer than 300 s"},
    };
    for (auto [tracks, expected] : cases) {
        const std::string text = fmt::format(
            R"({{ "instruments": {{ "tone": {{ "layers": [ {{ "wave": "sine" }} ] }} }}, {} }})", tracks);
        EXPECT_FALSE(eng::RecipeReader::ParseScore(text, "Music/Song.json", "Song")) << tracks;
        const auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << tracks;
        EXPECT_NE(errors[0].find("Music/Song.json: music \"Song\": "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(expected), std::string::npos) << errors[0];
    }
}

TEST_F(RecipeReaderTest, AFolderLoadsAroundABrokenFile) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / ("audio-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Sounds");
    std::filesystem::create_directories(folder / "Music");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the library reads the folder.
    auto write = [&](const char* name, const char* text) { std::ofstream(folder / name) << text; };
    write("Sounds/A.json", R"({ "Tap": { "layers": [ { "wave": "sine", "freq": 440, "length": 0.1 } ] } })");
    write("Sounds/B.json", R"({ "Broken": { "layers": [ )");
    // Tap is defined a second time here, and Hum parses well but has a gain of 0.
    write("Sounds/C.json", R"({ "Tap": { "layers": [ { "wave": "saw", "freq": 220, "length": 0.1 } ] },
                               "Hum": { "layers": [ { "wave": "sine", "freq": 110, "length": 0.1, "gain": 0 } ] } })");
    write("Music/Song.json", R"({ "instruments": { "tone": { "layers": [ { "wave": "sine" } ] } },
                                  "tracks": [ { "instrument": "tone", "notes": "C4 E4" } ] })");

    eng::SoundLibrary library = eng::SoundLibrary::Load(folder);
    // The Tap of A.json stays and the later one is turned away, so the order in which files are
    // read decides which wins. Hum is dropped because it renders to silence.
    EXPECT_EQ(library.ItemNames(), (std::vector<std::string>{"Tap"}));
    EXPECT_EQ(library.MusicNames(), (std::vector<std::string>{"Song"}));
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Sounds/B.json: not valid JSON"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Sounds/C.json: sound item \"Tap\" is already defined in "), std::string::npos)
        << errors[1];
    EXPECT_NE(errors[1].find("Sounds/A.json"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("Sounds/C.json: sound item \"Hum\": variant 1 is silent"), std::string::npos) << errors[2];
    ASSERT_TRUE(library.MusicClip("Song"));
    // The score names no tempo or note length: two notes of one beat at 90 beats a minute last
    // 1.333 s.
    EXPECT_NEAR(library.MusicClip("Song")->Seconds(), 2 * 60.0 / 90, 1e-3);

    // Loaded again, unchanged files give the same items and a changed one is read afresh.
    const auto tap = eng::SoundLibrary::Load(folder).Item("Tap")->Variants[0]->Samples;
    EXPECT_EQ(tap, library.Item("Tap")->Variants[0]->Samples);
    // A.json no longer defines Tap, so the one in C.json should now be accepted. An item kept from
    // the earlier load would show up as the old samples.
    write("Sounds/A.json", R"({ "Tip": { "layers": [ { "wave": "sine", "freq": 880, "length": 0.1 } ] } })");
    // Discards what the second load reported.
    Errors();
    const eng::SoundLibrary changed = eng::SoundLibrary::Load(folder);
    // Tip comes from A.json and Tap from C.json, so the names are listed alphabetically and not in
    // the order of loading.
    EXPECT_EQ(changed.ItemNames(), (std::vector<std::string>{"Tap", "Tip"}));
    EXPECT_NE(changed.Item("Tap")->Variants[0]->Samples, tap) << "the saw of C.json, no longer a duplicate";
    std::filesystem::remove_all(folder);
}

}  // namespace
