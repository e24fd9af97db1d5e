// The 21 executors: what each previews and what each carries out, the enemy against the hero.

#include "battle/ai/AIFixture.h"

namespace game::testing {
namespace {

// Each executor is tried in two ways: Preview asks for its numbers without acting, and Excute
// carries it out on the same two sides. Tests compare the two, then look at health, shields and
// buffs. The fixture also ends the battle on a death, because an intention of several hits looks
// at that flag between them.
class IntentionTest : public AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        EventManager::Instance().Binding(EventName::OnDie, this, &IntentionTest::StopOnDeath);
    }

    /// The preview's numbers: damage, damage past the shield, shield, cure. The record goes back.
    std::array<int, 4> Preview(const AIIntention& intention) {
        // The record comes from a pool and is the caller's to give back, so each path that
        // receives one must release it.
        DamageInfo* record = Executor(intention).PreExcute(*enemy, *player, intention);
        // -1 marks an executor that makes no record. 0 would not do, since PawPaw at full health
        // makes a real record with 0 damage.
        if (!record) return {-1, -1, -1, -1};
        EXPECT_TRUE(record->SSBuffs.empty() && record->STBuffs.empty()) << "a preview gives no buffs";
        // The numbers are copied out before the release, because the record may be reused
        // afterwards.
        const std::array<int, 4> numbers{record->EndDamage, record->HpDamage, record->Shield, record->Cure};
        record->Release();
        return numbers;
    }
    int Stacks(Charactor& holder, const std::string& stem) {
        // A buff that is not there counts as 0 stacks, so tests can compare numbers without
        // checking for null.
        BuffBase* buff = holder.Buff()->FindBuff(stem);
        return buff ? buff->StackCount() : 0;
    }
    /// Counts the records of a kind that reach the hero's buffs.
    void CountRecordsAtHero(EBuffTriggerType trigger) {
        Give(*player, "Probe", 1);
        ProbeBuff::OnPass = [this, trigger](ProbeBuff&, char pass, DamageInfo& record) {
            // Records made for a preview are left out, so a test may call Preview without
            // disturbing the count.
            if (pass == 'T' && !record.PreDamage && record.TriggerType == trigger) {
                ++counted;
                linkTypes.push_back(record.LinkBlockType);
            }
        };
    }
    // Runs on through a test; set it back to 0 before counting something new.
    int counted = 0;
    std::vector<EBlockType> linkTypes;

private:
    // The battle ends when a side dies, as the battle's own death handling does.
    void StopOnDeath(const EventArg&) { battleEnable = false; }
};

TEST_F(IntentionTest, BlowsPreviewWhatTheyDealAndDealIt) {
    // "before" prepares the battle, then the preview and the blow run on that same state, and the
    // last three numbers are what remains.
    struct Case {
        const char* what;
        AIIntention intention;
        std::function<void()> before;
        std::array<int, 4> preview;  // damage, damage past the shield, shield, cure
        int heroHp, foeHp, foeShield;
    };
    // Written out as 4 so that the literals below can be checked by hand: Attack with 5 deals 5 +
    // 4 = 9.
    const int attack = 4;  // the enemy's
    auto none = [] {};
    const std::vector<Case> cases = {
        {"Attack", Action("Attack", {5}), none, {9, 0, 0, 0}, HeroHp - 9, EnemyHp, 0},
        {"AttackShield shields only when carried out", Action("AttackShield", {5, 6}), none, {9, 0, 0, 0}, HeroHp - 9, EnemyHp, 6},
        {"AttackByShield", Action("AttackByShield"), [this] { Foe().SetShield(7); }, {7 + attack, 0, 0, 0},
         HeroHp - 11, EnemyHp, 7},
        {"PawPaw returns the lost health without attack", Action("PawPaw"), [this] { Foe().SetHp(40); },
         {10, 0, 0, 0}, HeroHp - 10, 40, 0},
        {"PawPaw at full health", Action("PawPaw"), none, {0, 0, 0, 0}, HeroHp, EnemyHp, 0},
        {"PercentHpAttack rounds up and passes the shield", Action("PercentHpAttack", {10}),
         [this] {
             // 10 percent of 55 is 5.5, which rounds up to 6 and leaves 49. The shield of 5 would
             // have held back most of it.
             Hero().SetMaxHp(55);
             Hero().SetHp(55);
             Hero().SetShield(5);
         },
         {0, 6, 0, 0}, 49, EnemyHp, 0},
        {"Copy without its buff", Action("Copy"), none, {0, 0, 0, 0}, HeroHp, EnemyHp, 0},
        {"Copy returns its counters", Action("Copy"),
         [this] {
             BuffBase* copy = Give(*enemy, "Copy", 1);
             // Counter 0 is returned as damage and counter 1 as shield. The enemy's attack is not
             // added, so 12 stays 12.
             copy->SetCollect(0, 12);
             copy->SetCollect(1, 3);
         },
         {12, 0, 3, 0}, HeroHp - 12, EnemyHp, 3},
        {"Lazy in the first turn", Action("Lazy", {5}), none, {5 + attack, 0, 0, 0}, HeroHp - 9, EnemyHp, 0},
        {"Lazy grows by ten a turn", Action("Lazy", {5}), [this] { turnCount = 3; }, {25 + attack, 0, 0, 0},
         HeroHp - 29, EnemyHp, 0},
        {"Lazy less what was destroyed against it", Action("Lazy", {5}),
         [this] { Give(*enemy, "DestroyCount", 1)->SetCollect(0, 3); }, {2 + attack, 0, 0, 0}, HeroHp - 6,
         EnemyHp, 0},
        {"Lazy heals when more was destroyed", Action("Lazy", {5}),
         [this] {
             // 5 - 12 is -7, so the blow turns into a cure of 7 and the attack is not added: the
             // enemy goes from 30 to 37 and the hero is unhurt.
             Foe().SetHp(30);
             Give(*enemy, "DestroyCount", 1)->SetCollect(0, 12);
         },
         {0, 0, 0, 7}, HeroHp, 37, 0},
        {"CureHalf rounds down", Action("CureHalf"), [this] { Foe().SetHp(7); }, {0, 0, 0, 3}, HeroHp, 10, 0},
    };
    for (const Case& c : cases) {
        c.before();
        // The preview runs first, on the state the blow will meet. If it changed anything, the
        // health and shields checked afterwards would be off.
        EXPECT_EQ(Preview(c.intention), c.preview) << c.what;
        Excute(c.intention);
        EXPECT_EQ(Hero().Hp(), c.heroHp) << c.what;
        EXPECT_EQ(Foe().Hp(), c.foeHp) << c.what;
        EXPECT_EQ(Foe().Shield(), c.foeShield) << c.what;
        // Each case in a fresh battle.
        TearDown();
        // The loop ends with a battle set up, which the test framework then tears down after the
        // body as usual.
        SetUp();
    }
}

