// The counting effects of equipment: run counters that the save record carries across a quit run,
// battle counters, runs of links, gold that heals, gold for repeats and long links, a draw a
// battle and health for a win.

#include "battle/BattleFixture.h"

#include <map>

namespace game::testing {
namespace {

// Counters are tested against an in-memory save: the hooks write to and read from the saved map,
// keyed by the row ids below. For the run counters, the stacks given to a buff are the number it
// has to reach before it pays.
class EquipmentCounterBuffTest : public BattleTest {
protected:
    std::vector<Row> FamilyRows() const override {
        using T = EBuffTriggerType;
        using S = EBuffStackType;
        constexpr int Run = BuffConfig::OutlivesBattleCD;
        const EBuffType Equip = EBuffType::Equip;
        return {
            {801, "BloodyIdol", 1, T::OnBattle, S::Disable, Run, {}, 0, {}, Equip},
            {802, "Censer", 1, T::OnBattle, S::Disable, Run, {}, 0, {}, Equip},
            {803, "ChainMail", 1, T::OnLink, S::Disable, Run, {4}, 0, {}, Equip},
            {804, "Collector", 1, T::OnBattle, S::Disable, Run, {}, 0, {}, Equip},
            {805, "Inkwell", 1, T::OnBattle, S::Disable, Run, {}, 0, {}, Equip},
            {806, "Kunai", 1, T::OnLink, S::Disable, Run, {}, 0, {}, Equip},
            {807, "LetterOpener", 1, T::OnLink, S::Disable, Run, {5}, 0, {}, Equip},
            {808, "Marbles", 1, T::OnBattle, S::Disable, Run, {}, 0, {}, Equip},
            {809, "PrepareBag", 1, T::OnTurnStart, S::Disable, Run, {}, 0, {}, Equip},
            {810, "RepeatReward", 1, T::OnLink, S::Disable, Run, {}, 0, {}, Equip},
            {811, "Shuriken", 1, T::OnLink, S::Disable, Run, {}, 0, {}, Equip},
            {812, "Steal", 1, T::OnLink, S::Disable, Run, {5}, 0, {}, Equip},
            {813, "SunFlower", 1, T::OnTurnStart, S::Disable, Run, {}, 0, {}, Equip},
            {814, "Vitriol", 1, T::OnBattle, S::Disable, Run, {}, 0, {}, Equip},
            {815, "WinMaxHp", 1, T::OnBattleEnd, S::Disable, Run, {3}, 0, {}, Equip},
        };
    }
    void SetUp() override {
        BattleTest::SetUp();
        BattleHooks& hooks = BattleHooks::Instance();
        hooks.SaveBuffCollect = [this](int id, int value) { saved[id] = value; };
        // An id that was never written gives nullopt, which differs from a stored 0.
        hooks.LoadBuffCollect = [this](int id) -> std::optional<int> {
            auto found = saved.find(id);
            return found == saved.end() ? std::nullopt : std::optional<int>(found->second);
        };
    }

public:
    void HeroLinks(const std::vector<std::pair<EBlockType, int>>& blocks) {
        DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
        // The first entry sets the link's type, so the list must not be empty.
        record.LinkBlockType = blocks.front().first;
        for (auto [type, count] : blocks) {
            record.AddDestroyBlock(type, count);
            record.LinkCount += count;
        }
        Resolve(record);
    }
    void HeroLinks(EBlockType type, int count) { HeroLinks({{type, count}}); }
    void HeroRecord(EBuffTriggerType trigger) { Resolve(Record(*player, *enemy, trigger)); }
    // at() throws when a buff keeps no counter, so a wrong stem fails the test instead of reading
    // past the end.
    int Counter(BuffBase* buff) { return buff->CollectCount().at(0); }
    int Stacks(std::string_view stem) {
        BuffBase* buff = player->Buff()->FindBuff(stem);
        return buff ? buff->StackCount() : 0;
    }

