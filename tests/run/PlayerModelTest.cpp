/*
 * Tests what the player model keeps, where it keeps it and when it changes: the daily free loads,
 * the diamond balance, the values of a run, and the unlocking of heroes, cards and equipment. The
 * fixture sets up a canvas, a small unlock window and tiny config tables before it initializes the
 * models, which build their lists from those tables. Tests then change the model and read the
 * result from the save record, the preferences or the list of announcements. Unlocks are announced
 * through a window, so tests run a few frames before reading that list.
 */
#include "run/PlayerModel.h"

#include "battle/deck/CardPickManager.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/UICanvas.h"
#include "run/EquipModel.h"
#include "run/RuleModels.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/WinName.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/core/PlayerPrefManager.h"
#include "shell/save/GameDataManager.h"
#include "shell/windows/UIManager.h"

#include "shell/core/CoreFixture.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

namespace game {
namespace {

/// What the unlock window was opened with, in order.
std::vector<std::pair<EUnlockType, int>> announced;

// Takes the place of the real unlock window: it notes the kind and id it was opened with, in that
// argument order, and closes itself so that no window is left open for the next announcement.
class UnlockWin : public UIBoxBase {
public:
    void OnShow(const EventArg& datas) override {
        announced.emplace_back(datas.Get<EUnlockType>(0), datas.Get<int>(1));
        Close();
    }
};

class PlayerModelTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        announced.clear();
        eng::UICanvas::Install();
        UIManager::RegisterWindow<UnlockWin>("UnlockWin");
        // The script attribute must match the name registered just above; that is how the template
        // gets this class.
        eng::Templates::Instance().AddText(std::string(WinName::Unlock), R"(<Window script="UnlockWin"/>)");
        UIManager::Instance().Initialize();
        ConfigManager& config = ConfigManager::Instance();
        // Heroes 3 and 4 are locked, as are both cards and equipment 350. The tables have to be
        // stored before Model's Initialize below, which sorts the locked rows from the free ones.
        ASSERT_TRUE(config.StoreTable("Charactor", R"({"Value":[{"ID":1},{"ID":2},{"ID":3,"Lock":1},{"ID":4,"Lock":1}]})"));
        ASSERT_TRUE(config.StoreTable("Card", R"({"Value":[{"ID":150,"Rare":1,"Lock":1,"ClassName":"Slime"},{"ID":151,"Rare":1,"Lock":1,"ClassName":"Slime"}]})"));
        ASSERT_TRUE(config.StoreTable("Equip", R"({"Value":[{"ID":301,"Rare":3},{"ID":350,"Rare":3,"Lock":1}]})"));
        GameDataManager::Instance().LoadData();
        RegisterRuleModels();
        Model::Instance().Initialize();
    }
    void TearDown() override {
        CoreTest::TearDown();
        Model::SetMaker(nullptr);
    }