TEST_F(IntentionTest, PercentHpAttackLeavesTheShieldWhole) {
    Hero().SetMaxHp(55);
    Hero().SetHp(55);
    // The table of cases looks at the enemy's shield alone, so the hero's shield is checked here.
    Hero().SetShield(5);
    Excute(Action("PercentHpAttack", {10}));
    EXPECT_EQ(Hero().Hp(), 49);
    EXPECT_EQ(Hero().Shield(), 5);
}

TEST_F(IntentionTest, MoneyAttackTakesTheGoldOnlyFromAPlayerWhoHasAll) {
    // Exactly the price of 10 is enough, and all of it is taken.
    Hero().SetGold(10);
    EXPECT_EQ(Preview(Action("MoneyAttack", {5, 10}))[0], 9);
    EXPECT_EQ(Hero().Gold(), 10) << "the preview takes nothing";
    Excute(Action("MoneyAttack", {5, 10}));
    EXPECT_EQ(Hero().Gold(), 0);
    EXPECT_EQ(Stacks(*enemy, "TempAttack"), 0);
    EXPECT_EQ(Hero().Hp(), HeroHp - 9);

    // One short of the price: no gold is taken, and the enemy gains a stack of TempAttack instead,
    // which lifts its attack from 4 to 5.
    Hero().SetGold(9);
    Excute(Action("MoneyAttack", {5, 10}));
    EXPECT_EQ(Hero().Gold(), 9);
    EXPECT_EQ(Stacks(*enemy, "TempAttack"), 1);
    EXPECT_EQ(Foe().Attack(), 5);
}

TEST_F(IntentionTest, NineExecutorsShowNoNumber) {
    // Numbers, a buff and a target are all supplied, so the missing preview is not a result of
    // missing parameters.
    for (const char* stem : {"AddBuff", "ShieldBuff", "DoublePoison", "Erosion", "Sunder", "Pollute", "PollutePrepareCard",
                             "PolluteDropCard", "PollutePickCard"})
        EXPECT_EQ(Preview(Action(stem, {1, 1}, {"Weak"}, ECharactorType::Player))[0], -1) << stem;
    EXPECT_EQ(DamageSystem::Instance().UsingCount(), 0u);
}

