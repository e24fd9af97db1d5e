// Cost of the battle's core: a six-block attack link resolved from start to end with its waits
// advanced at once, and a card-description preview, each with ten buffs on either side (core
// statuses, or buffs of the rule and board families); and the same link with thirty buffs of the
// families that act in the passes on either side.

#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorData.h"
#include "battle/resolution/DamageInfo.h"
#include "battle/resolution/DamageSystem.h"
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

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace game;

constexpr int LinkBlocks = 6;
constexpr int CardDamage = 10;

// Ten statuses that act on every record without wearing off, for each side.
constexpr const char* StatusRows = R"(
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
    {"ID":11,"BuffTypeName":"LastPower","Priority":1,"StackbleInt":1},
    {"ID":14,"BuffTypeName":"TempAttack","Priority":2,"StackbleInt":1})";
constexpr const char* StatusStems[] = {"ExtraHarm", "ShieldBonus", "Weak", "Fragile", "HarmMore",
                                       "Hard", "Thorns", "SuckBlood", "Iron", "SelfCure"};

// Buffs of the board, rule, enemy mind and hand families that act on links and stay.
constexpr const char* FamilyRows = R"(
    {"ID":61,"BuffTypeName":"BurnAttack","Priority":0,"CD":-1},
    {"ID":62,"BuffTypeName":"Tingle","Priority":0,"StackbleInt":1,"CD":-1},
    {"ID":63,"BuffTypeName":"LinkCurse","Priority":0,"TriggerTypeInt":5,"CD":-1},
    {"ID":64,"BuffTypeName":"Interference","Priority":0,"TriggerTypeInt":5,"CD":-1},
    {"ID":65,"BuffTypeName":"RepeatAttackPoint","Priority":0,"CD":-1},
    {"ID":66,"BuffTypeName":"Transformer","Priority":0,"CD":-1},
    {"ID":67,"BuffTypeName":"NeckRing","Priority":0,"TriggerTypeInt":5,"CD":-1},
    {"ID":68,"BuffTypeName":"BurnCore","Priority":0,"TriggerTypeInt":5,"CD":-1,"Value":[1,2]},
    {"ID":69,"BuffTypeName":"Assault","Priority":0,"TriggerTypeInt":5,"CD":-1},
    {"ID":70,"BuffTypeName":"Joke","Priority":0,"TriggerTypeInt":5,"CD":-1},
    {"ID":71,"BuffTypeName":"Charm","Priority":5,"CD":-1},
    {"ID":72,"BuffTypeName":"DestroyLimit","Priority":0,"CD":-1},
    {"ID":73,"BuffTypeName":"ArmorHate","Priority":7,"CD":-1},
    {"ID":74,"BuffTypeName":"HurtAttack","Priority":9,"CD":-1},
    {"ID":75,"BuffTypeName":"LinkChangeAI","Priority":9,"CD":-1},
    {"ID":76,"BuffTypeName":"Copy","Priority":9,"CD":-1},
    {"ID":77,"BuffTypeName":"Weakness","Priority":2,"TriggerTypeInt":3,"StackbleInt":1,"CD":-1})";
constexpr const char* HeroFamilyStems[] = {"BurnAttack", "Tingle", "LinkCurse", "Interference", "RepeatAttackPoint",
                                           "Transformer", "NeckRing", "BurnCore", "Assault", "Joke"};
constexpr const char* EnemyFamilyStems[] = {"Charm", "DestroyLimit", "Tingle", "BurnAttack", "Transformer",
                                            "ArmorHate", "HurtAttack", "LinkChangeAI", "Copy", "Weakness"};
/// Enough that the limit trips now and then rather than on every link.
constexpr int DestroyLimitStacks = 100;

