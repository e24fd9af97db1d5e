// The game's own sound library: it loads without a fault and holds every item the game plays.

#include "engine/assets/AssetPaths.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr const char* GameItems[] = {
    "Achievement", "BattleStart", "BlockAttack", "Break",     "BurnCard", "Button",     "Cash",      "Charge",
    "Click",       "Clock",       "Debuff",      "EnemyBuff", "Fail",     "Forge",      "GetEquip",  "Gold",
    "Heal",        "HeavyAttack", "LevelUp",     "LevelUpEnergy", "Link", "LinkCancel", "LinkOver",  "Point",
    "Poison",      "PoisonHarm",  "Power",       "Sacrifice", "Select",   "Shield",     "SlotHandle", "Toggle",
    "Unlock",      "Victory",
};
constexpr const char* GamePieces[] = {"Lobby", "Battle"};

// Highest peak allowed, in decibels against full scale: -3 is about 23,200 out of 32,767. The
// check below adds 0.01 to leave room for samples being rounded to whole numbers.
constexpr double MaxPeakDb = -3;
constexpr double MaxItemSeconds = 5;

double PeakDb(const eng::Clip& clip) {
    int peak = 0;
    for (int16_t s : clip.Samples) peak = std::max(peak, std::abs(int(s)));
    // A silent clip is counted as having a peak of 1, about -90 dB, because the logarithm of zero
    // is minus infinity.
    return 20 * std::log10(std::max(peak, 1) / 32767.0);
}

TEST(AudioAssetsTest, TheLibraryLoadsCleanlyWithEveryItemTheGamePlays) {
    eng::Log::SetEchoToStderr(false);
    eng::Log::SetCapture(true);
    eng::SoundLibrary library =
        eng::SoundLibrary::Load(eng::AssetPaths::Resolve(eng::SoundLibrary::DefaultAddress));
    // A captured line fails the test whatever its level, not just errors, so capture has to be on
    // before the load.
    for (const auto& line : eng::Log::TakeCaptured()) ADD_FAILURE() << line.Text;
    eng::Log::SetCapture(false);

    for (const char* name : GameItems) {
        const eng::SoundItem* item = library.Item(name);
        // A missing item ends the test here, because the loop below reads through the pointer.
        ASSERT_NE(item, nullptr) << name;
        for (const auto& clip : item->Variants) {
            EXPECT_LE(PeakDb(*clip), MaxPeakDb + 0.01) << name;
            EXPECT_GT(clip->Seconds(), 0.02) << name;
            EXPECT_LT(clip->Seconds(), MaxItemSeconds) << name;
        }
    }
    for (const char* name : GamePieces) EXPECT_TRUE(library.HasMusic(name)) << name;
}

}  // namespace
