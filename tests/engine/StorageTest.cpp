/*
 * Checks that stored files are replaced whole, that preferences keep their types and reach the
 * disk, and that a damaged preference file falls back to defaults. These tests use the storage of
 * the engine that the fixture boots, and open further Prefs objects on it to stand in for a
 * restart. The last two tests need no fixture: one creates objects by registered name, the other
 * boots and shuts down the engine itself.
 */
#include "engine/core/Prefs.h"
#include "engine/core/Registry.h"
#include "engine/core/Storage.h"
#include "support/HeadlessEngine.h"

#include <fstream>

namespace {

class StorageTest : public testing_support::HeadlessEngineTest {
protected:
    eng::Storage& storage() { return engine->GetStorage(); }
    std::string Read(const std::string& name) {
        auto bytes = storage().ReadAll(name);
        // A marker instead of an empty string keeps a missing file apart from an empty one.
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
    }
};

TEST_F(StorageTest, AtomicWritesReplaceWholeFilesAndKeepTheBackup) {
    // There is no earlier file to back up yet. The second write moves "first" into the backup,
    // which is what the checks below look for.
    ASSERT_TRUE(storage().WriteAtomic("game.dat", "first", "game.dat.bak"));
    ASSERT_TRUE(storage().WriteAtomic("game.dat", "second", "game.dat.bak"));
    EXPECT_EQ(Read("game.dat"), "second");
    EXPECT_EQ(Read("game.dat.bak"), "first");
    EXPECT_FALSE(storage().Exists("game.dat.tmp"));
    EXPECT_EQ(Read("nothing"), "<missing>");
}

TEST_F(StorageTest, AFailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(storage().WriteAtomic("game.dat", "kept"));
    // A directory under the temporary's name keeps the write from opening a file there, so it
    // fails before the real file is touched.
    std::filesystem::create_directory(storage().PathOf("game.dat.tmp"));  // the temporary cannot be made
    EXPECT_FALSE(storage().WriteAtomic("game.dat", "lost"));
    EXPECT_EQ(Read("game.dat"), "kept");
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_F(StorageTest, PreferencesAreTypedAndSurviveARestart) {
    eng::Prefs& prefs = engine->GetPrefs();
    prefs.SetInt("music_enable", 1);
    prefs.SetFloat("volume", 0.5f);
    prefs.SetString("name", "符石");
    EXPECT_EQ(prefs.GetInt("volume", -1), -1);  // a float key read as int gives the default
    EXPECT_EQ(prefs.GetString("music_enable", "x"), "x");

    // A second object on the same storage sees the values with no explicit save in between, so the
    // setters have already written them out.
    eng::Prefs reread(&storage());
    EXPECT_EQ(reread.GetInt("music_enable"), 1);
    EXPECT_FLOAT_EQ(reread.GetFloat("volume"), 0.5f);
    EXPECT_EQ(reread.GetString("name"), "符石");
    reread.DeleteKey("name");
    // The deletion is written out too: a third object, read afresh, no longer has the key.
    EXPECT_FALSE(eng::Prefs(&storage()).HasKey("name"));
}

TEST_F(StorageTest, DamagedPreferencesAreSetAsideAndDefaultsUsed) {
    // The closing braces are cut off. The text does hold a 5 for "diamond", yet the default 7
    // comes back below, so nothing is salvaged from a file that does not parse.
    std::ofstream(storage().PathOf("broken.json")) << "{\"diamond\": {\"int\": 5";
    eng::Prefs prefs(&storage(), "broken.json");
    EXPECT_EQ(prefs.GetInt("diamond", 7), 7);
    EXPECT_TRUE(storage().Exists("broken.json.bad"));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(StorageTest, DeviceIdIsMadeOnceAndKept) {
    const std::string id = engine->DeviceId();
    EXPECT_EQ(id.size(), 36u);
    // The id is kept as an ordinary preference, so deleting that key would lose it.
    EXPECT_EQ(eng::Prefs(&storage()).GetString("device_id"), id);
}

struct Shape {
    virtual ~Shape() = default;
    virtual int Corners() const = 0;
};
struct Square final : Shape {
    int Corners() const override { return 4; }
};

TEST(RegistryTest, CreatesByNameAndNothingForUnknownNames) {
    eng::Registry<Shape> shapes;
    shapes.Add<Square>("Game.SquareShape");
    auto square = shapes.Create("Game.SquareShape");
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->Corners(), 4);
    EXPECT_EQ(shapes.Create("Game.CircleShape"), nullptr);
}

// Uses no fixture because it boots and shuts down the engine itself, and two engines cannot
// overlap.
TEST(EngineLifetimeTest, SingletonsEndWithTheEngineAndAnotherCanBoot) {
    eng::Log::SetEchoToStderr(false);
    int ended = 0;
    for (int round = 0; round < 2; ++round) {
        eng::Engine::Boot(std::make_unique<eng::HeadlessHost>(), 7);
        eng::Engine::AtShutdown([&] { ++ended; });
        eng::Engine::Instance().RunFrames(3);
        // The count starts again at zero in the second round, so the scheduler is a new one.
        EXPECT_EQ(eng::Scheduler::Instance().Frame(), 3u);
        eng::Engine::Shutdown();
        // Shutdown callbacks belong to one engine. Had the first round's callback survived, the
        // second shutdown would bring the count to 3 instead of 2.
        EXPECT_EQ(ended, round + 1);
        EXPECT_FALSE(eng::Engine::Running());
    }
}

}  // namespace