TEST_F(IntentionTest, BuffGivingIntentionsGiveToTheSideTheyTarget) {
    EXPECT_EQ(Preview(Action("AttackBuff", {5, 2}, {"Weak"}, ECharactorType::Player))[0], 9) << "the blow without its buffs";
    Excute(Action("AttackBuff", {5, 2}, {"Weak"}, ECharactorType::Player));
    EXPECT_EQ(Stacks(*player, "Weak"), 2);
    Excute(Action("AttackBuff", {5, 3}, {"ExtraHarm"}, ECharactorType::Enemy));
    EXPECT_EQ(Stacks(*enemy, "ExtraHarm"), 3);
    // No target is named here, so the blow lands but the buff goes to neither side.
    Excute(Action("AttackBuff", {5, 3}, {"Fragile"}));
    EXPECT_EQ(Stacks(*player, "Fragile") + Stacks(*enemy, "Fragile"), 0) << "no target, no buff";
    // ExtraHarm is given after its own blow, so it strengthens the next one. The blows deal 9, 9
    // and 5 + 4 + 3 = 12.
    EXPECT_EQ(Hero().Hp(), HeroHp - 9 - 9 - (9 + 3)) << "the third blow has the strength of the second";

    EXPECT_EQ(Preview(Action("ShieldBuff", {6, 2}, {"ShieldBonus"}, ECharactorType::Enemy))[0], -1) << "no preview";
    Excute(Action("ShieldBuff", {6, 2}, {"ShieldBonus"}, ECharactorType::Enemy));
    EXPECT_EQ(Foe().Shield(), 6);
    EXPECT_EQ(Stacks(*enemy, "ShieldBonus"), 2);

    sounds.clear();
    // Stems and stack counts are matched by position. With one number for two stems, Iron gets the
    // 2 and Thorns has none.
    const AIIntention selfBuffs{EIntentionType::AddBuff, ECharactorType::Enemy, "", {"Iron", "Thorns"}, {2}};
    EXPECT_EQ(Preview(selfBuffs)[0], -1);
    Excute(selfBuffs);
    EXPECT_EQ(Stacks(*enemy, "Iron"), 2);
    EXPECT_EQ(Stacks(*enemy, "Thorns"), 1) << "a missing stack count is 1";
    const AIIntention curse{EIntentionType::AddBuff, ECharactorType::Player, "", {"Bleed"}, {4}};
    Excute(curse);
    EXPECT_EQ(Stacks(*player, "Bleed"), 4);
    // One sound for each intention, not for each buff: two buffs on the enemy itself give a single
    // "EnemyBuff".
    EXPECT_EQ(sounds, (std::vector<std::string>{"EnemyBuff", "Debuff"}));
}

TEST_F(IntentionTest, DirectChangesOfAttributesAndBuffs) {
    Give(*player, "Poison", 3);
    sounds.clear();
    Excute(Action("DoublePoison"));
    EXPECT_EQ(Stacks(*player, "Poison"), 6);
    player->Buff()->DeleteBuff("Poison");
    Excute(Action("DoublePoison"));
    EXPECT_EQ(Stacks(*player, "Poison"), 0);
    EXPECT_EQ(sounds, (std::vector<std::string>{"Poison", "Poison"})) << "heard even when there is nothing to double";

    Hero().SetShield(10);
    Foe().SetHp(40);
    // Erosion goes past the shield: the hero loses 6 health and keeps a shield of 10, while the
    // enemy rises from 40 to 46.
    Excute(Action("Erosion", {6}));
    EXPECT_EQ(Hero().Hp(), HeroHp - 6);
    EXPECT_EQ(Hero().Shield(), 10);
    EXPECT_EQ(Foe().Hp(), 46);

    // Equal health: nothing changes hands; a lower shield still trades.
    Foe().SetHp(Hero().Hp() - 30);
    Hero().SetHp(Foe().Hp());
    // Health and shield are judged separately. Health is equal here, yet the enemy's shield of 2
    // is below the hero's 10, so the shields change places.
    Foe().SetShield(2);
    Excute(Action("Sunder"));
    EXPECT_EQ(Hero().Hp(), Foe().Hp());
    EXPECT_EQ(Foe().Shield(), 10);
    EXPECT_EQ(Hero().Shield(), 2);

    // Now the enemy has less health, 20 against 45, and the two values are exchanged outright.
    Foe().SetHp(20);
    Hero().SetHp(45);
    Excute(Action("Sunder"));
    EXPECT_EQ(Foe().Hp(), 45);
    EXPECT_EQ(Hero().Hp(), 20);

    for (const char* name : {"DoublePoison", "Erosion", "Sunder"}) EXPECT_EQ(Preview(Action(name, {3}))[0], -1) << name;
}

TEST_F(IntentionTest, GridAttacksOneBlockAtATimeUntilTheBattleEnds) {
    CountRecordsAtHero(EBuffTriggerType::OnLink);
    // The preview shows a single hit of 4, although carrying out three of them costs the hero 12.
    EXPECT_EQ(Preview(Grid({"Attack"}, {3}))[0], 4) << "the value of one hit";
    Excute(Grid({"Attack"}, {3}));
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(Hero().Hp(), HeroHp - 12);

    counted = 0;
    Excute(Grid({"Attack"}, {0}));
    EXPECT_EQ(counted, 0);

    // Three health is less than one hit of 4. The first hit kills, the death handler clears the
    // battle flag, and the other two hits are not made.
    Hero().SetHp(3);
    Excute(Grid({"Attack"}, {3}));
    EXPECT_EQ(counted, 1) << "the player died in the first hit";
    EXPECT_TRUE(player->IsDeath());
}

