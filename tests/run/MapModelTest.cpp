/*
 * Tests the generated map and the player's way through it against live models. The fixture loads
 * the save data, registers the rule models, initializes them, and then keeps a pointer to the one
 * map and a log of its change events. Some tests generate whole maps and check their shape and
 * neighbour rules, one feeds a hand-made pile to a single stair, and others follow a room choice
 * or a saved run between the map and the record. Since map, log and record are shared within a
 * test, a test empties the log or sets the record just before the step it looks at.
 */
#include "run/map/MapModel.h"

#include "run/RuleModels.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"

#include "shell/core/CoreFixture.h"

#include <algorithm>
#include <array>
#include <string>

namespace game {
namespace {

using Cell = EMapCellType;

class MapModelTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        GameDataManager::Instance().LoadData();
        RegisterRuleModels();
        Model::Instance().Initialize();
        map = &Model::Instance().Map();
        // Bound only after Initialize, so nothing raised during start-up gets into the log, which
        // the tests compare entry by entry.
        EventManager::Instance().Binding(EventName::OnMapChange, this, &MapModelTest::OnMapChange);
        EventManager::Instance().Binding(EventName::OnStairChange, this, &MapModelTest::OnStairChange);
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Model::SetMaker(nullptr);
    }
    GameData& Record() { return *GameDataManager::Instance().Record("test"); }
    // The reference points into the map's stair data, so use it at once and not across another
    // generation. The stair must exist, because the looked-up stair is dereferenced directly.
    const std::vector<Cell>& Rooms(int stair) { return map->GetMapStairData(stair)->cellTypeList; }

    /// The rooms of stair n - 1 from which the map window walks into room i of stair n.
    static std::vector<int> RoomsBelow(int n, int i) {
        // Three-room stairs stand over four rooms here, so room 1 is reached from rooms 1 and 2. A
        // four-room stair stands over three: its outer rooms have one way in, and room 2 is
        // reached from rooms 1 and 2. This holds for the stairs the test passes in, from 2 to 10.
        if (MapModel::GetStairCellCount(n) == 3) return {i, i + 1};
        if (i == 0) return {0};
        if (i == 3) return {2};
        return {i - 1, i};
    }

    // Both handlers ignore the argument and read the map itself, so the log also shows that the
    // new value was already set when the event went out.
    void OnMapChange(const EventArg&) { events.push_back("map " + std::to_string(map->MapID())); }
    void OnStairChange(const EventArg&) { events.push_back("stair " + std::to_string(map->StairIndex())); }

    MapModel* map = nullptr;
    std::vector<std::string> events;
};

