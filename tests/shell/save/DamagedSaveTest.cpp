// Damaged save files: each loads as damaged (or as no record), start-up goes on with the backup
// or a fresh record, and the bad file is kept as game.dat.bad. Also the atomic save's failures.

#include "../../serializer/Bytes.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "serializer/Serializer.h"
#include "shell/save/GameDataManager.h"
#include "shell/save/SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

namespace {

using namespace game;
using serialization::ReadStatus;
using serialization::Serializer;
using testbytes::Hex;

// Builds broken saves by cutting or overwriting the serialized fresh record at fixed byte offsets,
// then feeds them to SaveFile::Decode alone and, through files on disk, to GameDataManager. The
// offsets rest on the layout of a default GameData, so a member added ahead of one shifts the
// cases behind it. The fixture boots an engine for a test; the manager ends with that engine and
// has no record until LoadData runs. Tests put files in place with Write, call LoadData or
// SaveData, then compare bytes, the load source and the number of logged errors.
std::vector<uint8_t> Fresh() { return Serializer::Serialize(GameData{}); }

/// The fresh record's first `offset` bytes followed by `tail`.
std::vector<uint8_t> Splice(size_t offset, std::string_view tail, size_t keepAfter = 0) {
    auto fresh = Fresh();
    // The offset must lie within the fresh record, as the iterator sum has no bounds check.
    std::vector<uint8_t> out(fresh.begin(), fresh.begin() + long(offset));
    auto bytes = Hex(tail);
    out.insert(out.end(), bytes.begin(), bytes.end());
    // keepAfter is an offset in the fresh record, not in the output, so the bytes from offset up
    // to keepAfter give way to a tail of any length. Splice(201, "01 FE FF FF FF", 206) swaps the
    // five bytes of the empty lastPlayTicks and keeps the map behind it. Zero ends the file with
    // the tail.
    if (keepAfter) out.insert(out.end(), fresh.begin() + long(keepAfter), fresh.end());
    return out;
}

// Keeps the length, so the later members stay where they are. In a little-endian integer this sets
// the lowest byte: WithByte(15, 11) turns a gameState of 0 into 11.
std::vector<uint8_t> WithByte(size_t offset, uint8_t value) {
    auto bytes = Fresh();
    bytes[offset] = value;
    return bytes;
}

struct DamagedCase {
    const char* name;
    std::vector<uint8_t> bytes;
    // NoRecord is for an empty file or a first byte other than 01; Damaged is for a record that
    // begins but cannot be read. The manager falls back to the backup for both.
    ReadStatus expected;
};

// Offsets used here: 3 maxHardLevel, 15 gameState, 19 mapID, 27 mapDataList, 68 eliteConfDict, 78
// normalConfDict, 87 pickCardList, 92 an integer list, 102 cellTypeList, 201 lastPlayTicks, 206
// buffCollect. Lists, maps and strings start with a presence byte and a four-byte count, so an
// empty one takes 5 bytes and a case that replaces it keeps the rest from offset + 5.
std::vector<DamagedCase> DamagedCases() {
    // The counts "past the end" have nothing behind the tail, so they cannot be met with bytes of
    // later members: a count of 5 with one integer runs out of file. The negative counts keep the
    // later members, so FF FF FF FF must be refused as -1 and not because the file stops early.
    return {
        {"empty", {}, ReadStatus::NoRecord},
        {"00", Hex("00"), ReadStatus::NoRecord},
        {"02", Hex("02"), ReadStatus::NoRecord},
        {"cut inside maxHardLevel", Splice(5, ""), ReadStatus::Damaged},
        {"int list count past the end", Splice(92, "01 05 00 00 00 01 00 00 00"), ReadStatus::Damaged},
        {"record list count past the end", Splice(87, "01 03 00 00 00 01 E9 03 00 00 05 00 00 00 02 00 00 00"), ReadStatus::Damaged},
        {"map count past the end", Splice(68, "01 02 00 00 00 01 00 00 00 01 00 00 00 00"), ReadStatus::Damaged},
        {"negative int list count", Splice(92, "01 FF FF FF FF", 97), ReadStatus::Damaged},
        {"negative record list count", Splice(87, "01 FE FF FF FF", 92), ReadStatus::Damaged},
        {"negative map count", Splice(68, "01 FF FF FF FF", 73), ReadStatus::Damaged},
        {"negative string count", Splice(201, "01 FE FF FF FF", 206), ReadStatus::Damaged},
        {"huge string count", Splice(201, "01 FF FF FF 7F", 206), ReadStatus::Damaged},
        {"huge list count", Splice(92, "01 FF FF FF 7F", 97), ReadStatus::Damaged},
        {"duplicate map key", Splice(206, "01 02 00 00 00 01 00 00 00 05 00 00 00 01 00 00 00 06 00 00 00"), ReadStatus::Damaged},
        {"duplicate key in a nested map", Splice(78, "01 01 00 00 00 01 00 00 00 01 02 00 00 00 04 00 00 00 01 00 00 00 00 04 00 00 00 01 00 00 00 00", 83), ReadStatus::Damaged},
        {"presence 02 on an int list", WithByte(92, 2), ReadStatus::Damaged},
        {"presence 00 on a map", Splice(68, "00", 73), ReadStatus::Damaged},
        {"presence 00 on lastPlayTicks", Splice(201, "00", 206), ReadStatus::Damaged},
        {"presence 00 on a card", Splice(87, "01 01 00 00 00 00", 92), ReadStatus::Damaged},
        {"unnamed run state", WithByte(15, 11), ReadStatus::Damaged},
        {"negative run state", Splice(15, "FF FF FF FF", 19), ReadStatus::Damaged},
        {"map id 0", WithByte(19, 0), ReadStatus::Damaged},
        {"map id 4", WithByte(19, 4), ReadStatus::Damaged},
        {"non-digit lastPlayTicks", Splice(201, "01 04 00 00 00 31 00 41 00", 206), ReadStatus::Damaged},
        {"unnamed block type", Splice(102, "01 01 00 00 00 0E 00 00 00", 107), ReadStatus::Damaged},
        {"unnamed room type", Splice(27, "01 01 00 00 00 01 01 00 00 00 07 00 00 00 00 00 00 00", 32), ReadStatus::Damaged},
        {"list element cut short", Splice(92, "01 02 00 00 00 01 00 00 00 02 00"), ReadStatus::Damaged},
    };
}

TEST(DamagedSave, EveryDamagedInputLoadsAsDamaged) {
    for (const DamagedCase& c : DamagedCases()) {
        const SaveFile::Loaded loaded = SaveFile::Decode(c.bytes);
        EXPECT_EQ(loaded.status, c.expected) << c.name << ": " << loaded.reason;
        // A reason is required for NoRecord as well as for Damaged.
        EXPECT_FALSE(loaded.reason.empty()) << c.name;
    }
}

TEST(DamagedSave, ToleratedInputsStillLoad) {
    // An odd string byte count gives count / 2 units and skips the whole count.
    auto odd = SaveFile::Decode(Splice(201, "01 03 00 00 00 31 00 32", 206));
    // The bytes from 206 on are kept to show where reading resumes: a reader that moved on by 2
    // bytes and not 3 would take the leftover 32 for the presence byte of buffCollect.
    ASSERT_TRUE(odd.Ok()) << odd.reason;
    EXPECT_EQ(odd.record.lastPlayTicks, u"1");
    // A bool byte 2 reads as false; it is no damage.
    auto flag = SaveFile::Decode(WithByte(1, 2));
    ASSERT_TRUE(flag.Ok());
    EXPECT_FALSE(flag.record.hasGame);
    // A file cut at any member boundary loads.
    EXPECT_TRUE(SaveFile::Decode(Splice(161, "")).Ok());
}

// Gives a test a running engine, a captured log and direct access to the save files. The tests
// count on storage that holds no save after Boot.
class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEchoToStderr(false);
        // Capture starts before Boot and the lines of the boot are taken away after it, so
        // Errors() counts only what the test itself causes.
        eng::Log::SetCapture(true);
        eng::Engine::Boot(std::make_unique<eng::HeadlessHost>(), 1);
        (void)eng::Log::TakeCaptured();
    }
    void TearDown() override {
        // An engine must be running at this point, so a test that shuts its own down has to boot
        // another.
        eng::Engine::Shutdown();
        eng::Log::SetCapture(false);
    }
    // Looked up on each call, since the reference belongs to the engine that is running now.
    eng::Storage& Storage() { return eng::Engine::Instance().GetStorage(); }
    // Goes round the manager and its atomic save. The stream closes on return, so the bytes are in
    // the file before a LoadData that follows. An empty vector still makes a file of zero bytes,
    // which is a different case from a missing file.
    void Write(const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(Storage().PathOf(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A missing file reads as an empty vector, just as a file of zero bytes does; Exists tells the
    // two apart.
    std::vector<uint8_t> Read(const char* name) { return Storage().ReadAll(name).value_or(std::vector<uint8_t>{}); }
    // Taking the lines empties the capture, so a second call counts only newer errors. Loops rely
    // on this to judge one round at a time, and a test that needs the text as well must take the
    // lines itself.
    static size_t Errors() {
        size_t n = 0;
        for (const auto& line : eng::Log::TakeCaptured()) n += line.Level == eng::LogLevel::Error;
        return n;
    }
    // Differs from a fresh record, at least by hasGame, so a load that fell back to defaults
    // cannot pass for it. The deck lets the run continue in states that need one, and
    // lastPlayTicks holds digits because Decode refuses other characters.
    static GameData Good() {
        GameData d;
        d.hasGame = true;
        d.playerGold = 321;
        d.pickCardList = {CardData(1001, 1, 1)};
        d.lastPlayTicks = u"638000000000000000";
        return d;
    }
};

// A first start is no fault, so nothing is logged, and loading alone does not create game.dat.
TEST_F(SaveManagerTest, NoFileGivesAFreshRecordWithoutAnError) {
    GameDataManager& manager = GameDataManager::Instance();
    manager.LoadData();
    ASSERT_TRUE(manager.gameData);
    EXPECT_EQ(*manager.gameData, GameData{});
    EXPECT_EQ(manager.LoadedFrom(), GameDataManager::Source::Fresh);
    EXPECT_EQ(Errors(), 0u);
    EXPECT_FALSE(Storage().Exists("game.dat"));
}

TEST_F(SaveManagerTest, EachDamagedFileFallsBackToTheBackupAndIsKeptAside) {
    for (const DamagedCase& c : DamagedCases()) {
        // Both files are written anew in each round, because the load before it moved game.dat
        // away.
        Write("game.dat", c.bytes);
        Write("game.dat.bak", Serializer::Serialize(Good()));
        GameDataManager& manager = GameDataManager::Instance();
        manager.LoadData();
        ASSERT_TRUE(manager.gameData) << c.name;
        EXPECT_EQ(*manager.gameData, Good()) << c.name;
        EXPECT_EQ(manager.LoadedFrom(), GameDataManager::Source::Backup) << c.name;
        // The kept file is from this round, so a newer bad file replaces an older game.dat.bad.
        EXPECT_EQ(Read("game.dat.bad"), c.bytes) << c.name;
        // Loading from the backup does not put game.dat back; that is left to the next save.
        EXPECT_FALSE(Storage().Exists("game.dat")) << c.name;
        EXPECT_GE(Errors(), 1u) << c.name;
    }
}

TEST_F(SaveManagerTest, DamagedFileWithoutBackupStartsFresh) {
    Write("game.dat", Hex("01 00 01 01 00"));  // cut inside maxHardLevel
    GameDataManager& manager = GameDataManager::Instance();
    manager.LoadData();
    ASSERT_TRUE(manager.gameData);
    EXPECT_EQ(*manager.gameData, GameData{});
    EXPECT_EQ(manager.LoadedFrom(), GameDataManager::Source::Fresh);
    EXPECT_EQ(Read("game.dat.bad"), Hex("01 00 01 01 00"));
    EXPECT_GE(Errors(), 1u);
    // The next save writes a sound file again.
    EXPECT_TRUE(manager.SaveData());
    EXPECT_EQ(Read("game.dat"), Serializer::Serialize(GameData{}));
}

// The backup is judged like the main file: neither one byte 00 nor an empty file holds a record,
// and each of the two adds an error.
TEST_F(SaveManagerTest, DamagedFileAndDamagedBackupStartFresh) {
    Write("game.dat", Hex("00"));
    Write("game.dat.bak", Hex(""));
    GameDataManager& manager = GameDataManager::Instance();
    manager.LoadData();
    EXPECT_EQ(*manager.gameData, GameData{});
    EXPECT_GE(Errors(), 2u);
}

TEST_F(SaveManagerTest, MissingFileUsesTheBackup) {
    Write("game.dat.bak", Serializer::Serialize(Good()));
    GameDataManager& manager = GameDataManager::Instance();
    manager.LoadData();
    EXPECT_EQ(*manager.gameData, Good());
}

// The backup trails by one save: after gold 1 and gold 2, game.dat holds 2 and game.dat.bak holds
// 1. The temporary file must be gone once the save is done.
TEST_F(SaveManagerTest, SaveKeepsThePreviousFileAsBackup) {
    GameDataManager& manager = GameDataManager::Instance();
    manager.LoadData();
    manager.gameData->playerGold = 1;
    ASSERT_TRUE(manager.SaveData());
    manager.gameData->playerGold = 2;
    ASSERT_TRUE(manager.SaveData());
    EXPECT_EQ(Read("game.dat"), Serializer::Serialize(*manager.gameData));
    auto backup = SaveFile::Decode(Read("game.dat.bak"));
    ASSERT_TRUE(backup.Ok());
    EXPECT_EQ(backup.record.playerGold, 1);
    EXPECT_FALSE(Storage().Exists("game.dat.tmp"));
}

TEST_F(SaveManagerTest, SavingTwiceWithoutChangesGivesIdenticalFiles) {
    GameDataManager& manager = GameDataManager::Instance();
    manager.LoadData();
    *manager.gameData = Good();
    ASSERT_TRUE(manager.SaveData());
    const auto first = Read("game.dat");
    // SaveData may not put a time or a counter into the record. If it changed lastPlayTicks, for
    // one, the two files would differ.
    ASSERT_TRUE(manager.SaveData());
    EXPECT_EQ(Read("game.dat"), first);
    EXPECT_EQ(first, Serializer::Serialize(Good()));  // no header, no checksum: the bytes of 6.101
}

TEST_F(SaveManagerTest, AFailedWriteIsLoggedAndLeavesTheOldFileWhole) {
    GameDataManager& manager = GameDataManager::Instance();
    manager.LoadData();
    *manager.gameData = Good();
    ASSERT_TRUE(manager.SaveData());
    const auto before = Read("game.dat");
    // A folder where the temporary file must go makes the write fail, even for root.
    std::filesystem::create_directory(Storage().PathOf("game.dat.tmp"));
    manager.gameData->playerGold = 999;
    // Starts as true so that a save that throws before assigning fails the next check too.
    bool saved = true;
    EXPECT_NO_THROW(saved = manager.SaveData());
    EXPECT_FALSE(saved);
    EXPECT_EQ(Read("game.dat"), before);
    EXPECT_GE(Errors(), 1u);
}

// Saving, deleting and clearing must all cope with an empty gameData pointer, the state before the
// first LoadData.
TEST_F(SaveManagerTest, WithoutARecordNothingIsWritten) {
    GameDataManager& manager = GameDataManager::Instance();
    manager.gameData.reset();
    EXPECT_FALSE(manager.SaveData());
    manager.DeleteRecord();
    manager.ClearRecord();
    EXPECT_FALSE(Storage().Exists("game.dat"));
}

TEST_F(SaveManagerTest, DeleteRecordClearsAndSaves) {
    GameDataManager& manager = GameDataManager::Instance();
    manager.LoadData();
    *manager.gameData = Good();
    // No SaveData call follows: DeleteRecord has to write the cleared record itself.
    manager.DeleteRecord();
    GameData cleared = Good();
    cleared.ClearRecord();
    EXPECT_EQ(Read("game.dat"), Serializer::Serialize(cleared));
}

TEST_F(SaveManagerTest, TheManagerEndsWithTheEngine) {
    GameDataManager& first = GameDataManager::Instance();
    first.LoadData();
    first.gameData->playerGold = 5;
    // The reference first must not be used after this line; the manager is fetched again from
    // Instance(). The new engine also gives TearDown something to shut down.
    eng::Engine::Shutdown();
    eng::Engine::Boot(std::make_unique<eng::HeadlessHost>(), 1);
    EXPECT_FALSE(GameDataManager::Instance().gameData);
}

TEST_F(SaveManagerTest, ASaveThatCannotBeWrittenIsLoggedAndToldOnceUntilASaveWorksAgain) {
    namespace fs = std::filesystem;
    struct Way {
        const char* name;
        const char* blocked;  // what stands in the way of the write
        // Runs up to three times on one path, so it has to accept its own earlier result: an empty
        // folder is removed and made again, create_directory passes over an existing folder, and
        // the link is made only when absent.
        std::function<void(const fs::path&)> block;
    };
    const Way ways[] = {
        {"game.dat is a folder", "game.dat", [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         }},
        {"the temporary file cannot be made", "game.dat.tmp", [](const fs::path& p) { fs::create_directory(p); }},
        // The failed write takes its temporary file away, so a full disk is made full again each time.
        {"the disk is full", "game.dat.tmp",
         [](const fs::path& p) {
             // symlink_status looks at the link itself and not at its target. Writes that reach
             // /dev/full fail with "no space left", which stands in for a full disk.
             if (!fs::exists(fs::symlink_status(p))) fs::create_symlink("/dev/full", p);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        GameDataManager& manager = GameDataManager::Instance();
        // Counts for one way only; a new notice that refers to it is set before the round loads or
        // saves.
        int told = 0;
        manager.SetFailureNotice([&] { return ++told > 0; });
        manager.LoadData();
        *manager.gameData = Good();
        // This save also arms the notice again, since the way before ended on a failed save.
        // Without it the first failure here would go untold.
        ASSERT_TRUE(manager.SaveData());
        const auto before = Read("game.dat");
        const fs::path blocked = Storage().PathOf(way.blocked);
        way.block(blocked);

        manager.gameData->playerGold = 999;
        EXPECT_FALSE(manager.SaveData());
        way.block(blocked);
        EXPECT_FALSE(manager.SaveData());
        EXPECT_EQ(told, 1) << "told at the first failure only";
        EXPECT_GE(Errors(), 2u) << "every failure is logged";
        // In the first way game.dat is itself the folder, so there are no old bytes to compare.
        if (!Storage().IsFolder("game.dat")) {
            EXPECT_EQ(Read("game.dat"), before);
        }

        // Removes the obstacle alone: the empty folder, or the link without its target.
        fs::remove(blocked);
        EXPECT_TRUE(manager.SaveData());
        way.block(blocked);
        EXPECT_FALSE(manager.SaveData());
        EXPECT_EQ(told, 2) << "a failure after a good save is told again";
        fs::remove_all(blocked);
        (void)Errors();
    }
}

TEST_F(SaveManagerTest, AFileLargerThanAnySaveIsRefusedUnreadAndKeptAside) {
    // A sound record with junk behind it would load, as the reader ignores what follows a record.
    auto bytes = Serializer::Serialize(Good());
    // One byte above the limit, so the test also fails if the check lets MaxBytes + 1 through.
    bytes.resize(SaveFile::MaxBytes + 1, 0x5A);
    EXPECT_EQ(SaveFile::Decode(bytes).status, ReadStatus::Damaged) << "the tools judge it as the game does";
    Write("game.dat", bytes);
    GameDataManager& manager = GameDataManager::Instance();
    manager.LoadData();
    EXPECT_EQ(manager.LoadedFrom(), GameDataManager::Source::Fresh);
    EXPECT_EQ(Storage().SizeOf("game.dat.bad"), SaveFile::MaxBytes + 1);
    // Takes the lines directly, because Errors() would use them up and return only a number.
    const auto lines = eng::Log::TakeCaptured();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) { return line.Text.find("more than any save") != std::string::npos; }));
}

TEST_F(SaveManagerTest, ARunThatCannotBeContinuedIsKeptAsideAndDroppedButTheProgressStays) {
    struct Case {
        const char* name;
        EGameState state;
        // The first two shape the saved record; dropped is what the load should do with its run.
        bool hasDeck, hasBlocks, dropped;
    };
    for (const Case& c : {Case{"a battle without a deck", EGameState::Battle, false, true, true},
                          Case{"a shop without blocks", EGameState::Shop, true, false, true},
                          Case{"a battle with both", EGameState::Battle, true, true, false},
                          Case{"the start screen, before the deck is dealt", EGameState::Start, false, false, false}}) {
        SCOPED_TRACE(c.name);
        GameData saved = Good();
        saved.gameState = c.state;
        saved.maxHardLevel = 4;
        saved.unlockCardList = {1001, 1002};
        // Good() comes with a deck and without blocks, so the deck is taken away and the blocks
        // are added as the case asks.
        if (!c.hasDeck) saved.pickCardList.clear();
        if (c.hasBlocks) saved.cellTypeList = {EBlockType::Attack, EBlockType::Shield};
        const auto bytes = Serializer::Serialize(saved);
        Write("game.dat", bytes);
        // Clears what the round before kept, so that Exists below speaks for this load.
        Storage().Remove("game.dat.bad");
        GameDataManager& manager = GameDataManager::Instance();
        manager.LoadData();
        ASSERT_TRUE(manager.gameData);
        EXPECT_EQ(manager.gameData->hasGame, !c.dropped);
        EXPECT_EQ(manager.gameData->maxHardLevel, 4);
        EXPECT_EQ(manager.gameData->unlockCardList, (IntList{1001, 1002}));
        EXPECT_EQ(Storage().Exists("game.dat.bad"), c.dropped);
        // The third case expects no error after two cases with one each, which works because
        // Errors() empties the capture.
        EXPECT_EQ(Errors(), c.dropped ? 1u : 0u);
        if (c.dropped) {
            EXPECT_EQ(Read("game.dat.bad"), bytes);
            // Unlike a damaged file, this one is replaced during the load: game.dat already holds
            // the record without its run before any SaveData call.
            auto now = SaveFile::Decode(Read("game.dat"));
            ASSERT_TRUE(now.Ok());
            EXPECT_EQ(now.record, *manager.gameData) << "the file no longer offers the run";
        }
    }
}

}  // namespace
