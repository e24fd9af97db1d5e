/*
 * Sets up a small battle without a screen and records what it does. SetUp loads tables written as
 * JSON, builds the models, points the battle's hooks at counters and lists in the fixture, and
 * only then creates the two combatants and listens to their events. A test gives buffs, collects a
 * damage record, and either resolves it over simulated frames or sends it through the filter
 * passes alone. It then compares the amounts, the counters or the timed list of events. TearDown
 * clears the static hooks, so one test's code can't run in the next.
 */
#pragma once
// A headless battle for the rules' tests: the tables of a small test world, the models, a hero and
// an enemy, and recorders behind every hook the battle reaches outside the rules. A probe buff
// lets a test run its own code inside any pass or detach.

#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorData.h"
#include "battle/resolution/BattleHooks.h"
#include "battle/resolution/DamageInfo.h"
#include "battle/resolution/DamageSystem.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffGroup.h"
#include "buffs/BuffModel.h"
#include "engine/tasks/Scheduler.h"
#include "run/AchievementId.h"
#include "run/PlayerModel.h"
#include "run/RuleModels.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/TextIds.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/LogUtil.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"

#include "support/HeadlessEngine.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

/// A buff whose hooks run whatever the test gives it.
class ProbeBuff : public BuffBase {
public:
    using Hook = std::function<void(ProbeBuff&, char pass, DamageInfo&)>;
    // Static, so all probe buffs share it, whatever their row. The hook is told which buff and
    // which pass called it.
    static inline Hook OnPass;
    static inline std::function<void(ProbeBuff&)> OnDisattach;

    // The letter tells the passes apart: S for the source's pass, T for the target's and B for the
    // way back to the source.
    void SourceDamageFilter(DamageInfo& record) override { Run('S', record); }
    void TargetDamageFilter(DamageInfo& record) override { Run('T', record); }
    void BackDamageFilter(DamageInfo& record) override { Run('B', record); }
    void Disattach() override {
        // Runs ahead of the base class, so the test sees the buff before the base has done its
        // part of the detaching.
        if (OnDisattach) OnDisattach(*this);
        BuffBase::Disattach();
    }

private:
    void Run(char pass, DamageInfo& record) {
        // An empty std::function throws when called, so a probe without a hook simply does
        // nothing.
        if (OnPass) OnPass(*this, pass, record);
    }
};

// One line of the buff table in C++ form. Rows are filled by position, so the order of the fields
// matters: adding one in the middle would shift the values in the rows below.
struct Row {
    int ID;
    std::string Stem;
    int Priority = 0;
    EBuffTriggerType Trigger = EBuffTriggerType::OnBattle;
    EBuffStackType Stack = EBuffStackType::Enable;
    int CD = 0;
    std::vector<int> Value = {};
    int Disperse = 0;
    std::vector<int> Upgrade = {};
    EBuffType Type = EBuffType::Common;
};

