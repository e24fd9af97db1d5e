// Cost of the battle's core: a six-block attack link resolved from start to end with its waits
// advanced at once, and a card-description preview, each with ten buffs on either side (for the
// link, either core statuses or buffs of the rule and board families).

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
#include <string_view>
#include <vector>

namespace {

using namespace game;

constexpr int LinkBlocks = 6;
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
    {"ID":11,"BuffTypeName":"LastPower","Priority":1,"StackbleInt":1},
    {"ID":12,"BuffTypeName":"TempAttack","Priority":2,"StackbleInt":1},
    {"ID":21,"BuffTypeName":"BurnAttack","Priority":0,"CD":-1},
    {"ID":22,"BuffTypeName":"Tingle","Priority":0,"StackbleInt":1,"CD":-1},
    {"ID":23,"BuffTypeName":"LinkCurse","Priority":0,"TriggerTypeInt":5,"CD":-1},
    {"ID":24,"BuffTypeName":"Interference","Priority":0,"TriggerTypeInt":5,"CD":-1},
    {"ID":25,"BuffTypeName":"RepeatAttackPoint","Priority":0,"CD":-1},
    {"ID":26,"BuffTypeName":"Transformer","Priority":0,"CD":-1},
    {"ID":27,"BuffTypeName":"NeckRing","Priority":0,"TriggerTypeInt":5,"CD":-1},
    {"ID":28,"BuffTypeName":"BurnCore","Priority":0,"TriggerTypeInt":5,"CD":-1,"Value":[1,2]},
    {"ID":29,"BuffTypeName":"Assault","Priority":0,"TriggerTypeInt":5,"CD":-1},
    {"ID":30,"BuffTypeName":"Joke","Priority":0,"TriggerTypeInt":5,"CD":-1},
    {"ID":31,"BuffTypeName":"Charm","Priority":5,"CD":-1},
    {"ID":32,"BuffTypeName":"DestroyLimit","Priority":0,"CD":-1},
    {"ID":33,"BuffTypeName":"ArmorHate","Priority":7,"CD":-1},
    {"ID":34,"BuffTypeName":"HurtAttack","Priority":9,"CD":-1},
    {"ID":35,"BuffTypeName":"LinkChangeAI","Priority":9,"CD":-1},
    {"ID":36,"BuffTypeName":"Copy","Priority":9,"CD":-1},
    {"ID":37,"BuffTypeName":"Weakness","Priority":2,"TriggerTypeInt":3,"StackbleInt":1,"CD":-1}]})";

/// Which ten buffs each side holds.
enum class Holding { CoreStatuses = 0, RuleAndBoardFamilies = 1 };
using Stems = std::vector<const char*>;

const Stems CoreStatuses = {"ExtraHarm", "ShieldBonus", "Weak", "Fragile", "HarmMore", "Hard", "Thorns",
                            "SuckBlood", "Iron", "SelfCure"};
// Buffs of the board, rule, enemy mind and hand families that act on links and stay.
const Stems HeroFamilies = {"BurnAttack", "Tingle", "LinkCurse", "Interference", "RepeatAttackPoint", "Transformer",
                            "NeckRing", "BurnCore", "Assault", "Joke"};
const Stems EnemyFamilies = {"Charm", "DestroyLimit", "Tingle", "BurnAttack", "Transformer", "ArmorHate", "HurtAttack",
                             "LinkChangeAI", "Copy", "Weakness"};
/// Enough that the limit trips now and then rather than on every link.
constexpr int DestroyLimitStacks = 100;

class Battle {
public:
    explicit Battle(Holding holding = Holding::CoreStatuses) {
        eng::Log::SetEchoToStderr(false);
        engine = &eng::Engine::Boot(std::make_unique<eng::HeadlessHost>(), 1);
        ConfigManager& config = ConfigManager::Instance();
        ok = config.StoreTable("Buff", BuffRows) &&
             config.StoreTable("Charactor", R"({"Value":[{"ID":1,"Hp":2000000000,"Attack":3}]})") &&
             config.StoreTable("Enemy", R"({"Value":[{"ID":1,"Hp":[2000000000,2000000000],"Attack":4}]})");
        RegisterRuleModels();
        Model::Instance().Initialize();
        player.Initialize(1, ECharactorType::Player);
        enemy.Initialize(1, ECharactorType::Enemy);
        const bool families = holding == Holding::RuleAndBoardFamilies;
        for (Charactor* side : {&player, &enemy})
            for (const char* stem : !families ? CoreStatuses : side == &player ? HeroFamilies : EnemyFamilies) {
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

/// Argument 0: ten core statuses a side; 1: ten buffs a side of the rule and board families.
void BM_LinkResolve(benchmark::State& state) {
    auto battle = std::make_unique<Battle>(Holding(state.range(0)));
    if (!battle->ok) {
        state.SkipWithError("the tables did not load");
        return;
    }
    for (auto _ : state) {
        DamageInfo& record = DamageSystem::CollectDamageInfo(&battle->player, &battle->enemy, EBuffTriggerType::OnLink);
        record.LinkBlockType = EBlockType::Attack;
        record.LinkCount = LinkBlocks;
        record.AddDestroyBlock(EBlockType::Attack, LinkBlocks);
        eng::Task<> task = record.ResolveDamage();
        battle->RunToEnd(task);
    }
    if (battle->enemy.Data()->Hp() >= battle->enemy.Data()->MaxHp()) state.SkipWithError("no link did damage");
    battle.reset();
}
BENCHMARK(BM_LinkResolve)->Arg(int(Holding::CoreStatuses))->Arg(int(Holding::RuleAndBoardFamilies))->Unit(benchmark::kMicrosecond);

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
