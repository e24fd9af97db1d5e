// The AI table: its three walks, the weighted pick, and what reading a table accepts and refuses.

#include "battle/ai/AIFixture.h"

#include "engine/assets/AssetPaths.h"
#include "engine/core/Random.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/ConfigRows.h"

#include "support/ShippedTables.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace game::testing {
namespace {

using Json = nlohmann::json;

/// A table of one-group steps named by the letters; `notLoop` marks steps by their letter.
AIData Steps(EAIType type, const std::string& letters, const std::string& notLoop = "") {
    // The group has weight 1 and an empty intention list. That is enough here, because the walks
    // choose groups and never carry out an intention.
    AIData data;
    data.AIType = type;
    for (char letter : letters) {
        AIStepData step;
        step.NotLoop = notLoop.find(letter) != std::string::npos;
        step.IntentionGroupList.push_back({1, std::string(1, letter), EIntentionGroupType::Attack, {}});
        data.StepList.push_back(std::move(step));
    }
    return data;
}

/// The groups a walk chooses over `count` turns, each turn following the group before.
std::string Walk(AIData& data, int count) {
    // The fixed seed has no bearing on the result: the tables walked here have one group in each
    // step, so the step alone decides which name comes out.
    eng::Random random(1);
    std::string seen;
    std::string previous;
    for (int i = 0; i < count; ++i) {
        // The first turn passes an empty name, since nothing came before it; later turns pass the
        // name just chosen. The Condition walk finds its next step from that name.
        AIIntentionGroup* group = data.GetNextIntention(previous, random);
        // A missing group ends the walk with "!", so a failed comparison shows after which turn
        // the table ran dry instead of crashing on a null pointer.
        if (!group) return seen + "!";
        previous = group->IntentionName;
        seen += previous;
    }
    return seen;
}

TEST(AIWalkTest, EachWalkerOverTwentyTurns) {
    // A Line table plays its steps in order and then stays on the last one: A, B, then C for the
    // remaining 18 of the 20 turns.
    AIData line = Steps(EAIType::Line, "ABC");
    EXPECT_EQ(Walk(line, 20), "ABCCCCCCCCCCCCCCCCCC");

    // A NotLoop step plays in the first pass and is skipped afterwards. With B marked, the walk is
    // A, B, C and from then on A and C in turn.
    AIData loop = Steps(EAIType::Loop, "ABC", "B");
    EXPECT_EQ(Walk(loop, 20), "ABCACACACACACACACACA");

    // With every step marked there is nothing left to repeat after the first pass. The walk must
    // then settle on the first step rather than give no group, which would show as "!".
    AIData allOnce = Steps(EAIType::Loop, "ABC", "ABC");
    EXPECT_EQ(Walk(allOnce, 20), "ABCAAAAAAAAAAAAAAAAA");

    // A step marked NotLoop at the end of the list: the search wraps to the start.
    AIData tail = Steps(EAIType::Loop, "ABC", "C");
    EXPECT_EQ(Walk(tail, 12), "ABCABABABABA");
}

TEST(AIWalkTest, ConditionFollowsTheGroupByNameAndFallsBackToTheLastStep) {
    AIData data = Steps(EAIType::Condition, "ABCD");
    // Step A keeps an empty PreIntentionName, which makes it the opening step. "Z" is the name of
    // no group in the table, so the 20-turn walk reaches D through the fallback alone.
    data.StepList[1].PreIntentionName = "A";
    data.StepList[2].PreIntentionName = "B";
    data.StepList[3].PreIntentionName = "Z";
    // A, then B after A, C after B; no step follows C, so the last step, which follows only
    // itself by the same fallback.
    EXPECT_EQ(Walk(data, 20), "ABCDDDDDDDDDDDDDDDDD");

    // Here the name passed in decides the step, whatever was played before: the walk above ended
    // on D, yet "B" still leads to C and an empty name back to the opening A. "Z" reaches D by
    // matching its PreIntentionName, "nobody" by falling back to the last step.
    eng::Random random(3);
    EXPECT_EQ(data.GetNextIntention("Z", random)->IntentionName, "D");
    EXPECT_EQ(data.GetNextIntention("B", random)->IntentionName, "C");
    EXPECT_EQ(data.GetNextIntention("", random)->IntentionName, "A");
    EXPECT_EQ(data.GetNextIntention("nobody", random)->IntentionName, "D");
}

TEST(AIWalkTest, ACopiedTableWalksItsOwnSteps) {
    AIData original = Steps(EAIType::Condition, "AB");
    original.StepList[1].PreIntentionName = "A";
    eng::Random random(1);
    original.GetNextIntention("", random);  // builds the index
    // The copy is taken after the index exists and the original's steps are then cleared. An index
    // in the copy that still led to the original's steps would now point at removed elements, so
    // the lookup below has to work from the copy's own list.
    AIData copy = original;
    original.StepList.clear();
    AIIntentionGroup* group = copy.GetNextIntention("A", random);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->IntentionName, "B");
    // Comparing addresses shows that the group lives inside the copy; an equal name alone would
    // not tell which table it came from.
    EXPECT_EQ(group, &copy.StepList[1].IntentionGroupList[0]);
}