/// The buff rows every battle test has: the core statuses and the probes.
inline std::vector<Row> TestBuffRows() {
    using T = EBuffTriggerType;
    using S = EBuffStackType;
    // To reach a late field, the ones before it must be written out. Life passes empty lists and a
    // 0 only to get to its Equip type, and ProbeScaled uses values {3, 10}, disperse 1 and
    // upgrades {1, 5}.
    return {
        {1, "Poison", 1, T::OnTurnStart},
        {2, "Bleed", 1, T::OnTurnStart},
        {3, "Weak", 6, T::OnBattle, S::Enable, 0, {25}},
        {4, "Fragile", 6, T::OnBattle, S::Enable, 0, {50}},
        {5, "HarmMore", 6, T::OnBattle, S::Enable, 0, {50}},
        {6, "ExtraHarm", 2, T::OnBattle, S::Enable, -1},
        {7, "TempAttack", 2, T::OnBattle, S::Enable},
        {8, "ShieldBonus", 2, T::OnBattle, S::Enable, -1},
        {9, "Pummel", 0, T::OnBattle},
        {10, "Strong", 0, T::OnBattle},
        {11, "Ginger", 0, T::OnBattle},
        {12, "Bandage", 0, T::OnBattle, S::Disable, BuffConfig::OutlivesBattleCD},
        {13, "RapidHeal", 0, T::OnBattle, S::Disable, BuffConfig::OutlivesBattleCD},
        {14, "GeckoTail", 1, T::OnBattle, S::Disable, BuffConfig::OutlivesBattleCD},
        {15, "ProteinBar", 0, T::OnBattle, S::Disable, BuffConfig::OutlivesBattleCD, {1}},
        {16, "Thorns", 3, T::OnBattle, S::Enable, 0, {1}},
        {17, "Life", 2, T::OnBattle, S::Enable, BuffConfig::OutlivesBattleCD, {}, 0, {}, EBuffType::Equip},
        {18, "Muscle", 2, T::OnTurnStart, S::Enable},
        {19, "Hard", 8, T::OnBattle, S::Enable, 0, {50}},
        {20, "Ghost", 9, T::OnBattle, S::Enable},
        {21, "Blind", 0, T::OnTurnEnd, S::Enable},
        {22, "Disarm", 0, T::OnTurnEnd, S::Enable},
        {23, "SuckBlood", 4, T::OnBattle, S::Enable},
        {24, "Iron", 2, T::OnTurnStart, S::Enable, 0, {2}},
        {25, "TempShield", 2, T::OnBattle, S::Enable},
        {26, "NoCure", 0, T::OnBattle, S::Enable, 1},
        {27, "DelayPoint", 0, T::OnTurnStart, S::Enable, 0, {2}},
        {28, "Baptism", 3, T::OnBattle, S::Disable, -1},
        {60, "DestroyCount", 0, T::OnBattle, S::Disable, -1},
        {61, "Copy", 9, T::OnBattle, S::Disable, -1},
        {62, "HurtChangeAI", 0, T::OnBattle, S::Disable, -1},
        {63, "LinkChangeAI", 9, T::OnBattle, S::Disable, -1},
        {64, "ShieldChangeAI", 0, T::OnBattle, S::Disable, -1},
        {90, "Probe", 0},
        {91, "ProbeLater", 1},
        {92, "ProbeDisable", 0, T::OnBattle, S::Disable},
        {93, "ProbeSameLevel", 0, T::OnBattle, S::SameLevel},
        {94, "ProbeHighLevel", 0, T::OnBattle, S::HighLevel},
        {95, "ProbeNew", 0, T::OnBattle, S::New, -2, {}, 0, {}, EBuffType::Equip},
        {96, "ProbeCountdown", 0, T::OnTurnStart, S::Enable, 2},
        {97, "ProbeOdd", 11},
        {98, "ProbeScaled", 0, T::OnBattle, S::Enable, 0, {3, 10}, 1, {1, 5}},
    };
}

// Turns the rows into the JSON text that StoreTable is given, with enums written as integers. The
// column names are a contract with the table's reader, so their spelling has to stay as it is.
inline std::string BuffTable(const std::vector<Row>& rows) {
    nlohmann::json list = nlohmann::json::array();
    for (const Row& row : rows)
        list.push_back({{"ID", row.ID}, {"BuffTypeName", row.Stem}, {"Priority", row.Priority},
                        {"TriggerTypeInt", int(row.Trigger)}, {"StackbleInt", int(row.Stack)}, {"CD", row.CD},
                        {"Value", row.Value}, {"UpgradeValue", row.Upgrade}, {"DisperseInt", row.Disperse},
                        {"BuffTypeInt", int(row.Type)}});
    // The inner pair becomes an object with one key, so the text reads {"Value":[...]}, the same
    // shape as the tables written by hand in SetUp.
    return nlohmann::json{{"Value", list}}.dump();
}

/// One dispatch seen on the bus, with the time it came at.
struct Seen {
    // Seconds since the last Resolve began, rounded to a thousandth.
    double Time;
    std::string What;
    // Times are compared exactly. That works because both come from a division by 1000 after
    // rounding: 300 / 1000 is the same double as the literal 0.3.
    bool operator==(const Seen&) const = default;
};

// The base for battle tests. A family of tests derives from it and adds its own buffs through
// FamilyRows; the protected helpers act on the battle, and the public members hold what the hooks
// reported.
class BattleTest : public testing_support::HeadlessEngineTest {
protected:
    static constexpr int HeroId = 1;
    static constexpr int EnemyId = 1;
    // These figures repeat the JSON rows in SetUp (80 health and 3 attack for the hero, 50 health
    // for the enemy) and must change together with them.
    static constexpr int HeroHp = 80;
    static constexpr int HeroAttack = 3;
    static constexpr int EnemyHp = 50;

