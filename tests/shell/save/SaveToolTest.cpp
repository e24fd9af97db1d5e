// savetool's commands, and the replay of the fuzz corpus as ordinary tests.

#include "../../fuzz/FuzzOne.h"
#include "SaveTool.h"
#include "serializer/Serializer.h"
#include "shell/save/GameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

fs::path TempFile(const char* name) { return fs::temp_directory_path() / (std::string("savetool-test-") + name); }

TEST(SaveTool, FreshWritesThe211BytesAndCheckCallsThemSound) {
    const fs::path path = TempFile("fresh.dat");
    std::ostringstream out, err;
    // The assert stops the test here if nothing was written, because file_size would throw on a
    // missing file.
    ASSERT_EQ(savetool::Run({"fresh", path.string()}, out, err), 0) << err.str();
    EXPECT_EQ(fs::file_size(path), 211u);
    EXPECT_EQ(savetool::Run({"check", path.string()}, out, err), 0) << err.str();
    std::ostringstream json;
    EXPECT_EQ(savetool::Run({"dump", path.string()}, json, err), 0);
    const std::string text = json.str();
    // A missing left-hand key gives npos, the largest size_t, and so fails the comparison.
    EXPECT_LT(text.find("\"hasGame\""), text.find("\"showStartEnemyDesc\""));
    EXPECT_LT(text.find("\"lastPlayTicks\""), text.find("\"buffCollect\""));
    EXPECT_NE(text.find("\"shopDeleteCost\": 75"), std::string::npos);
    fs::remove(path);
}

TEST(SaveTool, CheckGivesOneAndTheReasonForADamagedFile) {
    const fs::path path = TempFile("bad.dat");
    {
        std::ofstream file(path, std::ios::binary);
        // Each byte is streamed as a char, since a string literal would end at its first zero.
        // That makes five bytes, far short of the 211 of a fresh save, and the inner scope closes
        // the file so they are on disk before check reads it.
        file << '\x01' << '\x00' << '\x01' << '\x01' << '\x00';
    }
    std::ostringstream out, err;
    EXPECT_EQ(savetool::Run({"check", path.string()}, out, err), 1);
    EXPECT_NE(err.str().find("damaged"), std::string::npos);
    EXPECT_NE(err.str().find("cut short"), std::string::npos);
    fs::remove(path);
}

TEST(SaveTool, UsageAndMissingFilesAreErrorsNotCrashes) {
    std::ostringstream out, err;
    // Bad usage and files that cannot be opened both give 2, which keeps them apart from the 1
    // that check gives for a damaged save.
    EXPECT_EQ(savetool::Run({}, out, err), 2);
    EXPECT_EQ(savetool::Run({"frobnicate", "x"}, out, err), 2);
    EXPECT_EQ(savetool::Run({"check", "/nonexistent/game.dat"}, out, err), 2);
    EXPECT_EQ(savetool::Run({"fresh", "/nonexistent/folder/out.dat"}, out, err), 2);
}

TEST(FuzzCorpus, EveryCommittedInputReplaysWithoutBreakingAProperty) {
    const fs::path corpus = fs::path(RUNESTAIR_SOURCE_DIR) / "tests/fuzz/corpus";
    int files = 0, sound = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const int check = fuzzsave::FuzzOne(bytes.data(), bytes.size());
        EXPECT_TRUE(check == 0 || check == 1) << entry.path();
        sound += check == 0;
        ++files;
    }
    // These floors fail the test if the folder is empty, when the loop above would check nothing.
    EXPECT_GE(files, 10);
    EXPECT_GE(sound, 1);
}

}  // namespace
