// The enemy's mind: loading its table by address and difficulty, the preview by group type, the
// enemy's turn, the executor cache, and what happens with no group or a table that goes.

#include "battle/ai/AIFixture.h"

#include "shell/save/GameData.h"

namespace game::testing {
namespace {

using Json = nlohmann::json;

// Tests bring a table to the shared manager in two ways. Load goes through the asset loader and
// needs frames to pass, while OnAILoad takes a ready AIData and has the first group and its
// preview in place when it returns. Either way CurIntention holds the group, CurValue the number
// shown, and intentChanges counts the announcements. Run then drives the enemy's turn to its end.
class AIManagerTest : public AITest {
protected:
    static constexpr int Enemy7 = 7;
    // Tables are stored under their .json names, while the manager speaks of .asset addresses;
    // AIFile turns the one into the other.
    const std::string plainFile = "Assets/GameData/AIData/AIData_7.json";
    const std::string hardFile = "Assets/GameData/AIData/AIData_7_1.json";

    // LoadAI takes the difficulty from this record when it picks the address, so set it before
    // calling Load.
    void SetHardLevel(int level) { GameDataManager::Instance().Record("test")->hardlevel = level; }

    /// Loads enemy 7's table; how often the callback ran once the load has settled.
    int Load() {
        int calls = 0;
        // The callback writes to a local, so the load has to settle within the frames run below.
        AI().LoadAI(Enemy7, [&calls] { ++calls; });
        EXPECT_EQ(calls, 0) << "a load never completes in the frame it was asked for";
        engine->RunFrames(3);
        return calls;
    }
    // A dash stands for no group, so a failed comparison prints a readable value where a null
    // pointer would have been followed.
    std::string Current() const { return AIManager::Instance().CurIntention ? AIManager::Instance().CurIntention->IntentionName : "-"; }
};

TEST_F(AIManagerTest, TheTableOfTheEnemyArrivesOnALaterFrameAndItsFirstGroupIsPreviewed) {
    // Two groups in one step, so that seeing "Bite" proves the load starts at the first of them.
    PutTable(plainFile, OneGroupSteps("Line", {AttackGroup("Bite", 5), AttackGroup("Maul", 9)}));
    SetHardLevel(3);
    intentChanges = 0;
    EXPECT_EQ(Load(), 1);
    ASSERT_TRUE(AI().EnemyAI.has_value());
    EXPECT_EQ(Current(), "Bite");
    // The preview adds the enemy's attack to the table's value: with an attack of 4, a Bite of 5
    // shows 9.
    EXPECT_EQ(AI().CurValue, 5 + Foe().Attack());
    EXPECT_EQ(intentChanges, 1);
    EXPECT_EQ(AI().LoadedAddress(), "Assets/GameData/AIData/AIData_7.asset");
}

TEST_F(AIManagerTest, DifficultyTenAloneLoadsTheHarderTable) {
    EXPECT_EQ(AIManager::AIAddress(7, 10), "Assets/GameData/AIData/AIData_7_1.asset");
    EXPECT_EQ(AIManager::AIFile(AIManager::AIAddress(7, 10)), hardFile);
    PutTable(plainFile, OneGroupSteps("Line", {AttackGroup("Plain", 1)}));
    PutTable(hardFile, OneGroupSteps("Line", {AttackGroup("Hard", 1)}));
    // 9 and 11 sit on both sides of 10, so a comparison with "at least" or "at most" would fail
    // here as well as a wrong number.
    for (const auto& [level, expected] : std::vector<std::pair<int, std::string>>{{10, "Hard"}, {9, "Plain"}, {11, "Plain"}, {1, "Plain"}}) {
        SetHardLevel(level);
        EXPECT_EQ(Load(), 1) << level;
        EXPECT_EQ(Current(), expected) << "difficulty " << level;
    }
}

TEST_F(AIManagerTest, AMissingOrRefusedTableNeverCallsBackAndSaysWhy) {
    SetHardLevel(1);
    // Empties the log first, so what is taken after the load was written by that load.
    TakeErrors();
    EXPECT_EQ(Load(), 0);
    std::vector<std::string> errors = TakeErrors();
    ASSERT_FALSE(errors.empty());
    // Just the last message is compared, since others may have been logged before it on the way.
    EXPECT_EQ(errors.back(), "AIData_7: the enemy's table did not load; the battle does not begin");

    Json table = OneGroupSteps("Line", {AttackGroup("Bite", 5)});
    // The table stays well-formed JSON, but Attack loses the one number it needs. The refusal
    // therefore comes from checking the content, and it names the path to the faulty field, then
    // the number of faults, then the consequence.
    table["StepList"][0]["IntentionGroupList"][0]["IntentionList"][0]["IntParam"] = Json::array();
    PutTable(plainFile, table);
    EXPECT_EQ(Load(), 0);
    errors = TakeErrors();
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "AIData_7: StepList[0].IntentionGroupList[0].IntentionList[0].IntParam: Attack needs 1 value",
                          "AIData_7: refused with 1 fault",
                          "AIData_7: the enemy's table was refused; the battle does not begin"}));
    EXPECT_FALSE(AI().EnemyAI.has_value());
    EXPECT_EQ(AI().CurIntention, nullptr);
}