// Thirty buffs of the families that act in the resolution's passes, for each side, with the
// statuses they queue and grant: what a crowded late battle asks of one link.
constexpr const char* HeavyRows = R"(
    {"ID":12,"BuffTypeName":"Bleed","Priority":1,"TriggerTypeInt":3,"StackbleInt":1},
    {"ID":13,"BuffTypeName":"Poison","Priority":1,"TriggerTypeInt":3,"StackbleInt":1},
    {"ID":21,"BuffTypeName":"Armorize","Priority":1,"TriggerTypeInt":0,"StackbleInt":1,"CD":-1},
    {"ID":22,"BuffTypeName":"Barb","Priority":1,"TriggerTypeInt":0,"StackbleInt":1,"CD":-1},
    {"ID":23,"BuffTypeName":"BleedAttack","Priority":1,"TriggerTypeInt":5,"StackbleInt":0,"CD":-1,"Value":[1]},
    {"ID":24,"BuffTypeName":"Even","Priority":1,"TriggerTypeInt":5,"StackbleInt":1,"CD":-1},
    {"ID":25,"BuffTypeName":"Odd","Priority":1,"TriggerTypeInt":5,"StackbleInt":1,"CD":-1},
    {"ID":26,"BuffTypeName":"PoisonedKnife","Priority":1,"TriggerTypeInt":0,"StackbleInt":1,"CD":-1},
    {"ID":27,"BuffTypeName":"SharpBlade","Priority":1,"TriggerTypeInt":0,"StackbleInt":1,"CD":-1,"Value":[2]},
    {"ID":28,"BuffTypeName":"TearWound","Priority":1,"TriggerTypeInt":0,"StackbleInt":0,"CD":-1},
    {"ID":29,"BuffTypeName":"WeakAttack","Priority":1,"TriggerTypeInt":5,"StackbleInt":0,"CD":-1,"Value":[4,1]},
    {"ID":30,"BuffTypeName":"ReboundHarmMore","Priority":1,"TriggerTypeInt":0,"StackbleInt":0,"CD":-1,"Value":[1]},
    {"ID":31,"BuffTypeName":"DestroyHarm","Priority":1,"TriggerTypeInt":0,"StackbleInt":1,"CD":-1},
    {"ID":32,"BuffTypeName":"LinkHarm","Priority":1,"TriggerTypeInt":5,"StackbleInt":1,"CD":-1},
    {"ID":33,"BuffTypeName":"Demand","Priority":1,"TriggerTypeInt":0,"StackbleInt":1,"CD":-1},
    {"ID":34,"BuffTypeName":"Enrage","Priority":1,"TriggerTypeInt":5,"StackbleInt":1,"CD":-1,"Value":[1]},
    {"ID":35,"BuffTypeName":"LinkGrow","Priority":1,"TriggerTypeInt":5,"StackbleInt":1,"CD":-1},
    {"ID":36,"BuffTypeName":"Rage","Priority":1,"TriggerTypeInt":0,"StackbleInt":0,"CD":-1,"Value":[2]},
    {"ID":37,"BuffTypeName":"Tough","Priority":1,"TriggerTypeInt":0,"StackbleInt":0,"CD":-1,"Value":[1]},
    {"ID":38,"BuffTypeName":"Confront","Priority":2,"TriggerTypeInt":0,"StackbleInt":0,"CD":-1},
    {"ID":39,"BuffTypeName":"Punish","Priority":9,"TriggerTypeInt":5,"StackbleInt":0,"CD":2,"Value":[3]},
    {"ID":40,"BuffTypeName":"BloodRage","Priority":1,"TriggerTypeInt":0,"StackbleInt":1,"CD":-1,"Value":[1]},
    {"ID":41,"BuffTypeName":"Leakage","Priority":1,"TriggerTypeInt":0,"StackbleInt":1,"CD":-1},
    {"ID":42,"BuffTypeName":"RabidDog","Priority":1,"TriggerTypeInt":0,"StackbleInt":1,"CD":-1},
    {"ID":43,"BuffTypeName":"Struggle","Priority":1,"TriggerTypeInt":0,"StackbleInt":0,"CD":-1,"Value":[50]},
    {"ID":44,"BuffTypeName":"Unyield","Priority":1,"TriggerTypeInt":0,"StackbleInt":0,"CD":-1,"Value":[30]},
    {"ID":45,"BuffTypeName":"Recharge","Priority":1,"TriggerTypeInt":5,"StackbleInt":1,"CD":-1,"Value":[1]},
    {"ID":46,"BuffTypeName":"RedLightning","Priority":1,"TriggerTypeInt":0,"StackbleInt":1,"CD":-1},
    {"ID":47,"BuffTypeName":"Tyrannical","Priority":1,"TriggerTypeInt":0,"StackbleInt":1,"CD":-1},
    {"ID":48,"BuffTypeName":"Pill","Priority":1,"TriggerTypeInt":5,"StackbleInt":0,"CD":-1,"Value":[3]},
    {"ID":49,"BuffTypeName":"Anger","Priority":1,"TriggerTypeInt":3,"StackbleInt":1,"CD":-1},
    {"ID":50,"BuffTypeName":"Mimosa","Priority":1,"TriggerTypeInt":0,"StackbleInt":1,"CD":-1})";

constexpr const char* HeavyStems[] = {
    "Armorize", "Barb", "BleedAttack", "Even", "Odd", "PoisonedKnife", "SharpBlade", "TearWound",
    "WeakAttack", "ReboundHarmMore", "DestroyHarm", "LinkHarm", "Demand", "Enrage", "LinkGrow", "Rage",
    "Tough", "Confront", "Punish", "BloodRage", "Leakage", "RabidDog", "Struggle", "Unyield",
    "Recharge", "RedLightning", "Tyrannical", "Pill", "Anger", "Mimosa"};