// Repeats random generation often enough to meet rare layouts. Fixed stairs and neighbour rules
// are checked on every map, the exact room totals only on maps that needed no invented room.
TEST_F(MapModelTest, TenThousandMapsKeepTheirShapeAndRules) {
    constexpr std::array<int, 14> sizes = {2, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 2, 1};
    const std::array<Cell, 3> springShopElite = {Cell::Spring, Cell::Shop, Cell::EliteEnemy};
    int withFallback = 0;
    for (int run = 0; run < 10000; ++run) {
        map->GenerateMap();
        SCOPED_TRACE("map " + std::to_string(run));
        ASSERT_EQ(map->GetMapStairCount(), 14);
        for (int n = 0; n < 14; ++n) ASSERT_EQ(int(Rooms(n).size()), sizes[size_t(n)]) << "stair " << n;
        ASSERT_EQ(Rooms(0), (std::vector<Cell>{Cell::NormalEnemy, Cell::NormalEnemy}));
        ASSERT_EQ(Rooms(7), (std::vector<Cell>{Cell::Box, Cell::Box, Cell::Box}));
        ASSERT_EQ(Rooms(12), (std::vector<Cell>{Cell::Spring, Cell::Spring}));
        ASSERT_EQ(Rooms(13), (std::vector<Cell>{Cell::BossEnemy}));
        for (Cell room : Rooms(1)) ASSERT_TRUE(room == Cell::Event || room == Cell::NormalEnemy);

        // A count above zero means at least one room of this map was invented because nothing left
        // on the pile fitted.
        const bool fallback = map->FallbackCount() > 0;
        withFallback += fallback;
        for (int n : {2, 3, 4, 5, 6, 8, 9, 10})
            for (int i = 0; i < sizes[size_t(n)]; ++i) {
                const Cell room = Rooms(n)[size_t(i)];
                // Only these three types may not follow themselves along a path. Event and
                // NormalEnemy may repeat from one stair to the next, so they are skipped.
                if (std::find(springShopElite.begin(), springShopElite.end(), room) == springShopElite.end()) continue;
                for (int j : RoomsBelow(n, i))
                    ASSERT_NE(Rooms(n - 1)[size_t(j)], room) << "stair " << n << " room " << i << " from room " << j;
                // Stairs 2 and 3 hold no elite when all rooms came from the pile. An invented room
                // is not held to this, hence the fallback condition.
                if (n <= 3 && !fallback) {
                    ASSERT_NE(room, Cell::EliteEnemy) << "stair " << n;
                }
            }
        // Stair 11 is stricter than the stairs below it: its room differs from both rooms leading
        // to it whatever the type, so even two Events in a row are refused here.
        for (int m = 0; m < 3; ++m) {
            ASSERT_NE(Rooms(11)[size_t(m)], Rooms(10)[size_t(m)]);
            ASSERT_NE(Rooms(11)[size_t(m)], Rooms(10)[size_t(m) + 1]);
        }

        // An invented room is not taken from the pile, so the pile's totals no longer describe
        // this map.
        if (fallback) continue;
        std::array<int, 7> totals{};
        // Stairs 1 to 6 have 21 rooms and stairs 8 to 11 have 14, which makes the 35 of the
        // expected totals (3 + 9 + 3 + 15 + 5). Stair 7 is left out because it is always boxes and
        // not drawn.
        for (int n = 1; n <= 11; ++n) {
            if (n == 7) continue;
            for (Cell room : Rooms(n)) ++totals[size_t(room)];
        }
        ASSERT_EQ(totals, (std::array<int, 7>{3, 9, 3, 15, 5, 0, 0})) << "the drawn stairs use the pile exactly";
    }
    // The last drawn stair takes its rooms from the pile's last three entries, so about two maps
    // in three invent a room there; the exact totals are still checked on thousands of maps.
    EXPECT_GT(10000 - withFallback, 2000);
    RecordProperty("maps with a fallback room", withFallback);
}

TEST_F(MapModelTest, AFittingRoomReplacesTheDrawnOneWhichStaysOnTop) {
    map->GenerateMap();
    map->Stair(4).cellTypeList = {Cell::Shop, Cell::Event, Cell::NormalEnemy, Cell::Event};
    // GenerateMap has already filled this stair, so it is emptied before being drawn again over
    // the rooms set by hand.
    map->Stair(5).cellTypeList.clear();
    map->Pile() = {Cell::Shop, Cell::Event, Cell::NormalEnemy, Cell::Spring, Cell::Event};
    map->SetStairCellType(5);
    // Room 0 stands over Shop and Event: the first entry that is neither is the NormalEnemy, and
    // the Shop on top then fits room 1 (over Event and NormalEnemy).
    EXPECT_EQ(Rooms(5), (std::vector<Cell>{Cell::NormalEnemy, Cell::Shop, Cell::Event}));
    // Room 0 took the NormalEnemy from the middle, room 1 the Shop from the front, and room 2 the
    // Event that was then in front. Room 2 also stands over an Event, but that type may repeat, so
    // no replacement was sought.
    EXPECT_EQ(map->Pile(), (std::vector<Cell>{Cell::Spring, Cell::Event}));

    // Nothing on the pile fits: a type outside the set is invented, and NormalEnemy when every
    // type is excluded.
    map->Pile() = {Cell::Shop, Cell::Shop};
    // Four types are excluded, which leaves NormalEnemy as the one possible answer. The repeats
    // would expose a Box or BossEnemy turning up by chance.
    for (int i = 0; i < 20; ++i) {
        const Cell made = map->ChooseNotMatch({Cell::Shop, Cell::Spring, Cell::Event, Cell::EliteEnemy});
        EXPECT_EQ(made, Cell::NormalEnemy);
    }
    EXPECT_EQ(map->Pile().size(), 2u) << "an invented room takes nothing from the pile";
    EXPECT_EQ(map->ChooseNotMatch({Cell::Spring, Cell::Event, Cell::Shop, Cell::NormalEnemy, Cell::EliteEnemy}),
              Cell::NormalEnemy);
}