TEST_F(AIManagerTest, ALoadOvertakenByANewerOneIsDropped) {
    SetHardLevel(1);
    PutTable(plainFile, OneGroupSteps("Line", {AttackGroup("Seven", 1)}));
    PutTable("Assets/GameData/AIData/AIData_8.json", OneGroupSteps("Line", {AttackGroup("Eight", 1)}));
    // Four frames of delay turn the order of arrival around: enemy 7 is asked for first but would
    // be delivered after enemy 8.
    memory->SetLatencyFrames(plainFile, 4);  // the older load would arrive last
    int sevens = 0, eights = 0;
    AI().LoadAI(Enemy7, [&] { ++sevens; });
    engine->Step();
    AI().LoadAI(8, [&] { ++eights; });
    // Eight frames outlast the delay of four, so the older load has had its chance to arrive; with
    // fewer, the zero below would prove nothing.
    engine->RunFrames(8);
    EXPECT_EQ(sevens, 0);
    EXPECT_EQ(eights, 1);
    EXPECT_EQ(Current(), "Eight");
}

TEST_F(AIManagerTest, WithoutAGroupThePreviewIsZeroAndStillAnnouncedAndTheTurnDoesNothing) {
    // A leftover 7 is planted, so the zero below shows that the preview writes the number and does
    // not merely leave it alone.
    AI().CurValue = 7;
    intentChanges = 0;
    AI().PreExcuteIntention();
    EXPECT_EQ(AI().CurValue, 0);
    EXPECT_EQ(intentChanges, 1);

    TakeErrors();
    // A turn without a table still runs to its end: it logs one error and leaves the hero's health
    // as it was.
    Run(AI().ExcuteAI());
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"no AI"});
    EXPECT_EQ(Hero().Hp(), HeroHp);
}

TEST_F(AIManagerTest, TheCurrentGroupGoesWithItsTable) {
    SetHardLevel(1);
    PutTable(plainFile, OneGroupSteps("Line", {AttackGroup("Bite", 5)}));
    ASSERT_EQ(Load(), 1);
    ASSERT_NE(AI().CurIntention, nullptr);
    // The group belongs to the table, so it must not outlive it. Releasing clears both, and the
    // file leaves the loader's cache too.
    AI().ReleaseAI();
    EXPECT_EQ(AI().CurIntention, nullptr);
    EXPECT_FALSE(AI().EnemyAI.has_value());
    EXPECT_FALSE(eng::AssetLoader::Instance().IsCached(plainFile));

    ASSERT_EQ(Load(), 1);
    // A null callback is allowed; the table still arrives and its first group is still previewed.
    AI().LoadAI(Enemy7, nullptr);
    EXPECT_EQ(AI().CurIntention, nullptr) << "a new load releases the old table at once";
    engine->RunFrames(3);
    EXPECT_EQ(Current(), "Bite");
}

