// Cost of the battle's core: a six-block attack link resolved from start to end with its waits
// advanced at once, and a card-description preview, each with ten buffs on either side; and the
// same link with thirty buffs that reshape records, grant strength or feed energy on either side.

#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorData.h"
#include "battle/resolution/DamageInfo.h"
#include "battle/resolution/DamageSystem.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffGroup.h"
#include "buffs/BuffModel.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/tasks/Scheduler.h"
#include "run/RuleModels.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/Model.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>

namespace {

using namespace game;

// Used both as the length of the link and as the number of blocks it destroys. A larger value can
// bring the thresholds in HeavyRows within reach, and then records would no longer all cost the
// same.
constexpr int LinkBlocks = 6;
// Damage that a previewed card starts from, before the buffs change it.
constexpr int CardDamage = 10;

// Ten statuses that act on every record without wearing off, for each side.
constexpr const char* BuffRows = R"({"Value":[
    {"ID":1,"BuffTypeName":"ExtraHarm","Priority":2,"StackbleInt":1,"CD":-1},
    {"ID":2,"BuffTypeName":"ShieldBonus","Priority":2,"StackbleInt":1,"CD":-1},
    {"ID":3,"BuffTypeName":"Weak","Priority":6,"StackbleInt":1,"Value":[25]},
    {"ID":4,"BuffTypeName":"Fragile","Priority":6,"StackbleInt":1,"Value":[50]},
    {"ID":5,"BuffTypeName":"HarmMore","Priority":6,"StackbleInt":1,"Value":[50]},
    {"ID":6,"BuffTypeName":"Hard","Priority":8,"StackbleInt":1,"Value":[75]},
    {"ID":7,"BuffTypeName":"Thorns","Priority":3,"StackbleInt":1,"Value":[1]},
    {"ID":8,"BuffTypeName":"SuckBlood","Priority":4,"StackbleInt":1},
    {"ID":9,"BuffTypeName":"Iron","Priority":2,"StackbleInt":1,"Value":[1]},
    {"ID":10,"BuffTypeName":"SelfCure","Priority":2,"StackbleInt":1},
    {"ID":11,"BuffTypeName":"LastPower","Priority":1,"StackbleInt":1}]})";

// Thirty buffs that act in the passes of records and stay, with the rows of what they may grant.
// The thresholds are out of a six-block link's reach, so nothing grows from one record to the next.
constexpr const char* HeavyRows = R"({"Value":[
    {"ID":1,"BuffTypeName":"ExtraHarm","Priority":2,"StackbleInt":1,"CD":-1},
    {"ID":2,"BuffTypeName":"ShieldBonus","Priority":2,"StackbleInt":1,"CD":-1},
    {"ID":3,"BuffTypeName":"TempAttack","Priority":0,"StackbleInt":1,"CD":-1},
    {"ID":4,"BuffTypeName":"DelayPoint","Priority":0,"TriggerTypeInt":3,"StackbleInt":1,"Value":[1]},
    {"ID":5,"BuffTypeName":"LastPower","Priority":1,"TriggerTypeInt":5,"StackbleInt":1,"CD":-1},
    {"ID":10,"BuffTypeName":"Amplifier","Priority":1,"TriggerTypeInt":5,"CD":-1,"Value":[0,1]},
    {"ID":11,"BuffTypeName":"BattleWill","Priority":7,"TriggerTypeInt":5,"StackbleInt":1,"CD":-1},
    {"ID":12,"BuffTypeName":"CurseAttack","Priority":1,"TriggerTypeInt":5,"StackbleInt":1,"CD":-1},
    {"ID":13,"BuffTypeName":"ExtremeOffense","Priority":3,"CD":-1,"Value":[50,1]},
    {"ID":14,"BuffTypeName":"FakeFace","CD":-1},
    {"ID":15,"BuffTypeName":"FirstAttack","Priority":1,"StackbleInt":1,"CD":-1},
    {"ID":16,"BuffTypeName":"HolyLight","Priority":3,"CD":-1},
    {"ID":17,"BuffTypeName":"LinkDamage","Priority":1,"TriggerTypeInt":5,"StackbleInt":1,"CD":-1,"Value":[1]},
    {"ID":18,"BuffTypeName":"ManaDamage","Priority":4,"StackbleInt":1,"CD":-1},
    {"ID":19,"BuffTypeName":"PowerEvolution","Priority":1,"TriggerTypeInt":5,"CD":-1,"Value":[2]},
    {"ID":20,"BuffTypeName":"Preemption","Priority":1,"TriggerTypeInt":1,"StackbleInt":1,"CD":-1},
    {"ID":21,"BuffTypeName":"ThirdBash","Priority":3,"CD":-1,"Value":[2]},
    {"ID":22,"BuffTypeName":"TurnBomb","Priority":1,"StackbleInt":1,"CD":3},
    {"ID":23,"BuffTypeName":"Unstoppable","Priority":1,"StackbleInt":1,"CD":-1,"Value":[1]},
    {"ID":24,"BuffTypeName":"SelfIgnite","Priority":3,"TriggerTypeInt":5,"StackbleInt":1,"CD":-1,"Value":[1]},
    {"ID":30,"BuffTypeName":"Agile","Priority":4,"TriggerTypeInt":5,"CD":-1},
    {"ID":31,"BuffTypeName":"AllClearPower","Priority":4,"TriggerTypeInt":5,"StackbleInt":1,"CD":-1,"Value":[1]},
    {"ID":32,"BuffTypeName":"GridClearPick","Priority":4,"TriggerTypeInt":5,"CD":-1},
    {"ID":33,"BuffTypeName":"DivinePower","Priority":4,"TriggerTypeInt":5,"CD":-1,"Value":[100,1]},
    {"ID":34,"BuffTypeName":"AttackPrefer","Priority":4,"TriggerTypeInt":5,"CD":-1,"Value":[100,1]},
    {"ID":35,"BuffTypeName":"PowerPrefer","Priority":4,"TriggerTypeInt":5,"CD":-1,"Value":[3,1]},
    {"ID":36,"BuffTypeName":"WarDrum","Priority":4,"TriggerTypeInt":5,"CD":-1},
    {"ID":37,"BuffTypeName":"WarRoar","Priority":4,"TriggerTypeInt":5,"CD":-1,"Value":[100,1]},
    {"ID":38,"BuffTypeName":"Target","Priority":4,"CD":-1},
    {"ID":40,"BuffTypeName":"Anger","TriggerTypeInt":3,"StackbleInt":1,"CD":-1},
    {"ID":41,"BuffTypeName":"Gyro","TriggerTypeInt":3,"StackbleInt":1,"CD":-1},
    {"ID":42,"BuffTypeName":"LimitEnergy","CD":-1,"Value":[3]},
    {"ID":43,"BuffTypeName":"Pill","TriggerTypeInt":5,"CD":-1,"Value":[100]},
    {"ID":44,"BuffTypeName":"Recharge","TriggerTypeInt":5,"StackbleInt":1,"CD":-1,"Value":[1]},
    {"ID":45,"BuffTypeName":"RedLightning","StackbleInt":1,"CD":-1},
    {"ID":46,"BuffTypeName":"Tyrannical","StackbleInt":1,"CD":-1}]})";