TEST(AIPickTest, TheDrawIncludesBothEndsOfTheTotal) {
    // Seeding the shared streams makes the 600 draws the same on each run, so the limits on the
    // count below cannot fail by chance from one run to the next.
    eng::RandomStreams::SeedAll(20240);
    eng::Random& stream = eng::RandomStreams::Get(eng::RandomStream::AI);
    // The step starts with group A alone at weight 1. Adding B with weight 5 and lowering A to 0
    // gives a total of 5.
    AIStepData zeroFive = Steps(EAIType::Line, "AB").StepList[0];
    zeroFive.IntentionGroupList.push_back({5, "B", EIntentionGroupType::Attack, {}});
    zeroFive.IntentionGroupList[0].Probility = 0;

    // Replaying the same stream shows which draw chose: 0 takes the first group of weight 0, and
    // every draw from 1 to 5 the second.
    int firsts = 0;
    bool sawTop = false;
    for (int i = 0; i < 600; ++i) {
        // Drawing from a copy of the generator leaves the real stream where it was, so
        // GetIntention then draws the same number. This holds as long as GetIntention takes one
        // draw over the same range, 0 to the total of the weights with both ends included; another
        // draw or another range would put the two out of step.
        eng::Random replay = stream;
        const int r = replay.Range(0, 6);
        sawTop |= r == 5;
        const AIIntentionGroup* group = zeroFive.GetIntention(stream);
        EXPECT_EQ(group->IntentionName, r == 0 ? "A" : "B") << "draw " << r;
        firsts += group->IntentionName == "A";
    }
    // Without a draw of 5 the upper end of the range would have gone untested, and the comparisons
    // in the loop would still have passed.
    EXPECT_TRUE(sawTop);
    // Six equally likely draws over 600 rounds give about 100 picks of A. The limits are wide
    // enough for ordinary spread, yet would catch A being chosen almost never or about half the
    // time.
    EXPECT_GT(firsts, 60);  // about one in six
    EXPECT_LT(firsts, 150);
    EXPECT_EQ(zeroFive.probilityList, (std::vector<int>{0, 5}));

    // The weights are swapped after zeroFive has already been picked from. A pick still going by
    // the list {0, 5} would give B for draws 1 to 5, so the new weights must take effect. With 5
    // and 0, A covers each draw from 0 to 5 and B is left with none: a weight of 0 can win in
    // first place, on a draw of 0, but not behind a group that reaches the total.
    AIStepData fiveZero = zeroFive;
    fiveZero.IntentionGroupList[0].Probility = 5;
    fiveZero.IntentionGroupList[1].Probility = 0;
    for (int i = 0; i < 600; ++i) ASSERT_EQ(fiveZero.GetIntention(stream)->IntentionName, "A");
}

// ---- reading tables ----