TEST_F(AIManagerTest, TheEnemysTurnCarriesOutItsGroupInOrderThenChoosesTheNext) {
    Json table = OneGroupSteps("Line", {AttackGroup("Bite", 5), AttackGroup("Maul", 9)});
    // This refers into the JSON, so the second intention has to be added before the table is
    // dumped and parsed.
    auto& bite = table["StepList"][0]["IntentionGroupList"][0]["IntentionList"];
    bite.push_back({{"IntentionType", "AddBuff"}, {"TargetType", "Player"}, {"StringParam", {"Weak"}}, {"IntParam", {2}}});
    std::optional<AIData> data = AIData::Parse(table.dump(), "AIData_7");
    ASSERT_TRUE(data);
    // Passing the parsed table straight in skips the asset loader, so the group is current without
    // running a frame.
    AI().OnAILoad(std::move(*data));
    ASSERT_EQ(Current(), "Bite");
    Run(AI().ExcuteAI());
    // The blow takes 5 plus the enemy's attack, the Weak buff follows from the same group, and by
    // the end of the turn the next group is already chosen.
    EXPECT_EQ(Hero().Hp(), HeroHp - 5 - Foe().Attack());
    BuffBase* weak = player->Buff()->FindBuff("Weak");
    ASSERT_NE(weak, nullptr);
    EXPECT_EQ(weak->StackCount(), 2);
    EXPECT_EQ(Current(), "Maul");

    // A Line table at its last step keeps choosing from it, whether carried out or skipped.
    AI().NextAI();
    EXPECT_EQ(Current(), "Maul");
    Run(AI().ExcuteAI());
    EXPECT_EQ(Current(), "Maul");
}

TEST_F(AIManagerTest, TheRestOfAGroupStopsWhenASideDies) {
    int deaths = 0;
    struct Counter {
        int* count;
        void On(const EventArg&) { ++*count; }
    } counter{&deaths};
    // The binding keeps the address of a local, so it has to be undone before the test returns.
    EventManager::Instance().Binding(EventName::OnDie, &counter, &Counter::On);
    // At 30 the enemy is below full health, so a drain by Erosion or an exchange by Sunder would
    // show in the number.
    Foe().SetHp(30);
    AIData data;
    // The first blow alone takes the hero's whole health. The two intentions after it are there to
    // be skipped.
    data.StepList.push_back({false, "", "", {{1, "Finish", EIntentionGroupType::Attack,
                                              {Action("Attack", {HeroHp}), Action("Erosion", {5}), Action("Sunder")}}}, {}});
    AI().OnAILoad(std::move(data));
    Run(AI().ExcuteAI());
    EXPECT_TRUE(player->IsDeath());
    EXPECT_EQ(Foe().Hp(), 30) << "neither drained nor exchanged";
    EXPECT_EQ(deaths, 1);
    EventManager::Instance().Unbinding(EventName::OnDie, &counter, &Counter::On);

    // The hero is brought back by hand, both health and death flag, so that the cleared battle
    // flag is the one thing left to stop the group.
    battleEnable = false;
    Hero().SetHp(HeroHp);
    player->Data()->IsDeath = false;
    Run(AI().ExcuteAI());
    EXPECT_EQ(Hero().Hp(), HeroHp) << "nothing acts outside a running battle";
}

TEST_F(AIManagerTest, ThePreviewNumberFollowsTheGroupType) {
    using G = EIntentionGroupType;
    // One group of a given type, and the number the manager should show for it.
    struct Case {
        G type;
        std::vector<AIIntention> intentions;
        int expected;
    };
    const int attack = Foe().Attack();
    // This and the pollution below preview no number, so they stand for intentions that add
    // nothing to a sum.
    const AIIntention addBuff{EIntentionType::AddBuff, ECharactorType::Enemy, "", {"ExtraHarm"}, {2}};
    const AIIntention pollute{EIntentionType::Pollute, ECharactorType::None, "", {}, {int(EBlockType::Burn), 2}};
    // The group type picks which number is shown, and that number is summed over the intentions.
    // With an attack of 4, blows of 5 and 1 show 9 + 5 = 14, as each adds the attack again. A
    // percentage blow counts too, although its damage is kept apart from ordinary damage.
    // ShieldBuff, Buff and Debuff groups show 0 even when they hold an attack.
    const std::vector<Case> cases = {
        {G::Attack, {Action("Attack", {5})}, 5 + attack},
        {G::Attack, {Action("Attack", {5}), Action("Attack", {1})}, 5 + attack + 1 + attack},
        {G::Attack, {Action("PercentHpAttack", {10})}, HeroHp / 10},
        {G::AttackShield, {Action("AttackShield", {5, 8})}, 5 + attack},
        {G::AttackDebuff, {Grid({"Attack"}, {3})}, attack},
        {G::Shield, {Grid({"Shield"}, {3})}, 3},
        {G::Power, {Grid({"Power"}, {2})}, 2},
        {G::Cure, {Action("CureHalf")}, EnemyHp / 2},
        {G::Poison, {Grid({"Poison"}, {4})}, 4},
        {G::Sacrifice, {Grid({"Sacrifice"}, {2})}, 2},
        {G::ShieldBuff, {Action("Attack", {5})}, 0},
        {G::Buff, {addBuff}, 0},
        {G::Debuff, {pollute, Action("Attack", {5})}, 0},
        {G::Attack, {addBuff, pollute}, 0},
    };
    for (const Case& c : cases) {
        AIData data;
        data.StepList.push_back({false, "", "", {{1, "G", c.type, c.intentions}}, {}});
        // Each table replaces the one before, so CurValue must come from this case alone and carry
        // nothing over.
        AI().OnAILoad(std::move(data));
        EXPECT_EQ(AI().CurValue, c.expected) << "group type " << int(c.type) << " with " << c.intentions.size() << " intentions";
    }
    EXPECT_EQ(DamageSystem::Instance().UsingCount(), 0u) << "every preview record went back to the pool";
}