// The thirty buffs given to each side, in this order. Each name needs a row in HeavyRows with the
// same BuffTypeName. The rows for TempAttack, DelayPoint, Tyrannical and a few others are not
// listed here, so they are not handed out at the start. Names must not repeat, because
// BM_PassesHeavy compares the number of buffs on each side with the length of this list.
constexpr std::initializer_list<const char*> HeavyStems = {
    "Amplifier", "BattleWill", "CurseAttack", "ExtremeOffense", "FakeFace", "FirstAttack", "HolyLight", "LinkDamage",
    "ManaDamage", "PowerEvolution", "Preemption", "ThirdBash", "TurnBomb", "Unstoppable", "SelfIgnite", "Agile",
    "AllClearPower", "GridClearPick", "DivinePower", "AttackPrefer", "PowerPrefer", "WarDrum", "WarRoar", "Target",
    "Anger", "Gyro", "LimitEnergy", "Pill", "Recharge", "RedLightning"};
// The ten buffs given to each side by default, each with a row in BuffRows. The row for LastPower
// is there too, but it is not handed out at the start.
constexpr std::initializer_list<const char*> StatusStems = {
    "ExtraHarm", "ShieldBonus", "Weak", "Fragile", "HarmMore", "Hard", "Thorns", "SuckBlood", "Iron", "SelfCure"};

// Fixture that ties the engine's lifetime to its own: the constructor boots the engine and
// prepares two combatants with buffs, and the destructor shuts it down. The engine, the models and
// the tables are shared by the whole process, so only one Battle may exist at a time.
class Battle {
public:
    // Sets up in a fixed order: engine, tables, models, combatants, buffs. A failure does not stop
    // the construction but is kept in ok, which callers must check before they time anything.
    explicit Battle(const char* rows = BuffRows, std::initializer_list<const char*> stems = StatusStems) {
        eng::Log::SetEchoToStderr(false);
        engine = &eng::Engine::Boot(std::make_unique<eng::HeadlessHost>(), 1);
        ConfigManager& config = ConfigManager::Instance();
        // The chain stops at the first table that is refused. Both sides get 2,000,000,000 hit
        // points, still below the 2,147,483,647 that a 32-bit int can hold, which leaves room for
        // a very long run of links before anyone dies.
        ok = config.StoreTable("Buff", rows) &&
             config.StoreTable("Charactor", R"({"Value":[{"ID":1,"Hp":2000000000,"Attack":3}]})") &&
             config.StoreTable("Enemy", R"({"Value":[{"ID":1,"Hp":[2000000000,2000000000],"Attack":4}]})");
        // The models are registered before Initialize, and both come before the loop below, which
        // collects its buffs through Model.
        RegisterRuleModels();
        Model::Instance().Initialize();
        player.Initialize(1, ECharactorType::Player);
        enemy.Initialize(1, ECharactorType::Enemy);
        // Each side gets its own buff from a separate CollectBuff call, so the two never share
        // one.
        for (Charactor* side : {&player, &enemy})
            for (const char* stem : stems) {
                BuffBase* buff = Model::Instance().Buff().CollectBuff(stem, 1, 2);
                // Once false, ok stays false, so a later buff that is found cannot hide an earlier
                // one that was not.
                ok = ok && buff;
                side->Buff()->AddBuff(buff, side, side);
            }
        // Taken from the scheduler, so that the first step in RunToEnd moves its time forward and
        // not back.
        now = eng::Scheduler::Instance().Now();
    }
    // The body runs before the members are destroyed, so both combatants still exist while the
    // engine shuts down. The maker is cleared so that it does not carry over to the next Battle.
    ~Battle() {
        eng::Engine::Shutdown();
        Model::SetMaker(nullptr);
    }