class AITableTest : public AITest {
protected:
    /// A valid Condition table whose groups have every kind of intention; cases break one part.
    static Json ValidTable() {
        // The layout matters to the tests below, which address parts of it by index and expect
        // those indexes in the messages. Roar opens, Claw (60) or Spit (40) follows it, and Rest
        // follows Claw. The mixed spelling is deliberate input for the reader: an intention type
        // given as the number 6, and a block type given as the name "Burn" among the numbers of
        // IntParam.
        return Json::parse(R"({
          "AIType": "Condition",
          "StepList": [
            { "IntentionName": "opening", "IntentionGroupList": [
                { "Probility": 1, "IntentionName": "Roar", "GroupType": "Buff", "IntentionList": [
                    { "IntentionType": "AddBuff", "TargetType": "Enemy", "StringParam": ["ExtraHarm"], "IntParam": [2] } ] } ] },
            { "PreIntentionName": "Roar", "IntentionGroupList": [
                { "Probility": 60, "IntentionName": "Claw", "GroupType": "AttackDebuff", "IntentionList": [
                    { "IntentionType": "Action", "TargetType": "Player", "Name": "AttackBuff", "StringParam": ["Weak"], "IntParam": [6, 2] },
                    { "IntentionType": "Grid", "StringParam": ["Attack"], "IntParam": [3] },
                    { "IntentionType": "Action", "Name": "MoneyAttack", "IntParam": [4, 10] } ] },
                { "Probility": 40, "IntentionName": "Spit", "GroupType": "Debuff", "IntentionList": [
                    { "IntentionType": "Pollute", "IntParam": ["Burn", 3] } ] } ] },
            { "PreIntentionName": "Claw", "IntentionGroupList": [
                { "Probility": 1, "IntentionName": "Rest", "GroupType": "Cure", "IntentionList": [
                    { "IntentionType": 6, "Name": "CureHalf" } ] } ] }
          ]
        })");
    }
    // Returns what one refused read logs. The first TakeErrors throws away lines left from before,
    // because the callers compare exact counts and positions.
    std::vector<std::string> Refusal(const Json& table) {
        TakeErrors();
        EXPECT_FALSE(AIData::Parse(table.dump(), "AIData_3").has_value());
        return TakeErrors();
    }
};

TEST_F(AITableTest, AValidTableReadsNamesAndNumbersAndConvertsBlockNames) {
    TakeErrors();
    std::optional<AIData> data = AIData::Parse(ValidTable().dump(), "AIData_3");
    ASSERT_TRUE(data.has_value());
    // Having a value is not enough: the read must also have logged no error, although the table
    // mixes names and numbers.
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_EQ(data->AIType, EAIType::Condition);
    ASSERT_EQ(data->StepList.size(), 3u);
    const AIIntentionGroup& claw = data->StepList[1].IntentionGroupList[0];
    EXPECT_EQ(data->StepList[1].PreIntentionName, "Roar");
    EXPECT_EQ(claw.GroupType, EIntentionGroupType::AttackDebuff);
    EXPECT_EQ(claw.IntentionList[0].TargetType, ECharactorType::Player);
    EXPECT_EQ(claw.IntentionList[1].IntentionType, EIntentionType::Grid);
    // The Grid entry has no Name field. That is no fault, and the name is simply left empty.
    EXPECT_EQ(claw.IntentionList[1].Name, "");
    // The reader replaces the block name with its enumeration value, so ["Burn", 3] arrives as the
    // numbers 10 and 3, and the code that uses IntParam handles integers only.
    EXPECT_EQ(data->StepList[1].IntentionGroupList[1].IntentionList[0].IntParam, (std::vector<int>{int(EBlockType::Burn), 3}));
    // The table writes this type as the number 6, which must read as the same value as the name
    // "Action" elsewhere in it.
    EXPECT_EQ(data->StepList[2].IntentionGroupList[0].IntentionList[0].IntentionType, EIntentionType::Action);
    EXPECT_FALSE(data->StepList[0].NotLoop);
    EXPECT_EQ(data->AIStepIndex, 0);
}