TEST_F(IntentionTest, GridOfAnotherKindIsOneLinkOfTheWholeCount) {
    CountRecordsAtHero(EBuffTriggerType::OnLink);
    Excute(Grid({"Shield"}, {3}));
    // A kind that names no block type still makes one link, with the type None.
    Excute(Grid({"Banana"}, {2}));
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(linkTypes, (std::vector<EBlockType>{EBlockType::Shield, EBlockType::None}));
    EXPECT_EQ(Foe().Shield(), 3);
    // Several kinds gather in one record, each with its count by position: one hit of 4 for
    // Attack, and 2 for Shield.
    const std::array<int, 4> both = Preview(Grid({"Attack", "Shield"}, {3, 2}));
    EXPECT_EQ(both[0], 4);
    EXPECT_EQ(both[2], 2);
}

TEST_F(IntentionTest, DementorDevoursAllButDirtAndTheBoardRefills) {
    // The five A cells are the Attack blocks counted after the preview, and the four W cells,
    // spread over two rows, are the Wound blocks that must stay.
    MakeBoard({"AAAAAH",
               "WWWPPP",
               "SSOXCE",
               "PPPPPP",
               "EEEEEE",
               "PPPPPW"});
    const std::array<int, 4> preview = Preview(Action("Dementor"));
    EXPECT_EQ(preview[0], 25);
    EXPECT_EQ(preview[2], 2);
    EXPECT_EQ(preview[3], 1);
    EXPECT_EQ(CountOnBoard(EBlockType::Attack), 5) << "a preview deletes nothing";
    Excute(Action("Dementor"));
    // Gives the blocks time to fall and the gaps time to fill; the checks on moving blocks and on
    // a full board need a settled board.
    engine->RunFrames(30);
    EXPECT_EQ(Hero().Hp(), HeroHp - 25);
    EXPECT_EQ(Stacks(*player, "Poison"), 1);
    EXPECT_EQ(Stacks(*player, "Bleed"), 1);
    EXPECT_EQ(Foe().Shield(), 2);
    EXPECT_EQ(CountOnBoard(EBlockType::Wound), 4) << "dirt stays";
    // This holds as long as the refill brings in neither of these two kinds.
    EXPECT_EQ(CountOnBoard(EBlockType::Attack) + CountOnBoard(EBlockType::HurtBomb), 0);
    EXPECT_EQ(board->MovingBlockCount(), 0);
    int filled = 0;
    // Adds up the board's own count by type, so it also fails if those counts drift away from the
    // number of cells.
    for (const auto& [type, count] : board->GridBlockTypeDict) filled += count;
    EXPECT_EQ(filled, LinkGame::CellCount);
}

TEST_F(IntentionTest, PolluteTurnsBlocksIntoDirt) {
    MakeBoard({"AAAAAA", "SSSSSS", "PPPPPP", "EEEEEE", "AAAAAA", "SSSSSS"});
    sounds.clear();
    // The numbers are the block type and then how many blocks to turn.
    const AIIntention pollute{EIntentionType::Pollute, ECharactorType::None, "", {}, {int(EBlockType::Burn), 3}};
    Excute(pollute);
    EXPECT_EQ(CountOnBoard(EBlockType::Burn), 3);
    EXPECT_EQ(sounds, std::vector<std::string>{"Debuff"});
}

TEST_F(IntentionTest, EveryExecutorSurvivesShortParameters) {
    MakeBoard({"AAAAAA", "SSSSSS", "PPPPPP", "EEEEEE", "AAAAAA", "SSSSSS"});
    std::vector<std::string> stems;
    // The names come from the registry, so a new executor is tried here without being listed; the
    // expected number has to be raised with it.
    AIManager::Registry().ForEachName([&](const std::string& name) { stems.push_back(name); });
    ASSERT_EQ(stems.size(), 21u);
    for (const std::string& stem : stems) {
        // Each executor meets two shortages: a name without any numbers here, and no parameters at
        // all in the last call of the loop.
        const AIIntention bare = Action(stem, {}, {"Attack"});
        DamageInfo* record = Executor(bare).PreExcute(*enemy, *player, bare);
        // Some executors make no preview record, so null is an ordinary answer.
        if (record) record->Release();
        Excute(bare);
        Excute(Action(stem));
    }
    EXPECT_FALSE(player->IsDeath());
    EXPECT_EQ(DamageSystem::Instance().UsingCount(), 0u);
}

}  // namespace
}  // namespace game::testing