std::string Table(std::initializer_list<const char*> rowLists) {
    std::string table = R"({"Value":[)";
    for (const char* rows : rowLists) table += (table.back() == '[' ? "" : ",") + std::string(rows);
    return table + "]}";
}

class Battle {
public:
    /// Each side holds each of its stems with two stacks.
    explicit Battle(std::span<const char* const> heroStems = StatusStems, std::span<const char* const> enemyStems = StatusStems,
                    const std::string& buffRows = Table({StatusRows})) {
        eng::Log::SetEchoToStderr(false);
        engine = &eng::Engine::Boot(std::make_unique<eng::HeadlessHost>(), 1);
        ConfigManager& config = ConfigManager::Instance();
        ok = config.StoreTable("Buff", buffRows) &&
             config.StoreTable("Charactor", R"({"Value":[{"ID":1,"Hp":2000000000,"Attack":3}]})") &&
             config.StoreTable("Enemy", R"({"Value":[{"ID":1,"Hp":[2000000000,2000000000],"Attack":4}]})");
        RegisterRuleModels();
        Model::Instance().Initialize();
        player.Initialize(1, ECharactorType::Player);
        enemy.Initialize(1, ECharactorType::Enemy);
        for (Charactor* side : {&player, &enemy})
            for (const char* stem : side == &player ? heroStems : enemyStems) {
                const int stacks = std::string_view(stem) == "DestroyLimit" ? DestroyLimitStacks : 2;
                side->Buff()->AddBuff(Model::Instance().Buff().CollectBuff(stem, 1, stacks), side, side);
            }
        now = eng::Scheduler::Instance().Now();
    }
    ~Battle() {
        eng::Engine::Shutdown();
        Model::SetMaker(nullptr);
    }

    /// Fires each wait as soon as it is queued.
    void RunToEnd(eng::Task<>& task) {
        eng::Scheduler& scheduler = eng::Scheduler::Instance();
        while (!task.IsDone()) {
            now += eng::ToNanos(DamageInfo::StepSeconds);
            scheduler.BeginFrame(now);
            scheduler.RunWaits();
        }
    }

    eng::Engine* engine = nullptr;
    bool ok = false;
    Charactor player;
    Charactor enemy;
    eng::Nanos now = 0;
};

/// One six-block attack link of the hero, resolved to its end.
void ResolveLinks(benchmark::State& state, Battle& battle) {
    if (!battle.ok) {
        state.SkipWithError("the tables did not load");
        return;
    }
    for (auto _ : state) {
        DamageInfo& record = DamageSystem::CollectDamageInfo(&battle.player, &battle.enemy, EBuffTriggerType::OnLink);
        record.LinkBlockType = EBlockType::Attack;
        record.LinkCount = LinkBlocks;
        record.AddDestroyBlock(EBlockType::Attack, LinkBlocks);
        eng::Task<> task = record.ResolveDamage();
        battle.RunToEnd(task);
    }
    if (battle.enemy.Data()->Hp() >= battle.enemy.Data()->MaxHp()) state.SkipWithError("no link did damage");
}

/// Argument 0: ten core statuses a side; 1: ten buffs a side of the rule and board families.
void BM_LinkResolve(benchmark::State& state) {
    auto battle = state.range(0) == 0 ? std::make_unique<Battle>()
                                      : std::make_unique<Battle>(HeroFamilyStems, EnemyFamilyStems,
                                                                 Table({StatusRows, FamilyRows}));
    ResolveLinks(state, *battle);
}
BENCHMARK(BM_LinkResolve)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PassesHeavy(benchmark::State& state) {
    auto battle = std::make_unique<Battle>(HeavyStems, HeavyStems, Table({StatusRows, HeavyRows}));
    ResolveLinks(state, *battle);
}
BENCHMARK(BM_PassesHeavy)->Unit(benchmark::kMicrosecond);

void BM_PreviewRecord(benchmark::State& state) {
    auto battle = std::make_unique<Battle>();
    if (!battle->ok) {
        state.SkipWithError("the tables did not load");
        return;
    }
    for (auto _ : state) {
        DamageInfo& record = DamageSystem::CollectDamageInfo(&battle->player, &battle->enemy, EBuffTriggerType::OnBattle);
        record.OriginalDamage = record.EndDamage = CardDamage;
        record.ResolvePreDamage();
        benchmark::DoNotOptimize(record.EndDamage);
        record.Release();
    }
    battle.reset();
}
BENCHMARK(BM_PreviewRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
