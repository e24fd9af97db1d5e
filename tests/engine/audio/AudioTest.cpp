/*
 * Drives the audio service without a sound device and checks what it asked its backend to play.
 * The tests call Audio by item name and then read the recording backend: its list of plays shows
 * what was started and at what pitch, and its sounding count shows what has not yet been stopped
 * or displaced. Taking the plays empties the list, so a later check sees only what came after it.
 * Most tests use a private service with a small library parsed from the texts below, while the
 * last one uses the service that the headless engine boots.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/RecipeReader.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Random.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {

using eng::Audio;
using eng::PlayedVoice;

// Ping has one variant, Pair two and Trio three, so that the choice among variants can be tested
// by count. Two and Many state their own voice limits, 2 and 16, for the test that overfills them.
constexpr std::string_view Sounds = R"({
  "Ping": { "layers": [ { "wave": "sine", "freq": 880, "length": 0.05 } ] },
  "Pair": { "variants": [
    { "layers": [ { "wave": "sine", "freq": 440, "length": 0.05 } ] },
    { "layers": [ { "wave": "sine", "freq": 660, "length": 0.05 } ] } ] },
  "Trio": { "variants": [
    { "layers": [ { "wave": "sine", "freq": 440, "length": 0.05 } ] },
    { "layers": [ { "wave": "sine", "freq": 550, "length": 0.05 } ] },
    { "layers": [ { "wave": "sine", "freq": 660, "length": 0.05 } ] } ] },
  "Two": { "voices": 2, "layers": [ { "wave": "square", "freq": 220, "length": 0.05 } ] },
  "Many": { "voices": 16, "layers": [ { "wave": "triangle", "freq": 330, "length": 0.05 } ] }
})";

constexpr std::string_view Tune = R"({
  "tempo": 120,
  "instruments": { "tone": { "layers": [ { "wave": "sine" } ] } },
  "tracks": [ { "instrument": "tone", "notes": "C4:1 E4 G4 C5" } ]
})";

/// An audio service on a recording backend, with a small library of its own.
class AudioTest : public testing_support::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        auto backend = std::make_unique<eng::RecordingBackend>();
        // The pointer is taken before the move, because afterwards the service owns the backend.
        // It stays good only as long as that service lives.
        recorder = backend.get();
        audio = std::make_unique<Audio>(std::move(backend));
        eng::SoundLibrary library;
        for (const auto& recipe : eng::RecipeReader::ParseSounds(Sounds, "Test.json")) library.AddItem(recipe, "Test.json");
        // Both pieces hold the same tune, so the tests can tell them apart by name alone.
        for (const char* name : {"Calm", "Storm"})
            library.AddScore(*eng::RecipeReader::ParseScore(Tune, "Music.json", name), "Music.json");
        audio->UseLibrary(std::move(library));
        // Taking the errors also empties the log, so a test body counts only the errors it causes
        // itself. The message reads errors[0] only when the check has failed, and then there is at
        // least one.
        const auto errors = TakeErrors();
        ASSERT_TRUE(errors.empty()) << errors[0];
    }
    void TearDown() override {
        // The service goes before the engine it was set up on, in the reverse order of SetUp. From
        // here on the recorder points at nothing.
        audio.reset();
        HeadlessEngineTest::TearDown();
    }

    std::vector<PlayedVoice> Plays() {
        // Takes the plays rather than reading them, so a second call returns only those made since
        // the first. They are copied into a vector to compare directly with an expected list.
        auto plays = recorder->TakePlays();
        return {plays.begin(), plays.end()};
    }

    std::unique_ptr<Audio> audio;
    eng::RecordingBackend* recorder = nullptr;
};

TEST_F(AudioTest, APitchSetBeforePlayingReachesTheVoiceAndStaysUntilChanged) {
    audio->Play("Ping");
    audio->SetPitch("Ping", -3);
    audio->Play("Ping");
    audio->Play("Ping");
    audio->SetPitch("Ping", 5);
    audio->Play("Ping");
    std::vector<float> pitches;
    for (const auto& play : Plays()) pitches.push_back(play.Semitones);
    EXPECT_EQ(pitches, (std::vector<float>{0, -3, -3, 5}));
}

TEST_F(AudioTest, OnlyTheFirstVariantCarriesThePitch) {
    audio->SetPitch("Pair", 4);
    int seen[2] = {0, 0};
    // Enough plays for both variants to turn up, which the last two checks insist on. Otherwise
    // the pitch check might have seen only one of them.
    for (int i = 0; i < 40; ++i) audio->Play("Pair");
    for (const auto& play : Plays()) {
        ++seen[play.Variant];
        EXPECT_EQ(play.Semitones, play.Variant == 0 ? 4.0f : 0.0f);
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST_F(AudioTest, VariantsComeFromTheCosmeticStreamAndThreeNeverRepeatRunning) {
    auto draw = [&] {
        eng::RandomStreams::SeedAll(7);
        // Next is called on a copy of the board generator, which shows the coming value without
        // using it up. If playing had drawn from that stream, the real generator would give a
        // different value below.
        const uint32_t boardBefore = eng::Random(eng::RandomStreams::Get(eng::RandomStream::Board)).Next();
        std::vector<int> variants;
        for (int i = 0; i < 30; ++i) audio->Play("Trio");
        for (const auto& play : Plays()) variants.push_back(play.Variant);
        // Playing never draws from another stream.
        EXPECT_EQ(eng::RandomStreams::Get(eng::RandomStream::Board).Next(), boardBefore);
        return variants;
    };
    const auto first = draw();
    // Without this the second run's first pick would still have to differ from the first run's
    // last one, and the two lists could part although the seed is the same.
    audio->UseLibrary(std::move(audio->Library()));  // forgets the last variant played
    EXPECT_EQ(draw(), first);
    for (size_t i = 1; i < first.size(); ++i) EXPECT_NE(first[i], first[i - 1]) << i;
}

TEST_F(AudioTest, MusicAndEffectsSwitchSeparately) {
    audio->PlayMusic("Calm");
    audio->SetSoundEnabled(false);
    audio->Play("Ping");
    // Ping is absent because an effect asked for while effects are off is not started at all. The
    // music has its own switch and keeps sounding.
    EXPECT_EQ(Plays(), (std::vector<PlayedVoice>{{"Calm", 0, 0, true, false}}));
    EXPECT_EQ(recorder->SoundingCount(), 1u);

    audio->SetSoundEnabled(true);
    audio->SetMusicEnabled(false);
    EXPECT_EQ(recorder->SoundingCount(), 0u);
    audio->Play("Ping");
    audio->PlayMusic("Storm");  // remembered, not started
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].Item, "Ping");

    // Switched back on, the piece asked for last plays again.
    audio->SetMusicEnabled(true);
    plays = Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].Item, "Storm");
    EXPECT_TRUE(plays[0].Music);
}

TEST_F(AudioTest, SwitchingEffectsOffSilencesThoseSoundingButNotTheMusic) {
    audio->PlayMusic("Calm");
    audio->Play("Ping");
    audio->Play("Pair");
    EXPECT_EQ(recorder->SoundingCount(), 3u);
    audio->SetSoundEnabled(false);
    EXPECT_EQ(recorder->SoundingCount(), 1u);
}

TEST_F(AudioTest, APieceAlreadyPlayingIsNotRestartedAndStopMusicForgetsIt) {
    audio->PlayMusic("Calm");
    audio->PlayMusic("Calm");
    audio->PlayMusic("Storm");
    // Three requests give two plays: the second Calm changes nothing, and Storm takes the place of
    // Calm, which leaves one voice.
    EXPECT_EQ(Plays().size(), 2u);
    EXPECT_EQ(recorder->SoundingCount(), 1u);
    audio->StopMusic();
    EXPECT_EQ(recorder->SoundingCount(), 0u);
    // Switching music off and on would restart a remembered piece. The list was emptied above, so
    // finding it empty again shows that StopMusic left nothing to restart.
    audio->SetMusicEnabled(false);
    audio->SetMusicEnabled(true);
    EXPECT_TRUE(Plays().empty());
}

TEST_F(AudioTest, AnUnknownNameIsLoggedOnceAndPlaysNothing) {
    audio->SetPitch("Missing", 2);
    audio->Play("Missing");
    audio->Play("Missing");
    audio->PlayMusic("Nowhere");
    audio->PlayMusic("Nowhere");
    EXPECT_TRUE(Plays().empty());
    const auto errors = TakeErrors();
    // Five calls give two errors, one for each unknown name, whether it was met by SetPitch, Play
    // or PlayMusic.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"Missing\""), std::string::npos);
    EXPECT_NE(errors[1].find("\"Nowhere\""), std::string::npos);
    // Even with effects off, a missing item is still reported.
    audio->SetSoundEnabled(false);
    // A new name is needed here, since Missing has been reported already and would stay quiet.
    audio->Play("Gone");
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(AudioTest, VoicesAreLimitedPerItemAndInAllTheOldestGivingWay) {
    for (int i = 0; i < 5; ++i) audio->Play("Two");
    EXPECT_EQ(recorder->SoundingCount(), 2u);
    for (int i = 0; i < 30; ++i) audio->Play("Many");
    EXPECT_EQ(recorder->SoundingCount(), size_t(Audio::MaxVoices));
    // 5 + 30 calls, and each is recorded: a full limit does not refuse the new voice but stops an
    // older one to make room.
    EXPECT_EQ(Plays().size(), 35u);
    // Finished voices free their places.
    recorder->FinishAll();
    for (int i = 0; i < 3; ++i) audio->Play("Two");
    EXPECT_EQ(recorder->SoundingCount(), 2u);
}

using EngineAudioTest = testing_support::HeadlessEngineTest;

TEST_F(EngineAudioTest, TheHeadlessEngineRecordsTheGamesSoundsAndARebootStartsAfresh) {
    // The cast gives null if the engine was booted with some other backend, and the test then ends
    // before the pointer is used.
    auto* recorder = dynamic_cast<eng::RecordingBackend*>(&Audio::Instance().Backend());
    ASSERT_NE(recorder, nullptr);
    Audio::Instance().SetPitch("Link", 2);
    Audio::Instance().Play("Link");
    Audio::Instance().PlayMusic("Battle");
    ASSERT_EQ(recorder->Plays().size(), 2u);
    // Without a device nothing is synthesised: the recipes are only read.
    EXPECT_EQ(recorder->Plays()[0], (PlayedVoice{"Link", 0, 2, false, false}));
    EXPECT_EQ(recorder->Plays()[1], (PlayedVoice{"Battle", 0, 0, true, false}));
    EXPECT_TRUE(TakeErrors().empty());

    // The second boot must drop the pitch of 2 set above. The recorder is looked up again
    // afterwards, because the pointer from before the boot may no longer be good.
    eng::Engine::Boot(std::make_unique<eng::HeadlessHost>(), 2);
    EXPECT_EQ(Audio::Instance().Pitch("Link"), 0);
    auto* fresh = dynamic_cast<eng::RecordingBackend*>(&Audio::Instance().Backend());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->Plays().empty());
}

}  // namespace