    void SetUp() override {
        HeadlessEngineTest::SetUp();
        LogUtil::LogErrorEnable = true;
        // All these names lead to the same class, so the probes differ only by their table rows:
        // priority, trigger, stacking and the rest.
        for (const char* stem : {"Probe", "ProbeLater", "ProbeDisable", "ProbeSameLevel", "ProbeHighLevel", "ProbeNew",
                                 "ProbeCountdown", "ProbeOdd", "ProbeScaled"})
            BuffModel::Registry().Add<ProbeBuff>(stem);
        ConfigManager& config = ConfigManager::Instance();
        std::vector<Row> rows = TestBuffRows();
        // The loop keeps the returned list alive until it ends, so its rows can be moved out. The
        // call reaches a derived class's version because the fixture is fully built by now.
        for (Row& row : FamilyRows()) rows.push_back(std::move(row));
        // A failed assertion leaves SetUp at once, so the test body doesn't run with half a
        // battle.
        ASSERT_TRUE(config.StoreTable("Buff", BuffTable(rows)));
        ASSERT_TRUE(config.StoreTable("Charactor", R"({"Value":[{"ID":1,"Hp":80,"Attack":3}]})"));
        // The buff lists of enemy 2 belong together by position: Thorns goes with level 1 and
        // stack 2, Weak with level 1 and stack 1.
        ASSERT_TRUE(config.StoreTable("Enemy", R"({"Value":[{"ID":1,"Hp":[50,50],"Attack":4},
            {"ID":2,"Hp":[30,30],"Attack":2,"Buffs":["Thorns","","Weak"],"BuffsLevel":[1,1,1],"BuffsStack":[2,1,1]}]})"));
        // Two items carry the same buff and stack, so a test can wear both and see how equal buffs
        // from different items behave.
        ASSERT_TRUE(config.StoreTable("Equip", R"({"Value":[{"ID":501,"BuffType":"ProbeNew","BuffStack":2},
            {"ID":502,"BuffType":"ProbeNew","BuffStack":2},{"ID":503,"BuffType":"Life","BuffStack":5}]})"));
        // The floating texts, so that a test reads what the combatants show.
        using namespace EffectTextId;
        // Single braces take the text ids, while doubled ones come out as one pair: {{0}} is
        // stored as {0}, the slot for the amount.
        ASSERT_TRUE(config.StoreTable("Language", fmt::format(R"({{"Value":[{{"ID":{},"ZH":"血量{{0}}"}},{{"ID":{},"ZH":"血量+{{0}}"}},
            {{"ID":{},"ZH":"护盾+{{0}}"}},{{"ID":{},"ZH":"护盾{{0}}"}},{{"ID":{},"ZH":"中毒+{{0}}"}}]}})", HpLoss, HpGain,
            ShieldGain, ShieldLoss, PoisonGain)));
        GameDataManager::Instance().LoadData();
        RegisterRuleModels();
        Model::Instance().Initialize();
        // Taken before the combatants exist, so this list covers the loading of tables and models
        // and not what the test does later.
        loadErrors = TakeErrors();

        // The hooks object is shared by all tests; assigning the functions again in each SetUp
        // makes them write into the current fixture.
        BattleHooks& hooks = BattleHooks::Instance();
        hooks.LinkEnergy = [this] { return linkEnergy; };
        hooks.SetLinkEnergy = [this](int value) { linkEnergy = value; };
        hooks.BattleEnable = [this] { return battleEnable; };
        hooks.AddChooseCard = [this](int count) { drawn += count; };
        // Kept as plain integers, in the order they were triggered, so repeats stay visible.
        hooks.TriggerAchievement = [this](AchievementId id) { achievements.push_back(static_cast<int>(id)); };
        hooks.PreExcuteIntention = [this] { ++previewRefreshes; };
        hooks.AddDisableType = [this](EBlockType type) { disabled.push_back(type); };
        // Removes every equal entry: after two adds of a type, one removal leaves none.
        hooks.RemoveDisableType = [this](EBlockType type) { std::erase(disabled, type); };
        // Looks the pointer up when called, so it can be set before the combatant exists; until
        // then it answers null.
        hooks.BattlePlayer = [this] { return player.get(); };
        hooks.BattleEnemy = [this] { return enemy.get(); };
        // Adds the id once per card: id 7 with count 3 appends 7, 7, 7. The count must not be
        // negative, as the conversion to size_t would make it huge.
        hooks.PollutePrepareCard = [this](int cardId, int count) { polluted.insert(polluted.end(), size_t(count), cardId); };
        hooks.TriggerUseCount = [this](int count) { autoPlays += count; };
        hooks.TriggerUseCopy = [this](int cardId, int level) { autoCopies.push_back({cardId, level}); };

        // Both sides are created before either is initialized, so a hook asking for the opponent
        // during that step already gets an object.
        player = std::make_unique<Charactor>();
        enemy = std::make_unique<Charactor>();
        player->Initialize(HeroId, ECharactorType::Player);
        enemy->Initialize(EnemyId, ECharactorType::Enemy);
        // Bound after the combatants are initialized, so their starting values don't show up as
        // changes in a test's list.
        EventManager::Instance().Binding(EventName::AttrChange, this, &BattleTest::OnAttrChange);
        EventManager::Instance().Binding(EventName::BuffChange, this, &BattleTest::OnBuffChange);
        EventManager::Instance().Binding(EventName::OnDie, this, &BattleTest::OnDie);
        EventManager::Instance().Binding(EventName::EffectText, this, &BattleTest::OnEffectText);
        EventManager::Instance().Binding(EventName::OnPoisonKill, this, &BattleTest::OnPoisonKill);
        seen.clear();
    }

    void TearDown() override {
        // A test's lambda may refer to its local variables, which are gone by now; dropping it
        // first also keeps it from running while the combatants are destroyed.
        ProbeBuff::OnPass = nullptr;
        ProbeBuff::OnDisattach = nullptr;
        // The combatants go while the engine is still up, before the base class takes it down.
        player.reset();
        enemy.reset();
        LogUtil::LogErrorEnable = false;
        HeadlessEngineTest::TearDown();
        Model::SetMaker(nullptr);
    }

    /// Rows a family's tests add to the shared ones.
    virtual std::vector<Row> FamilyRows() const { return {}; }

    CharactorData& Hero() { return *player->Data(); }
    CharactorData& Foe() { return *enemy->Data(); }
    BuffModel& Buffs() { return Model::Instance().Buff(); }
    // Without arguments this gives the player's model; the overload further down that takes a
    // record sends it through the passes.
    PlayerModel& Run() { return Model::Instance().Player(); }

    /// Adds a buff from the table to a combatant, given by itself.
    BuffBase* Give(Charactor& holder, const std::string& stem, int stacks, int level = 1) {
        // The order changes here: Give takes stacks before level, CollectBuff takes level before
        // stacks. Give(holder, "Weak", 2) therefore asks for level 1 with 2 stacks.
        BuffBase* buff = Buffs().CollectBuff(stem, level, stacks);
        holder.Buff()->AddBuff(buff, &holder, &holder);
        return buff;
    }

    // Only collects the record; nothing is resolved until a test passes it to Resolve, Passes or
    // Run.
    DamageInfo& Record(Charactor& source, Charactor& target, EBuffTriggerType trigger = EBuffTriggerType::OnBattle) {
        return DamageSystem::CollectDamageInfo(&source, &target, trigger);
    }

    double Now() const { return eng::Scheduler::Instance().Time(); }

    /// Runs a resolution to its end, a frame at a time; the seconds it took.
    double Resolve(DamageInfo& record) {
        // One frame runs before the clock is read, so its time isn't part of the result.
        engine->Step();
        const double start = Now();
        // Since counts from this moment, which makes the times in the event list relative to this
        // resolution.
        mStart = start;
        eng::Task<> task = record.ResolveDamage();
        // The limit of 600 frames turns a resolution that never ends into a failed check instead
        // of a hanging test.
        for (int frame = 0; frame < 600 && !task.IsDone(); ++frame) engine->Step();
        EXPECT_TRUE(task.IsDone()) << "the resolution never ended";
        return std::round((Now() - start) * 1000) / 1000;
    }

    // Hands over the list and leaves an empty one, so a second call returns only what came after
    // the first.
    std::vector<Seen> TakeSeen() { return std::exchange(seen, {}); }

    // ---- the record harness ----
    /// Runs a record through its source's, its target's and its source's back pass, as a
    /// resolution would before applying it, or as a preview; the test reads it and releases it.
    DamageInfo& Passes(DamageInfo& record, bool preview = false) {
        // The preview goes through the record's own ResolvePreDamage and returns early, so the
        // passes below aren't run a second time.
        if (preview) {
            record.ResolvePreDamage();
            return record;
        }
        record.Source->DamageBeginFilter(record);
        record.Target->DamageHurtFilter(record);
        record.Source->DamageBackFilter(record);
        return record;
    }