TEST_F(AITableTest, EveryFaultIsRefusedWithTheAssetAndTheElementPath) {
    // Each case makes one change to a fresh valid table and states the exact first message, path
    // included. A change to the wording or to the table's layout therefore has to be matched here.
    struct Case {
        const char* what;
        std::function<void(Json&)> damage;
        std::string message;
    };
    // The explicit reference return type is needed: with a deduced type the lambda would return a
    // copy, and the damage would never reach the table. The indexes must exist in the valid table,
    // since writing past the end of a JSON array extends it with nulls instead of failing.
    auto intention = [](Json& table, int step, int group, int index) -> Json& {
        return table["StepList"][step]["IntentionGroupList"][group]["IntentionList"][index];
    };
    // Damage is chosen so that just one rule breaks. For example, AttackBuff needs one value plus
    // one for each buff name: the valid entry has one name and the two values 6 and 2, and a
    // second name raises the need to three. Where two steps follow the same name, the fault is
    // reported at the later step and names the earlier one.
    const std::vector<Case> cases = {
        {"short parameters", [&](Json& t) { intention(t, 1, 0, 2)["IntParam"] = {4}; },
         "AIData_3: StepList[1].IntentionGroupList[0].IntentionList[2].IntParam: MoneyAttack needs 2 values"},
        {"a stack count per buff", [&](Json& t) { intention(t, 1, 0, 0)["StringParam"] = {"Weak", "Bleed"}; },
         "AIData_3: StepList[1].IntentionGroupList[0].IntentionList[0].IntParam: AttackBuff needs 3 values (1 and one per name)"},
        {"a grid without a block", [&](Json& t) { intention(t, 1, 0, 1).erase("StringParam"); },
         "AIData_3: StepList[1].IntentionGroupList[0].IntentionList[1].StringParam: Grid needs 1 name"},
        {"no steps", [](Json& t) { t["StepList"] = Json::array(); }, "AIData_3: StepList: needs at least one step"},
        {"a step without groups", [](Json& t) { t["StepList"][2]["IntentionGroupList"] = Json::array(); },
         "AIData_3: StepList[2].IntentionGroupList: needs at least one group"},
        {"a negative weight", [](Json& t) { t["StepList"][1]["IntentionGroupList"][1]["Probility"] = -1; },
         "AIData_3: StepList[1].IntentionGroupList[1].Probility: must be 0 or more"},
        {"two steps after one name", [](Json& t) { t["StepList"][2]["PreIntentionName"] = "Roar"; },
         "AIData_3: StepList[2].PreIntentionName: \"Roar\" is also the name of StepList[1]"},
        {"a type without executor", [&](Json& t) { intention(t, 2, 0, 0)["IntentionType"] = "None"; },
         "AIData_3: StepList[2].IntentionGroupList[0].IntentionList[0].IntentionType: must be Grid, AddBuff, Pollute or Action"},
        {"an unknown stem", [&](Json& t) { intention(t, 2, 0, 0)["Name"] = "Smash"; },
         "AIData_3: StepList[2].IntentionGroupList[0].IntentionList[0].Name: \"Smash\" names no intention"},
        {"an unknown walker", [](Json& t) { t["AIType"] = "Random"; },
         "AIData_3: AIType: \"Random\" is not one of Line, Condition, Loop"},
        {"a number no enumeration has", [](Json& t) { t["StepList"][0]["IntentionGroupList"][0]["GroupType"] = 12; },
         "AIData_3: StepList[0].IntentionGroupList[0].GroupType: 12 is not one of Attack, AttackShield, AttackBuff, "
         "AttackDebuff, ShieldBuff, Shield, Power, Cure, Poison, Sacrifice, Buff, Debuff"},
        {"a misspelt field", [](Json& t) { t["StepList"][0]["IntentionGroupList"][0]["Probilty"] = 3; },
         "AIData_3: StepList[0].IntentionGroupList[0].Probilty: unknown field"},
        {"pollution with a kind that is no dirt", [&](Json& t) { intention(t, 1, 1, 0)["IntParam"] = {"Attack", 3}; },
         "AIData_3: StepList[1].IntentionGroupList[1].IntentionList[0].IntParam[0]: \"Attack\" is not a dirt block type "
         "(Wound 8, Nothing 9, Burn 10, Weak 11, Slime 12, Web 13)"},
        {"a text among the numbers", [&](Json& t) { intention(t, 1, 0, 2)["IntParam"] = {4, "ten"}; },
         "AIData_3: StepList[1].IntentionGroupList[0].IntentionList[2].IntParam[1]: must be a whole number"},
        {"no intention list", [](Json& t) { t["StepList"][0]["IntentionGroupList"][0].erase("IntentionList"); },
         "AIData_3: StepList[0].IntentionGroupList[0].IntentionList: missing"},
    };
    for (const Case& c : cases) {
        // The table is built anew for each case, so that the damage of one does not carry over
        // into the next.
        Json table = ValidTable();
        c.damage(table);
        const std::vector<std::string> errors = Refusal(table);
        // Two lines are expected, the fault and the closing summary. A third would mean that one
        // mistake set off a follow-on message. The check is fatal because the next lines index
        // into the list.
        ASSERT_EQ(errors.size(), 2u) << c.what;
        EXPECT_EQ(errors[0], c.message) << c.what;
        EXPECT_EQ(errors[1], "AIData_3: refused with 1 fault") << c.what;
    }
}