    // SetUp does not clear this map, so its entries survive the TearDown and SetUp calls that
    // tests make by hand.
    std::map<int, int> saved;
};

TEST_F(EquipmentCounterBuffTest, RunCountersPayEverySoManyAndCarryTheRest) {
    BuffBase* collector = Give(*player, "Collector", 4);
    HeroLinks(EBlockType::Shield, 3);
    EXPECT_EQ(Counter(collector), 3);
    EXPECT_EQ(drawn, 0);
    // 3 + 6 = 9 holds two fours, so two cards are drawn and 1 is carried.
    HeroLinks(EBlockType::Shield, 6);
    EXPECT_EQ(drawn, 2) << "nine blocks, two draws";
    EXPECT_EQ(Counter(collector), 1);
    // Removed because it would go on counting the blocks of the links below and add its own draws
    // to those expected from Inkwell.
    player->Buff()->DeleteBuff(collector);

    // Resumed at 3 from the save, 4 attack and 6 shield blocks pay kind by kind.
    saved[814] = 3;
    BuffBase* vitriol = Give(*player, "Vitriol", 5);
    EXPECT_EQ(Counter(vitriol), 3);
    // 3 + 4 = 7 pays once and leaves 2; 2 + 6 = 8 pays once more and leaves 3. The payments arrive
    // as link energy.
    HeroLinks({{EBlockType::Attack, 4}, {EBlockType::Shield, 6}});
    EXPECT_EQ(linkEnergy, 2);
    EXPECT_EQ(Counter(vitriol), 3);

    BuffBase* inkwell = Give(*player, "Inkwell", 2);
    HeroLinks(EBlockType::Energy, 1);
    HeroLinks(EBlockType::Energy, 1);
    // drawn is never cleared in this test, so the 2 from Collector are still in it.
    EXPECT_EQ(drawn, 2 + 1);
    EXPECT_EQ(Counter(inkwell), 0);
}

TEST_F(EquipmentCounterBuffTest, TheSaveRecordCarriesRunCountersAcrossAQuit) {
    // Restored at 2 of 3: the next battle's first turn start brings the wraith form.
    saved[802] = 2;
    Give(*player, "Censer", 3);
    // This turn start is the third one counted, 2 + 1, so Censer pays at once.
    HeroRecord(EBuffTriggerType::OnTurnStart);
    EXPECT_EQ(Stacks("Ghost"), 1);

    BuffBase* inkwell = Give(*player, "Inkwell", 5);
    HeroLinks(EBlockType::Energy, 1);
    HeroLinks(EBlockType::Energy, 1);
    HeroRecord(EBuffTriggerType::OnBattleEnd);
    EXPECT_EQ(saved[805], 2) << "written back at the battle's end";
    // The old instance has to go first, so that the 2 read next can only have come from the save.
    player->Buff()->DeleteBuff(inkwell);
    EXPECT_EQ(Counter(Give(*player, "Inkwell", 5)), 2) << "and resumed by the next attach";

    // Cleared before the battle-end save: a continued run starts the next battle at 0 as an
    // unbroken one does.
    BuffBase* marbles = Give(*player, "Marbles", 10);
    // The four blocks come before the battle-start record so that there is something to clear.
    // Having seen 4 in the save, the later 0 proves it was overwritten and not just absent.
    HeroLinks(EBlockType::Energy, 4);
    HeroRecord(EBuffTriggerType::OnBattleStart);
    EXPECT_EQ(saved[808], 4);
    HeroRecord(EBuffTriggerType::OnBattleEnd);
    EXPECT_EQ(saved[808], 0);
    EXPECT_EQ(Counter(marbles), 0);
}

TEST_F(EquipmentCounterBuffTest, BattleCountersAndRunsOfLinks) {
    // Chain mail, 3 stacks and 4 a time: 5 blocks give 6 shield and carry 2; 1 more gives 4.
    BuffBase* mail = Give(*player, "ChainMail", 3);
    HeroLinks(EBlockType::Energy, 5);
    EXPECT_EQ(Hero().Shield(), 6);
    EXPECT_EQ(Counter(mail), 2);
    HeroLinks(EBlockType::Energy, 1);
    // The shield is a running total: the 6 from before plus 4. The carried 2 and the new block
    // make 3, which empties the counter.
    EXPECT_EQ(Hero().Shield(), 10);
    EXPECT_EQ(Counter(mail), 0);

    struct Case {
        const char* stem;
        std::vector<EBlockType> links;
        const char* gained;
        int amount;
    };
    using B = EBlockType;
    // The second row has three attack links in all, but the shield link breaks the run and only
    // two follow it, so nothing is gained. Links are counted here, not blocks: three links of 3
    // blocks give one bonus, not three.
    const std::vector<Case> runs = {
        {"Kunai", {B::Attack, B::Attack, B::Attack}, "ShieldBonus", 1},
        {"Kunai", {B::Attack, B::Shield, B::Attack, B::Attack}, "ShieldBonus", 0},
        {"Shuriken", {B::Attack, B::Attack, B::Attack}, "TempAttack", 1},
    };
    for (const Case& c : runs) {
        TearDown();
        SetUp();
        Give(*player, c.stem, 3);
        for (B link : c.links) HeroLinks(link, 3);
        EXPECT_EQ(Stacks(c.gained), c.amount) << c.stem << " over " << c.links.size() << " links";
    }

    TearDown();
    SetUp();
    Give(*player, "LetterOpener", 2);
    const int hp = Foe().Hp();
    HeroLinks(B::Shield, 3);
    HeroLinks(B::Shield, 3);
    // Shield blocks deal no damage of their own, so the whole loss of 5 is LetterOpener's strike.
    EXPECT_EQ(hp - Foe().Hp(), 5) << "the second shield link in a row strikes";

    BuffBase* flower = Give(*player, "SunFlower", 2);
    HeroRecord(EBuffTriggerType::OnTurnStart);
    HeroRecord(EBuffTriggerType::OnTurnStart);
    EXPECT_EQ(linkEnergy, 1);
    flower->ResetBattleStatus();
    EXPECT_EQ(Counter(flower), 0);
}

TEST_F(EquipmentCounterBuffTest, GoldDrawsAndHealth) {
    Give(*player, "Steal", 3);
    Give(*player, "RepeatReward", 2);
    const int gold = Hero().Gold();
    HeroLinks(EBlockType::Attack, 3);
    EXPECT_EQ(Hero().Gold(), gold) << "three blocks steal nothing, and a first link repeats nothing";
    HeroLinks(EBlockType::Attack, 4);
    // Steal needs more than its 3 stacks in one link and then pays 5. RepeatReward pays its 2
    // stacks because the previous link was also of attack blocks.
    EXPECT_EQ(Hero().Gold(), gold + 5 + 2) << "four blocks steal, and attack twice in a row pays";

    // Gold heals: 3, or 6 with quick mend; a loss heals nothing.
    Give(*player, "BloodyIdol", 3);
    Give(*player, "RapidHeal", 1);
    // Health is lowered first to leave room for the full 6, giving 50 + 6 = 56.
    Hero().SetHp(50);
    Hero().SetGold(Hero().Gold() + 1);
    EXPECT_EQ(Hero().Hp(), 56);
    Hero().SetGold(0);
    EXPECT_EQ(Hero().Hp(), 56);

    BuffBase* bag = Give(*player, "PrepareBag", 1);
    HeroRecord(EBuffTriggerType::OnTurnStart);
    HeroRecord(EBuffTriggerType::OnTurnStart);
    EXPECT_EQ(drawn, 1) << "one draw a battle";
    // Stands in for the start of a new battle: the bag may draw once more, and the total goes from
    // 1 to 2.
    bag->ResetBattleStatus();
    HeroRecord(EBuffTriggerType::OnTurnStart);
    EXPECT_EQ(drawn, 2);

    const int maxHp = Hero().MaxHp();
    // Both values are taken beforehand because the win must raise two places by the same 3: the
    // hero's maximum health and the run's own tally of it.
    const int gained = Run().GainMaxHp;
    Give(*player, "WinMaxHp", 1);
    HeroRecord(EBuffTriggerType::OnBattleEnd);
    EXPECT_EQ(Hero().MaxHp(), maxHp + 3);
    EXPECT_EQ(Run().GainMaxHp, gained + 3);
}

}  // namespace
}  // namespace game::testing
