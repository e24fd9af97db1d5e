// Save and load of a mid-run record (a deck of 30 cards, 14 stairs, full enemy pools): our binary
// format both ways, the same record written as JSON with nlohmann/json for comparison, and the
// whole atomic save through GameDataManager.

#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "serializer/Serializer.h"
#include "shell/save/GameDataManager.h"
#include "shell/save/SaveJson.h"

#include <benchmark/benchmark.h>

namespace {

using namespace game;

// Builds the record from fixed values only, so each call gives the same content and the sizes and
// times of the formats can be compared.
GameData MidRunRecord() {
    GameData d;
    d.hasGame = true;
    d.maxHardLevel = 4;
    d.hardlevel = 3;
    d.gameState = EGameState::Map;
    d.mapID = 2;
    d.stairIndex = 9;
    for (int s = 0; s < 14; ++s) {
        StairData stair;
        // The last stair has one room and the others cycle through 2, 3 and 4: stair 4 has 2 + 4 %
        // 3 = 3 rooms.
        const int rooms = s == 13 ? 1 : 2 + s % 3;
        for (int r = 0; r < rooms; ++r) stair.cellTypeList.push_back(EMapCellType((s + r) % 7));
        // The nine stairs below stairIndex have a choice made, the rest keep 0. The remainder
        // keeps the choice within the stair's rooms: stair 5 has 4 rooms and selects 1.
        stair.selectIndex = s < 9 ? s % rooms : 0;
        d.mapDataList.push_back(stair);
    }
    d.playerID = 2;
    d.playerHP = 57;
    d.playerGold = 412;
    d.playerEnergy = 3;
    d.gainMaxHp = 12;
    d.playerLevel = 6;
    d.playerExp = 37;
    d.enemyID = 2014;
    for (int map = 1; map <= 3; ++map) {
        // Indexing creates the list for a map on first use. IDs carry the map in the hundreds, so
        // the fourth elite of map 2 is 2203.
        for (int e = 0; e < 6; ++e) d.eliteConfDict[map].push_back(2000 + map * 100 + e);
        for (int e = 0; e < 2; ++e) d.bossConfDict[map].push_back(3000 + map * 100 + e);
        // Here the level goes in the tens: map 2, level 3 and e = 7 give 1237. With eight enemies
        // to a level the last digit never overflows into the next level.
        for (int level = 1; level <= 3; ++level)
            for (int e = 0; e < 8; ++e) d.normalConfDict[map][level].push_back(1000 + map * 100 + level * 10 + e);
    }
    // Equal to the highest second argument given to a card in the next line.
    d.cardUID = 30;
    // Only 18 card IDs occur, so the deck holds repeats, while the second argument stays unique: c
    // = 20 gives 1003, 21 and 3.
    for (int c = 0; c < 30; ++c) d.pickCardList.emplace_back(1001 + c % 18, c + 1, 1 + c % 3);
    for (int c = 0; c < 60; ++c) d.unlockCardList.push_back(1001 + c);
    for (int c = 0; c < 3; ++c) d.rewardCardList.emplace_back(1020 + c, 100 + c, 1);
    d.cellTypeList = {EBlockType::Attack, EBlockType::Shield, EBlockType::Power, EBlockType::Energy, EBlockType::Cure};
    d.rewardEquipList = {5001, 5002, 5003};
    d.equipList = {5010, 5011, 5012, 5013, 5014, 5015};
    for (int e = 0; e < 40; ++e) d.unlockEquipList.push_back(5000 + e);
    d.chooseEvent = {301, 305, 307, 312, 318};
    d.startAction = {1001, 1004, 1013};
    for (int s = 0; s < 5; ++s) {
        ShopCardCost cost;
        cost.GoldCost = 45 + s * 20;
        // Only the third card is discounted, at a cost of 85.
        cost.Discount = s == 2;
        d.shopCardCost.push_back(cost);
    }
    d.shopEquipCost = {150, 240, 300};
    d.shopDeleteCost = 100;
    d.guideComplete = {1, 2, 3, 4, 5, 6};
    d.enemyCount = 17;
    d.eliteCount = 3;
    d.bossCount = 1;
    d.totalDamage = 4321;
    d.totalShield = 1234;
    d.unlockCharactor = {1, 2, 3};
    // A fixed text instead of the current time, so the record does not vary between runs.
    d.lastPlayTicks = u"16409952000000000";
    for (int b = 0; b < 12; ++b) d.buffCollect[20001 + b] = b;
    return d;
}

void BM_SerializeGameData(benchmark::State& state) {
    const GameData record = MidRunRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        // The output is created anew in each iteration, so its allocation is part of the time.
        auto out = serialization::Serializer::Serialize(record);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    // The counter reports the size of one record, while the next line gives the total over all
    // iterations, from which the library works out a rate.
    state.counters["bytes"] = double(bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_SerializeGameData);

void BM_DeserializeGameData(benchmark::State& state) {
    // Serialized once before the loop, so only the reading is timed.
    const auto bytes = serialization::Serializer::Serialize(MidRunRecord());
    for (auto _ : state) {
        auto result = serialization::Deserializer::Deserialize<GameData>(bytes);
        benchmark::DoNotOptimize(result.value.pickCardList.data());
        if (!result.Ok()) state.SkipWithError("the record did not read back");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_DeserializeGameData);

void BM_JsonGameData(benchmark::State& state) {
    const GameData record = MidRunRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        // Both building the JSON value and turning it into text are timed. The counter below has
        // the same name as in the binary benchmark, so the sizes can be set side by side.
        std::string text = ToJson(record).dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_JsonGameData);

void BM_SaveAtomic(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Engine::Boot(std::make_unique<eng::HeadlessHost>(), 1);
    GameDataManager& manager = GameDataManager::Instance();
    // Loading comes first, because the next line overwrites whatever record the manager then
    // holds.
    manager.LoadData();
    *manager.gameData = MidRunRecord();
    for (auto _ : state) {
        // The record does not change between iterations, so each save has the same content to
        // write.
        if (!manager.SaveData()) state.SkipWithError("the save failed");
    }
    eng::Engine::Shutdown();
}
BENCHMARK(BM_SaveAtomic)->Unit(benchmark::kMicrosecond);

}  // namespace