public:
    // The record harness: records run through the three passes alone, nothing applied.

    /// A record through the three passes, for real or as a preview; the record's own amounts are
    /// what the test gave it, since its blocks are not converted.
    DamageInfo& Run(DamageInfo& record, bool preview = false) {
        // Here a preview is only this flag, raised while the same passes run; ResolvePreDamage
        // isn't called. It's lowered again before returning, so the record always comes back with
        // it off.
        record.PreDamage = preview;
        record.Source->DamageBeginFilter(record);
        record.Target->DamageHurtFilter(record);
        record.Source->DamageBackFilter(record);
        record.PreDamage = false;
        return record;
    }
    /// The hero links `count` blocks of `type`; what the passes left on the record comes back.
    DamageInfo& Link(EBlockType type, int count, bool preview = false) {
        // Uses the OnLink trigger, with the hero as source and the enemy as target.
        DamageInfo& record = Record(*player, *enemy, EBuffTriggerType::OnLink);
        record.LinkBlockType = type;
        // Linked and destroyed counts start equal: Link(type, 3) sets both to 3.
        record.LinkCount = record.DestroyCount = count;
        return Run(record, preview);
    }
    DamageInfo& HeroTurnStarts() { return Run(Record(*player, *enemy, EBuffTriggerType::OnTurnStart)); }