    /// Fires each wait as soon as it is queued.
    void RunToEnd(eng::Task<>& task) {
        // Drives the scheduler directly instead of stepping the engine, so the timing holds the
        // resolution and its waits but no whole engine frames. There is no limit on the loop: the
        // task must be one that finishes through waits alone.
        eng::Scheduler& scheduler = eng::Scheduler::Instance();
        while (!task.IsDone()) {
            // The clock is a member, so it keeps advancing from one link to the next and never
            // runs backwards.
            now += eng::ToNanos(DamageInfo::StepSeconds);
            scheduler.BeginFrame(now);
            scheduler.RunWaits();
        }
    }

    // Points at the engine that Boot returned; it is not owned here.
    eng::Engine* engine = nullptr;
    // True only if all tables were stored and every buff was found.
    bool ok = false;
    Charactor player;
    Charactor enemy;
    // Scheduler time of the latest step, moved on by RunToEnd.
    eng::Nanos now = 0;
};

/// Resolves six-block attack links of the hero, each to its end.
void ResolveLinks(benchmark::State& state, Battle& battle) {
    for (auto _ : state) {
        // The record must be filled in completely before ResolveDamage is called, as it describes
        // the link to be resolved.
        DamageInfo& record = DamageSystem::CollectDamageInfo(&battle.player, &battle.enemy, EBuffTriggerType::OnLink);
        record.LinkBlockType = EBlockType::Attack;
        record.LinkCount = LinkBlocks;
        record.AddDestroyBlock(EBlockType::Attack, LinkBlocks);
        // The task lives in this scope and is run to its end before the next link starts, so links
        // never overlap.
        eng::Task<> task = record.ResolveDamage();
        battle.RunToEnd(task);
    }
    // Hit points below the maximum show that damage got through. This looks at the run as a whole,
    // not at each link.
    if (battle.enemy.Data()->Hp() >= battle.enemy.Data()->MaxHp()) state.SkipWithError("no link did damage");
}

// Building the Battle and tearing it down both fall outside the timed loop. On the early return
// the unique_ptr still destroys it, which shuts the engine down.
void BM_LinkResolve(benchmark::State& state) {
    auto battle = std::make_unique<Battle>();
    if (!battle->ok) {
        state.SkipWithError("the tables did not load");
        return;
    }
    ResolveLinks(state, *battle);
    battle.reset();
}
BENCHMARK(BM_LinkResolve)->Unit(benchmark::kMicrosecond);

// Times only the part that works out the damage. No task is started, so the scheduler is not
// needed and nobody is hit.
void BM_PreviewRecord(benchmark::State& state) {
    auto battle = std::make_unique<Battle>();
    if (!battle->ok) {
        state.SkipWithError("the tables did not load");
        return;
    }
    for (auto _ : state) {
        DamageInfo& record = DamageSystem::CollectDamageInfo(&battle->player, &battle->enemy, EBuffTriggerType::OnBattle);
        // Both values start at 10; EndDamage is the one read back after the passes.
        record.OriginalDamage = record.EndDamage = CardDamage;
        record.ResolvePreDamage();
        benchmark::DoNotOptimize(record.EndDamage);
        // The result is read before this call, since the record must not be used once released.
        // Releasing in every iteration keeps records from piling up.
        record.Release();
    }
    battle.reset();
}
BENCHMARK(BM_PreviewRecord)->Unit(benchmark::kMicrosecond);

void BM_PassesHeavy(benchmark::State& state) {
    auto battle = std::make_unique<Battle>(HeavyRows, HeavyStems);
    // Compares the buffs actually present with the thirty asked for. If one had been merged or
    // dropped, the benchmark would time a lighter load under the same name.
    if (!battle->ok || battle->player.Buff()->FindAllBuff().size() != HeavyStems.size() ||
        battle->enemy.Buff()->FindAllBuff().size() != HeavyStems.size()) {
        state.SkipWithError("the buffs were not all given");
        return;
    }
    ResolveLinks(state, *battle);
    battle.reset();
}
BENCHMARK(BM_PassesHeavy)->Unit(benchmark::kMicrosecond);

}  // namespace