TEST_F(AITableTest, BrokenTextIsRefusedAndEveryFaultIsReported) {
    std::vector<std::string> errors;
    // The text breaks off inside the step list. Unreadable text goes through the same refusal as a
    // faulty table, with one message and then the summary.
    EXPECT_FALSE(AIData::Parse("{\"AIType\": \"Line\", \"StepList\": [", "AIData_9").has_value());
    errors = TakeErrors();
    ASSERT_EQ(errors.size(), 2u);
    // Only the beginning is compared, which leaves the detail after it free to vary.
    EXPECT_TRUE(errors[0].starts_with("AIData_9: not valid JSON")) << errors[0];

    Json table = ValidTable();
    // The two faults lie in different steps, so the reader must go on after the first. Two
    // messages and the summary make three lines.
    table["StepList"][0]["IntentionGroupList"][0]["Probility"] = -2;
    table["StepList"][2]["IntentionGroupList"][0]["IntentionList"][0]["Name"] = "Nap";
    errors = Refusal(table);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[2], "AIData_3: refused with 2 faults");
}

TEST_F(AITableTest, DoubtfulContentIsWarnedOfAndStillPlays) {
    Json table = ValidTable();
    // This is a reference into the table, so the edits below change the table that is parsed.
    auto& claw = table["StepList"][1]["IntentionGroupList"][0]["IntentionList"];
    // Two names with two numbers make two complete pairs, Attack 3 and Shield 2. The parameter
    // count is in order, which leaves a warning rather than a refusal.
    claw[1]["StringParam"] = {"Attack", "Shield"};
    claw[1]["IntParam"] = {3, 2};
    // An unknown buff name is only warned of, whereas an unknown intention name, such as "Smash"
    // above, refuses the table.
    table["StepList"][0]["IntentionGroupList"][0]["IntentionList"][0]["StringParam"] = {"Sparkle"};
    table["AIStepIndex"] = 4;
    eng::Log::TakeCaptured();
    std::optional<AIData> data = AIData::Parse(table.dump(), "AIData_3");
    ASSERT_TRUE(data.has_value());
    // The 4 written into the table is dropped, and the walk still starts from index 0.
    EXPECT_EQ(data->AIStepIndex, 0);
    std::vector<std::string> warnings;
    for (auto& line : eng::Log::TakeCaptured()) {
        EXPECT_NE(line.Level, eng::LogLevel::Error) << line.Text;
        if (line.Level == eng::LogLevel::Warning) warnings.push_back(line.Text);
    }
    // The order is part of the check: the field of the table itself comes first, then the steps by
    // index, although the edits above were made the other way round.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "AIData_3: AIStepIndex: run-time state is not read from the table; ignored",
                            "AIData_3: StepList[0].IntentionGroupList[0].IntentionList[0].StringParam[0]: \"Sparkle\" is no "
                            "buff of the buff table",
                            "AIData_3: StepList[1].IntentionGroupList[0].IntentionList[1]: Grid carries out its first pair "
                            "only, but its preview counts every pair",
                        }));
}

// ---- the shipped tables ----