TEST_F(AIManagerTest, APreviewAskedForDuringAPreviewIsMadeAfterItAndCountsOnce) {
    Give(*enemy, "Probe", 1);
    int asked = 0;
    // The probe asks for a new preview while one is being worked out. The limit of 10 ends the
    // requests even if the manager answered each one at once, so a broken guard fails the check
    // below and does not hang the run.
    ProbeBuff::OnPass = [&asked](ProbeBuff&, char pass, DamageInfo& record) {
        if (pass == 'S' && record.PreDamage && ++asked < 10) BattleHooks::Instance().RefreshIntention();
    };
    AIData data;
    data.StepList.push_back({false, "", "", {{1, "G", EIntentionGroupType::Attack, {Action("Attack", {5})}}}, {}});
    intentChanges = 0;
    AI().OnAILoad(std::move(data));
    // One blow's worth: a repeated preview replaces the number and does not add to it.
    EXPECT_EQ(AI().CurValue, 5 + Foe().Attack());
    EXPECT_EQ(intentChanges, 1);
    EXPECT_LE(asked, 3) << "a buff that always asks again does not loop";
}

TEST_F(AIManagerTest, ExecutorsAreMadeOncePerTypeAndName) {
    IIntention* unnamed = AI().CollectIntention(EIntentionType::Grid, "");
    EXPECT_NE(unnamed, nullptr);
    // The empty name and "1" share one cache entry, whichever is asked for first, so both lead to
    // the same object.
    EXPECT_EQ(AI().CollectIntention(EIntentionType::Grid, "1"), unnamed) << "an empty name is cached under \"1\"";
    EXPECT_EQ(AI().CollectIntention(EIntentionType::Grid, ""), unnamed);
    IIntention* attack = AI().CollectIntention(EIntentionType::Action, "Attack");
    EXPECT_NE(attack, nullptr);
    // The type is part of the key, so the same name under another type gives a different executor.
    EXPECT_NE(AI().CollectIntention(EIntentionType::Grid, "Attack"), attack);
    TakeErrors();
    EXPECT_EQ(AI().CollectIntention(EIntentionType::Action, "Smash"), nullptr);
    EXPECT_EQ(AI().CollectIntention(EIntentionType::None, ""), nullptr);
    // Each of the two failed lookups logs one error and returns null.
    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_EQ(AIManager::Registry().Count(), 21u);
}

TEST_F(AIManagerTest, TheRulesRefreshThePreviewThroughTheirHook) {
    AIData data;
    data.StepList.push_back({false, "", "", {{1, "G", EIntentionGroupType::Attack, {Action("PawPaw")}}}, {}});
    AI().OnAILoad(std::move(data));
    EXPECT_EQ(AI().CurValue, 0);
    // PawPaw previews the lost health, which was 0 at full health. Six points lost must show as 6,
    // so the hook has to work the number out again.
    Foe().SetHp(EnemyHp - 6);
    BattleHooks::Instance().RefreshIntention();
    EXPECT_EQ(AI().CurValue, 6);
}

}  // namespace
}  // namespace game::testing