public:
    // What the hooks saw, and the two sides; table-driven cases reach them.
    std::vector<std::string> loadErrors;
    // Read and written through the hooks, so a test can set it beforehand and check it afterwards.
    int linkEnergy = 0;
    // A test sets this to false to have the rules told that the battle isn't enabled.
    bool battleEnable = true;
    // The sum of the cards asked for, not the number of requests: draws of 2 and 1 give 3.
    int drawn = 0;
    int previewRefreshes = 0;
    std::vector<int> achievements;
    std::vector<EBlockType> disabled;
    // The draw pile's extra cards, automatic plays (counted, and copies as id and level), the luck.
    std::vector<int> polluted;
    int autoPlays = 0;
    std::vector<std::pair<int, int>> autoCopies;
    std::vector<std::string> texts;
    // Counts deaths on either side; the event's arguments aren't looked at.
    int deaths = 0;
    int poisonKills = 0;
    std::unique_ptr<Charactor> player;
    std::unique_ptr<Charactor> enemy;

private:
    // Whatever isn't the player counts as the enemy's side.
    static std::string Side(ECharactorType type) { return type == ECharactorType::Player ? "P" : "E"; }
    // Before the first Resolve the start is 0, so times then count from the scheduler's own zero.
    double Since() const { return std::round((Now() - mStart) * 1000) / 1000; }
    void OnAttrChange(const EventArg& arg) {
        // Indexed by the attribute's number, with blanks at 0 and 3, and a question mark from 10
        // up. Attribute 2 of the player changing with value 75 is noted as "P Hp 75".
        static constexpr const char* names[] = {"", "MaxHp", "Hp", "", "Attack", "Shield", "Gold", "Power", "MaxEnergy", "Energy"};
        const int attr = arg.Get<int>(1);
        seen.push_back({Since(), Side(arg.Get<ECharactorType>(0)) + " " + (attr < 10 ? names[attr] : "?") + " " +
                                     std::to_string(arg.Get<int>(2))});
    }
    void OnBuffChange(const EventArg& arg) {
        BuffBase* buff = arg.Get<BuffBase*>(1);
        // The event may carry no buff, in which case a question mark stands in; poison on the
        // enemy reads "E buff Poison".
        seen.push_back({Since(), Side(arg.Get<ECharactorType>(0)) + " buff " + (buff ? buff->Stem() : "?")});
    }
    void OnDie(const EventArg&) { ++deaths; }
    void OnPoisonKill(const EventArg&) { ++poisonKills; }
    void OnEffectText(const EventArg& arg) { texts.push_back(arg.Get<std::string>(1)); }

    std::vector<Seen> seen;
    double mStart = 0;
};

}  // namespace game::testing