TEST_F(MapModelTest, TheSummitHasFiveOneRoomStairs) {
    map->GenerateMap();
    // A choice is made on the old stair 0 so that the -1 found there later proves the stair was
    // replaced. MapChange is lowered for the same reason: the true that follows must come from
    // GenerateFinalMap.
    map->SelectCell(0, 1);
    map->MapChange = false;
    map->GenerateFinalMap();
    EXPECT_TRUE(map->MapChange);
    ASSERT_EQ(map->GetMapStairCount(), 5);
    const Cell expected[] = {Cell::Spring, Cell::NormalEnemy, Cell::Shop, Cell::EliteEnemy, Cell::BossEnemy};
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(Rooms(n), std::vector<Cell>{expected[n]});
        EXPECT_EQ(map->GetSelectCellIndex(n), -1) << "the summit's stairs are new";
    }
    // A new tower over the summit keeps the summit's stairs 0 to 4 and makes the rest.
    map->SelectCell(2, 0);
    map->GenerateMap();
    EXPECT_EQ(map->GetSelectCellIndex(2), 0);
    EXPECT_EQ(map->GetSelectCellIndex(9), -1);
}

TEST_F(MapModelTest, EnteringARoomOpensTheNextStairAndRunsTheRoom) {
    map->ResetMap();
    EXPECT_EQ(events, (std::vector<std::string>{"stair 0", "map 1"}));
    // Puts the stairs into the record first; the check on mapDataList[0] below needs an entry to
    // look at.
    map->SaveMap();
    std::vector<Cell> entered;
    map->EnterRoom = [&](Cell type) { entered.push_back(type); };
    events.clear();
    map->SelectCell(0, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"stair 1"}));
    EXPECT_EQ(entered, std::vector<Cell>{Cell::NormalEnemy});
    EXPECT_EQ(map->StairIndex(), 1);
    EXPECT_EQ(Record().stairIndex, 1);
    EXPECT_EQ(map->GetSelectCellIndex(0), 1);
    EXPECT_EQ(Record().mapDataList[0].selectIndex, 1) << "the choice reaches the record before the next save";

    // Stair 0 has two rooms, so index 2 is the first one past its end, and stair 20 is past the
    // top. Each refusal logs one error and leaves the list of entered rooms as it was.
    map->SelectCell(0, 2);
    map->SelectCell(20, 0);
    EXPECT_EQ(TakeErrors().size(), 2u) << "rooms that do not exist are refused";
    EXPECT_EQ(entered.size(), 1u);
    // Queries for stairs that do not exist answer with a default, NormalEnemy for the type and -1
    // for the choice.
    EXPECT_EQ(map->GetMapCellType(20, 0), Cell::NormalEnemy);
    EXPECT_EQ(map->GetSelectCellIndex(-1), -1);
}

TEST_F(MapModelTest, TheRecordHoldsCopiesOfTheStairs) {
    map->ResetMap();
    map->SaveMap();
    ASSERT_EQ(Record().mapDataList.size(), 14u);
    EXPECT_EQ(Record().mapDataList[13].cellTypeList, std::vector<Cell>{Cell::BossEnemy});

    // A new map does not reach the saved one until the next save.
    const std::vector<StairData> saved = Record().mapDataList;
    // The summit has five stairs, so a record sharing storage with the map would shrink from its
    // fourteen.
    map->GenerateFinalMap();
    EXPECT_EQ(Record().mapDataList, saved);

    // Continue takes the record's stairs; changing the record afterwards leaves the map alone.
    Record().hasGame = true;
    // Values that differ from those of a fresh run, so that finding them in the map proves they
    // came from the record.
    Record().mapID = 2;
    Record().stairIndex = 5;
    events.clear();
    map->LoadMap();
    EXPECT_TRUE(events.empty()) << "continuing tells nobody";
    EXPECT_EQ(map->MapID(), 2);
    EXPECT_EQ(map->StairIndex(), 5);
    ASSERT_EQ(map->GetMapStairCount(), 14);
    // Emptying the record's stair 1 must not touch the map's own copy, which still has three
    // rooms.
    Record().mapDataList[1].cellTypeList.clear();
    EXPECT_EQ(Rooms(1).size(), 3u);

    Record().hasGame = false;
    map->LoadMap();
    EXPECT_EQ(map->MapID(), 1);
    EXPECT_EQ(map->GetMapStairCount(), 14) << "without a saved run, a new map";
}

}  // namespace
}  // namespace game
