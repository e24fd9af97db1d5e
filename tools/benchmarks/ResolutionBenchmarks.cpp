// Cost of the battle's core: a six-block attack link resolved from start to end with its waits
// advanced at once, and a card-description preview, each with ten buffs on either side.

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
    {"ID":11,"BuffTypeName":"LastPower","Priority":1,"StackbleInt":1}]})";

class Battle {
public:
    Battle() {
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
        for (Charactor* side : {&player, &enemy})
            for (const char* stem : {"ExtraHarm", "ShieldBonus", "Weak", "Fragile", "HarmMore", "Hard", "Thorns",
                                     "SuckBlood", "Iron", "SelfCure"})
                side->Buff()->AddBuff(Model::Instance().Buff().CollectBuff(stem, 1, 2), side, side);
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

void BM_LinkResolve(benchmark::State& state) {
    auto battle = std::make_unique<Battle>();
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
BENCHMARK(BM_LinkResolve)->Unit(benchmark::kMicrosecond);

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
