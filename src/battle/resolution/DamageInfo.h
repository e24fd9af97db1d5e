#pragma once
// The resolution record: every action of a battle (a link, a card, an intention, a turn tick, the
// battle's start and win, a map action) is carried by one. Its producer fills in what the action
// contributes, then either resolves it (`ResolveDamage`: the buffs of both sides rewrite it in
// three passes, it is applied in a fixed order with short waits, and it returns to its pool) or
// previews it (`ResolvePreDamage`: the same arithmetic and passes, nothing applied, the producer
// reads the numbers and calls `Release`). Buffs given during a resolution are queued on the record
// and handed to the groups near its end.
//
// Records come only from `DamageSystem`. A record that goes back to the pool while its resolution
// is still waiting (the battle was left) is fenced off: the resolution stops at its next wake-up
// and touches the record no more.

#include "engine/tasks/Task.h"
#include "shell/core/Enums.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class BuffBase;
class Charactor;

class DamageInfo {
public:
    /// Each visible step of a resolution waits this long.
    static constexpr double StepSeconds = 0.2;
    using BuffQueue = tsl::ordered_map<std::string, BuffBase*>;
    using BlockMap = tsl::ordered_map<EBlockType, int>;

    DamageInfo();
    ~DamageInfo();
    DamageInfo(const DamageInfo&) = delete;
    DamageInfo& operator=(const DamageInfo&) = delete;

    int ID = 0;
    bool Enable = true;
    Charactor* Source = nullptr;
    Charactor* Target = nullptr;
    int LinkCount = 0;
    int DestroyCount = 0;
    int SelfDamage = 0;
    int OriginalDamage = 0;
    int ReboundDamage = 0;
    int PoisonDamage = 0;
    int StolenHp = 0;
    int Cure = 0;
    int HpDamage = 0;
    int EndDamage = 0;
    int Shield = 0;
    int TargetShield = 0;
    int Power = 0;
    int Poison = 0;
    /// Stacks of "Bleed" the source puts on the target.
    int Sacrifice = 0;
    int Energy = 0;
    /// Link energy the board gains.
    int Point = 0;
    /// Cards drawn into the hand.
    int Pick = 0;
    bool PreDamage = false;
    EBlockType LinkBlockType = EBlockType::None;
    EBuffTriggerType TriggerType = EBuffTriggerType::OnBattle;
    /// Destroyed blocks per type, in the order the types were first entered.
    BlockMap DestroyBlockDict;
    BuffQueue SSBuffs;
    BuffQueue STBuffs;
    BuffQueue TSBuffs;
    BuffQueue TTBuffs;

    /// Enabled, both sides present, neither dead.
    bool Active() const;
    /// The record carries an attack: Attack among its destroyed blocks, or an Attack link.
    bool IsAttack() const;
    /// Destroyed blocks of one type, 0 when none.
    int CountOf(EBlockType type) const;
    /// Adds destroyed blocks of a type, keeping the order types were first entered.
    void AddDestroyBlock(EBlockType type, int count);

    void ResetInfo();
    void Release();

    // Queue a buff: source to source, source to target, target to source, target to target.
    void AddSSBuff(std::string_view stem, int stacks, int level);
    void AddSTBuff(std::string_view stem, int stacks, int level);
    void AddTSBuff(std::string_view stem, int stacks, int level);
    void AddTTBuff(std::string_view stem, int stacks, int level);

    /// Applies the record in the fixed order, with its waits, and returns it to the pool.
    eng::Task<> ResolveDamage();
    /// The numbers the record would produce; changes nothing.
    void ResolvePreDamage();

    // The steps of the order; only ResolveDamage calls them.
    eng::Task<> ResolveSelfDamage(uint32_t generation);
    eng::Task<> ResolvePower(uint32_t generation);
    eng::Task<> ResolveCure(uint32_t generation);
    eng::Task<> ResolveShield(uint32_t generation);
    eng::Task<> ResolveSacrifice(uint32_t generation);
    eng::Task<> ResolvePoison(uint32_t generation);
    void ResolveEnergy();
    void ResolveShieldDamage();
    eng::Task<> ResolveAttack(uint32_t generation);
    eng::Task<> ResolveTargetShield(uint32_t generation);
    void ResolveBuff();
    void ResolvePoint();
    void ResolvePick();

    /// Changes every time the record is drawn or returned; a resolution that finds it changed stops.
    uint32_t Generation() const { return mGeneration; }

private:
    friend class DamageSystem;

    bool Stale(uint32_t generation) const { return mGeneration != generation; }
    void ConvertBlocks(bool preview);
    void Queue(BuffQueue& queue, std::string_view stem, int stacks, int level);
    static void DropQueue(BuffQueue& queue);
    static void HandOver(BuffQueue& queue, Charactor* source, Charactor* target);

    uint32_t mGeneration = 0;
};

}  // namespace game