/// The shipped tables, checked against the shipped buff and enemy tables as start-up loads them.
class ShippedAITablesTest : public testing_support::HeadlessEngineTest {
protected:
    // The base set-up comes first because it provides the engine that the loading uses. If loading
    // fails, the fatal check keeps the test body from running on incomplete tables. Lines logged
    // while loading are dropped, so that the test judges only what the AI tables cause.
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        ASSERT_EQ(testing_support::LoadShippedTables(*engine), "");
        eng::Log::TakeCaptured();
    }
};

TEST_F(ShippedAITablesTest, EveryTableReadsWithoutFaultOrDoubtAndEveryEnemyHasBothTables) {
    const std::filesystem::path folder = eng::AssetPaths::Resolve(AIManager::AIFolder);
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        // The names are collected here so that the second loop can tell whether each enemy's files
        // are among those just read.
        files.insert(entry.path().filename().string());
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(AIData::Parse(text.str(), entry.path().stem().string()).has_value()) << entry.path();
    }
    // An empty folder would pass the loop above without a single table having been read.
    EXPECT_FALSE(files.empty());
    std::vector<std::string> problems;

    // Every enemy has both tables, and holds the buffs its intentions read.
    for (const EnemyConfig& row : ConfigManager::Instance().Enemy)
        for (int hardLevel : {1, AIManager::HardTableLevel}) {
            // Each enemy is looked up at hard level 1 and at HardTableLevel, through the manager's
            // own address and file functions, so the test follows the naming that those functions
            // produce.
            const std::filesystem::path file = eng::AssetPaths::Resolve(AIManager::AIFile(AIManager::AIAddress(row.ID, hardLevel)));
            // The set compares names exactly, so a file whose name differs only in upper or lower
            // case counts as absent, even on a file system that would open it.
            ASSERT_TRUE(files.contains(file.filename().string())) << "enemy " << row.ID << " has no " << file.filename();
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            // The buff check needs a table that could be read; a refused one is passed over here,
            // its errors already being in the log.
            if (std::optional<AIData> data = AIData::Parse(text.str(), file.stem().string())) data->CheckHolderBuffs(row.ID, file.stem().string());
        }
    // Doubtful content does not make Parse fail, so the checks above would miss it. The log has
    // not been emptied since set-up, and any line above Info level, from either loop or from
    // CheckHolderBuffs, fails the test with its text.
    for (auto& line : eng::Log::TakeCaptured())
        if (line.Level != eng::LogLevel::Info) problems.push_back(line.Text);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_F(AITableTest, AnIntentionThatReadsABuffTheEnemyLacksIsWarnedOf) {
    // The stored row gives enemy 40 a single buff, DestroyCount, which neither Lazy nor Copy
    // reads.
    ASSERT_TRUE(ConfigManager::Instance().StoreTable(
        "Enemy", R"({"Value":[{"ID":40,"Hp":[30,30],"Buffs":["DestroyCount"]}]})"));
    AIData data;
    // The step is filled by position, so the values must stay in the order of AIStepData's
    // members. Building it directly also avoids Parse, leaving CheckHolderBuffs as the source of
    // the warnings.
    data.StepList.push_back({false, "", "", {{1, "G", EIntentionGroupType::Attack, {Action("Lazy", {5}), Action("Lazy", {2}), Action("Copy")}}}, {}});
    // Drops whatever storing the enemy row may have logged, so that the list below holds the
    // warnings of the check alone.
    eng::Log::TakeCaptured();
    data.CheckHolderBuffs(40, "AIData_40");
    std::vector<std::string> warnings;
    for (auto& line : eng::Log::TakeCaptured())
        if (line.Level == eng::LogLevel::Warning) warnings.push_back(line.Text);
    // Three intentions give two warnings: Lazy appears twice in the group with different numbers,
    // but its lacking buff is reported once.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "AIData_40: Lazy reads the enemy's \"LinkChangeAI\", which enemy 40 does not hold",
                            "AIData_40: Copy reads the enemy's \"Copy\", which enemy 40 does not hold"}));
}

}  // namespace
}  // namespace game::testing
