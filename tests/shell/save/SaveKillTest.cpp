// A process killed at random points of a save loop always leaves a game.dat that loads, holding
// the last save it reported or the one it was writing.

#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "shell/save/GameDataManager.h"
#include "shell/save/SaveFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace game;

/// Each save holds its number in cardUID and a deck whose length varies with it, so a file cut
/// short or mixed from two saves cannot pass for a sound one.
void Stamp(GameData& data, int32_t number) {
    data.cardUID = number;
    data.pickCardList.assign(size_t(number % 23), CardData(1000 + number, number, 1));
    data.lastPlayTicks = std::u16string(size_t(number % 7), u'7');
}

[[noreturn]] void SaveLoop(int32_t first, int reportFd) {
    GameDataManager& manager = GameDataManager::Instance();
    for (int32_t number = first;; ++number) {
        Stamp(*manager.gameData, number);
        if (manager.SaveData()) {
            if (::write(reportFd, &number, sizeof number) != ssize_t(sizeof number)) _exit(3);
        }
    }
}

TEST(SaveKill, EveryKillLeavesTheLastSaveOrTheOneBefore) {
    eng::Log::SetEchoToStderr(false);
    eng::Engine::Boot(std::make_unique<eng::HeadlessHost>(), 1);
    eng::Storage& storage = eng::Engine::Instance().GetStorage();
    GameDataManager::Instance().LoadData();
    Stamp(*GameDataManager::Instance().gameData, 0);
    ASSERT_TRUE(GameDataManager::Instance().SaveData());

    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> delayMicros(0, 10000);
    int32_t onDisk = 0;
    int killsDuringSaves = 0;
    for (int round = 0; round < 200; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveLoop(onDisk + 1, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Every round lets the child finish one save before the kill may land, so the loop makes
        // progress however slow the machine is; the kill then falls at a random point after it.
        int32_t reported = onDisk, number = 0;
        ASSERT_EQ(::read(pipeFds[0], &number, sizeof number), ssize_t(sizeof number)) << "round " << round;
        reported = number;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        while (::read(pipeFds[0], &number, sizeof number) == ssize_t(sizeof number)) reported = number;
        ::close(pipeFds[0]);

        auto bytes = storage.ReadAll(SaveFile::Name);
        ASSERT_TRUE(bytes) << "round " << round << ": no game.dat";
        const SaveFile::Loaded loaded = SaveFile::Decode(*bytes);
        ASSERT_TRUE(loaded.Ok()) << "round " << round << ": " << loaded.reason;
        const int32_t held = loaded.record.cardUID;
        EXPECT_TRUE(held == reported || held == reported + 1)
            << "round " << round << ": holds " << held << ", last reported " << reported;
        GameData expected;
        Stamp(expected, held);
        EXPECT_EQ(loaded.record, expected) << "round " << round;
        if (auto backup = storage.ReadAll(SaveFile::Backup)) {
            EXPECT_TRUE(SaveFile::Decode(*backup).Ok()) << "round " << round << ": the backup does not load";
        }
        killsDuringSaves += held != reported;
        onDisk = held;
    }
    EXPECT_GE(onDisk, 200);  // at least one save went through in every round
    std::printf("%d saves survived 200 kills; %d kills came after a rename it had not reported\n", onDisk, killsDuringSaves);
    RecordProperty("saves", onDisk);
    RecordProperty("killsAfterAnUnreportedRename", killsDuringSaves);
    storage.Remove(std::string(SaveFile::Name) + ".tmp");
    eng::Engine::Shutdown();
}

}  // namespace