    static PlayerModel& Player() { return Model::Instance().Player(); }
    // Looks up the current record on every call, so it stays right after a test loads the data
    // again.
    static GameData& Record() { return *GameDataManager::Instance().gameData; }
    void Settle() { engine->RunFrames(3); }

public:
    // Public because the tests, which are derived classes, write &PlayerModelTest::OnAttrChange.
    // C++ does not allow a pointer to a protected member to be formed through the base class name.
    void OnAttrChange(const EventArg& arg) {
        changes.push_back({arg.Get<ECharactorType>(0), arg.Get<EAttrType>(1), arg.Get<int>(2)});
    }
    struct Change {
        ECharactorType Who;
        EAttrType Attr;
        int Amount;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;
};

TEST_F(PlayerModelTest, FreeSaveLoadsRefillOnceOnTheFirstPlayOfEachUtcDay) {
    constexpr int64_t Day = PlayerModel::TicksPerDay;
    constexpr int64_t Today = 20000 * Day;  // a day start
    // Builds the record's form of a tick count: decimal digits, each widened to one UTF-16 unit.
    const auto text = [](int64_t ticks) {
        const std::string digits = std::to_string(ticks);
        return std::u16string(digits.begin(), digits.end());
    };
    struct Case {
        const char* Name;
        std::u16string Stored;
        int64_t Now;
        std::u16string StoredAfter;
        int FreeSLAfter;
    };
    // The stored value is the start of the day and not the moment of play: playing at Today + 3 *
    // Day + 7 stores Today + 3 * Day. A refill needs a later day than the stored one, so a clock
    // set back changes nothing. Text that is no valid tick count is treated like a first play.
    const Case cases[] = {
        {"first play keeps the day start", u"", Today + Day / 2, text(Today), FreeSLCount},
        {"later the same day", text(Today), Today + Day - 1, text(Today), 0},
        {"the next day keeps its own start", text(Today), Today + Day, text(Today + Day), FreeSLCount},
        {"days later", text(Today), Today + 3 * Day + 7, text(Today + 3 * Day), FreeSLCount},
        {"a clock set back", text(Today), Today - Day, text(Today), 0},
        {"not a tick count", u"12ab", Today + 5, text(Today), FreeSLCount},
        {"past the range of a tick count", u"99999999999999999999999", Today + 5, text(Today), FreeSLCount},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Record().lastPlayTicks = test.Stored;
        // Starts from an empty allowance, so a 0 afterwards means no refill took place.
        Record().freeSL = 0;
        Player().UpdateTime(test.Now);
        EXPECT_EQ(Record().lastPlayTicks, test.StoredAfter);
        EXPECT_EQ(Record().freeSL, test.FreeSLAfter);
        // Unreadable text in the record is handled quietly, without an error in the log.
        EXPECT_TRUE(TakeErrors().empty());
    }

    // Run ends read the host's clock: the day after a refill, a spent allowance waits for the
    // next day.
    constexpr int64_t TicksPerSecond = 10'000'000;
    const auto runEndAt = [&](int64_t ticks) {
        // The clock is set in whole seconds, so the division drops any part of a second. The
        // offsets used below are whole seconds and lose nothing.
        headless->SetUtcSeconds(ticks / TicksPerSecond);
        Player().ResetData();
    };
    Record().lastPlayTicks = text(Today);
    runEndAt(Today + Day + 10 * TicksPerSecond);
    EXPECT_EQ(Record().freeSL, FreeSLCount);
    Record().freeSL = 1;
    // One second before the next day begins, so still the day of the last refill. The allowance
    // was set to 1 to tell "left alone" from both empty and full.
    runEndAt(Today + 2 * Day - TicksPerSecond);
    EXPECT_EQ(Record().freeSL, 1) << "a second run end on the same day refills nothing";
    // The first tick of a day already belongs to that day, so this run end refills.
    runEndAt(Today + 2 * Day);
    EXPECT_EQ(Record().freeSL, FreeSLCount);
    EXPECT_EQ(Record().lastPlayTicks, text(Today + 2 * Day));
}

TEST_F(PlayerModelTest, DiamondsReachThePreferencesOnlyThroughTheSaves) {
    PlayerPrefManager::Instance().SaveInt(PlayerModel::DiamondKey, 120);
    Player().LoadData();
    // Bound after LoadData and released right after the one change, so that only SetDiamond can
    // appear in the list.
    EventManager::Instance().Binding(EventName::AttrChange, this, &PlayerModelTest::OnAttrChange);
    Player().SetDiamond(100);
    EventManager::Instance().Unbinding(EventName::AttrChange, this, &PlayerModelTest::OnAttrChange);
    // The event carries the difference and not the new balance: 100 - 120 = -20.
    EXPECT_EQ(changes, (std::vector<Change>{{ECharactorType::Player, EAttrType::Diamond, -20}}));
    EXPECT_EQ(PlayerPrefManager::Instance().GetInt(PlayerModel::DiamondKey, 0), 120);

    // An unsaved change is lost wherever the balance is read again.
    Player().InitData();
    EXPECT_EQ(Player().Diamond(), 120);
    // 90 is saved and 10 is not, so ResetData, which reads the balance again, must come back to
    // 90.
    Player().SetDiamond(90);
    Player().SavePlayerDiamond();
    Player().SetDiamond(10);
    Player().ResetData();
    EXPECT_EQ(Player().Diamond(), 90);
    Player().SetDiamond(70);
    // Saving the player's data writes the diamonds too; no separate SavePlayerDiamond is needed
    // for the 70 to survive.
    Player().SavePlayerData();
    Player().LoadData();
    EXPECT_EQ(Player().Diamond(), 70);
}

TEST_F(PlayerModelTest, RunValuesRoundTripThroughTheRecordAndStatisticsOutliveRuns) {
    PlayerModel& player = Player();
    player.InitData();
    player.GainMaxHp = -4;
    player.SubMaxEnergy = 3;
    player.PlayerLevel = 3;
    player.PlayerExp = 41;
    player.BandageUse = player.SorryUse = true;
    player.EnemyCount = 12;
    player.BossCount = 2;
    player.TotalDamage = 900;
    player.SavePlayerData();

    // Clears the run values in the model but not in the record. That makes the LoadData below a
    // real test, since the values can no longer be left over from before.
    player.InitData();
    EXPECT_EQ(player.PlayerLevel, 1);
    EXPECT_EQ(player.GainMaxHp, 0);
    EXPECT_FALSE(player.BandageUse);
    EXPECT_EQ(player.EnemyCount, 12) << "a new run keeps the totals";

    player.LoadData();
    EXPECT_EQ(player.GainMaxHp, -4);
    EXPECT_EQ(player.SubMaxEnergy, 3);
    EXPECT_EQ(player.PlayerLevel, 3);
    EXPECT_EQ(player.PlayerExp, 41);
    EXPECT_TRUE(player.BandageUse && player.SorryUse);
    EXPECT_EQ(player.BossCount, 2);
    EXPECT_EQ(player.TotalDamage, 900);

    // Leaving the run keeps the saved level and gains but clears the once-per-run flags.
    player.PlayerLevel = 5;
    player.ResetRewardState(true, true, true, true);
    player.ResetData();
    EXPECT_EQ(player.PlayerLevel, 3);
    EXPECT_FALSE(player.SorryUse || player.DiamondEmpty || player.EquipEmpty);
}

TEST_F(PlayerModelTest, UnlockingAHeroSavesAndAnnouncesItOnce) {
    ASSERT_TRUE(Player().IsCharactorLock(3));
    Player().UnlockCharactor(3);
    // The second call finds the hero already free and must add neither a second announcement nor a
    // second entry in the record.
    Player().UnlockCharactor(3);
    Settle();
    EXPECT_FALSE(Player().IsCharactorLock(3));
    EXPECT_EQ(Player().LockCharactor, std::vector<int>{4});
    EXPECT_EQ(announced, (std::vector<std::pair<EUnlockType, int>>{{EUnlockType::Charactor, 3}}));
    // Reads the save back, so the hero can only be found if UnlockCharactor wrote it out itself.
    GameDataManager::Instance().LoadData();
    EXPECT_EQ(Record().unlockCharactor, IntList{3}) << "written to the file at once";

    Player().UnlockCharactor(9);
    EXPECT_EQ(TakeErrors().size(), 1u) << "a hero without a row is refused";
    EXPECT_EQ(Record().unlockCharactor, IntList{3});
}

TEST_F(PlayerModelTest, AFinishedRunUnlocksACardOrEquipmentByWeight) {
    // Enough of both kinds locked that neither runs out while the kinds are counted.
    constexpr int Locked = 60;
    std::string cardRows, equipRows;
    // Makes cards 100 to 159 and equipment 300 to 359, all locked. Doubled braces are how fmt
    // writes a single one, and the comma goes before every row but the first.
    for (int i = 0; i < Locked; ++i) {
        cardRows += fmt::format("{}{{\"ID\":{},\"Rare\":1,\"Lock\":1,\"ClassName\":\"Slime\"}}", i ? "," : "", 100 + i);
        equipRows += fmt::format("{}{{\"ID\":{},\"Rare\":3,\"Lock\":1}}", i ? "," : "", 300 + i);
    }
    ConfigManager& config = ConfigManager::Instance();
    // The fixture has already stored rows in both tables; they are cleared so that the counts
    // below rest on the new rows alone.
    config.Card.Clear();
    config.Equip.Clear();
    ASSERT_TRUE(config.StoreTable("Card", "{\"Value\":[" + cardRows + "]}"));
    ASSERT_TRUE(config.StoreTable("Equip", "{\"Value\":[" + equipRows + ",{\"ID\":399,\"Rare\":3}]}"));
    CardPickManager& cards = CardPickManager::Instance();
    EquipModel& equips = Model::Instance().Equip();
    // Both lists were built from the old tables during set-up, so they are built again here.
    cards.Initialize();
    equips.Initialize();
    ASSERT_EQ(cards.LockCardList.size(), size_t(Locked));
    // Equipment 399 has no lock and must not be counted, otherwise this would be 61.
    ASSERT_EQ(equips.LockEquip.size(), size_t(Locked));

    std::map<EUnlockType, int> kinds;
    for (int i = 0; i < Locked; ++i) {
        // One unlock at a time, with frames run after each, so that the newest announcement
        // belongs to this call and its kind can be counted.
        Player().CheckUnlock();
        Settle();
        ASSERT_EQ(announced.size(), size_t(i + 1));
        ++kinds[announced.back().first];
    }
    EXPECT_EQ(Record().unlockCardList.size(), size_t(kinds[EUnlockType::Card]));
    EXPECT_EQ(Record().unlockEquipList.size(), size_t(kinds[EUnlockType::Equip]));
    EXPECT_EQ(cards.LockCardList.size(), size_t(Locked - kinds[EUnlockType::Card]));
    // With 60 unlocks each kind must come up more than 15 times. The bound is loose on purpose of
    // chance: it shows that both kinds are drawn, not their exact shares.
    EXPECT_GT(kinds[EUnlockType::Card], Locked / 4);
    EXPECT_GT(kinds[EUnlockType::Equip], Locked / 4);
    const int unlockedEquip = Record().unlockEquipList.back();
    EXPECT_FALSE(equips.IsEquipLock(unlockedEquip));
    // A newly unlocked piece is added at the end of its rarity's full list at once, while the list
    // that drops are taken from stays as it was.
    EXPECT_EQ(equips.RareEquipDict.at(3).back(), unlockedEquip);
    EXPECT_EQ(std::count(equips.DropEquipDict.at(3).begin(), equips.DropEquipDict.at(3).end(), unlockedEquip), 0)
        << "it drops from the next run on";

    // With one kind left locked, that kind is always the prize; with none, nothing happens.
    announced.clear();
    // Keeps the pieces still locked, so that they can be put back for the opposite case, where no
    // card is left.
    const std::vector<int> equipLeft = equips.LockEquip;
    equips.LockEquip.clear();
    // Five unlocks without frames in between, so this also checks that announcements made close
    // together all get shown.
    for (int i = 0; i < 5; ++i) Player().CheckUnlock();
    Settle();
    ASSERT_EQ(announced.size(), 5u);
    for (const auto& [kind, id] : announced) EXPECT_EQ(kind, EUnlockType::Card);
    announced.clear();
    cards.LockCardList.clear();
    equips.LockEquip = equipLeft;
    Player().CheckUnlock();
    Settle();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced.front().first, EUnlockType::Equip);
    announced.clear();
    equips.LockEquip.clear();
    Player().CheckUnlock();
    Settle();
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace game
