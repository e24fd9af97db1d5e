#pragma once
// What many buff classes repeat, written once: record predicates, queueing on a record, the
// preview refresh, drawing cards, and an attribute change that remembers exactly what it applied
// so that detaching undoes that amount whatever the stacks are by then.

#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorData.h"
#include "battle/resolution/BattleHooks.h"
#include "battle/resolution/DamageInfo.h"
#include "battle/resolution/Percent.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffGroup.h"

#include <string_view>

namespace game::buffs {

inline bool IsPreview(const DamageInfo& record) { return record.PreDamage; }
inline bool IsTrigger(const DamageInfo& record, EBuffTriggerType type) { return record.TriggerType == type; }

inline bool IsEnemy(const Charactor* side) { return side && side->Type() == ECharactorType::Enemy; }
inline bool IsPlayer(const Charactor* side) { return side && side->Type() == ECharactorType::Player; }
inline bool IsLivingEnemy(const Charactor* side) { return IsEnemy(side) && !side->IsDeath(); }

/// The combatant holds a buff of the stem.
inline BuffBase* Holds(const Charactor* side, std::string_view stem) {
    return side && side->Buff() ? side->Buff()->FindBuff(stem) : nullptr;
}

/// The battle's hero: the one the battle names, or else whichever side of the record is the player.
inline Charactor* PlayerOf(const DamageInfo& record) {
    if (auto& player = BattleHooks::Instance().BattlePlayer)
        if (Charactor* found = player()) return found;
    if (IsPlayer(record.Source)) return record.Source;
    if (IsPlayer(record.Target)) return record.Target;
    return nullptr;
}

/// Recomputes the enemy's intention preview after a change it reads.
inline void RefreshPreview() { BattleHooks::Instance().RefreshIntention(); }
inline void RefreshIfLivingEnemy(const Charactor* holder) {
    if (IsLivingEnemy(holder)) RefreshPreview();
}
inline void RefreshIfEnemy(const Charactor* holder) {
    if (IsEnemy(holder)) RefreshPreview();
}
inline void RefreshIfPlayer(const Charactor* holder) {
    if (IsPlayer(holder)) RefreshPreview();
}

/// The base of a buff whose stacks a preview reads: every change of its stacks recomputes the
/// enemy's intention when `Refresh` finds the holder on the side the preview looks at.
template <void (*Refresh)(const Charactor*)>
class PreviewedStacksBuff : public BuffBase {
public:
    using BuffBase::Stack;
    void Stack(BuffBase& other) override {
        BuffBase::Stack(other);
        Refresh(Target());
    }
    void Stack(int count) override {
        BuffBase::Stack(count);
        Refresh(Target());
    }
};

/// Draws cards into the hand.
inline void Draw(int count) {
    if (auto& draw = BattleHooks::Instance().AddChooseCard) draw(count);
}

/// Queues a buff on the holder's own side of the record: from the source pass and the back pass
/// the holder is the source, from the target pass it is the target.
inline void QueueSelf(DamageInfo& record, bool holderIsSource, std::string_view stem, int stacks, int level = 1) {
    if (holderIsSource) record.AddSSBuff(stem, stacks, level);
    else record.AddTTBuff(stem, stacks, level);
}
/// Queues a buff from the holder onto its opponent.
inline void QueueOpponent(DamageInfo& record, bool holderIsSource, std::string_view stem, int stacks, int level = 1) {
    if (holderIsSource) record.AddSTBuff(stem, stacks, level);
    else record.AddTSBuff(stem, stacks, level);
}

/// An attribute a buff raises or lowers while attached. It keeps the total it asked for, so that
/// taking it back undoes exactly that, however the stacks moved in between.
class AppliedAttribute {
public:
    using Getter = int (CharactorData::*)() const;
    using Setter = void (CharactorData::*)(int);

    AppliedAttribute(Getter get, Setter set) : mGet(get), mSet(set) {}

    void Add(Charactor* holder, int amount) {
        if (!holder || !holder->Data() || amount == 0) return;
        CharactorData& data = *holder->Data();
        (data.*mSet)((data.*mGet)() + amount);
        mApplied += amount;
    }
    /// Takes back everything still applied.
    void Undo(Charactor* holder) {
        const int applied = mApplied;
        mApplied = 0;
        if (!holder || !holder->Data() || applied == 0) return;
        CharactorData& data = *holder->Data();
        (data.*mSet)((data.*mGet)() - applied);
    }
    void Forget() { mApplied = 0; }
    int Applied() const { return mApplied; }

private:
    Getter mGet;
    Setter mSet;
    int mApplied = 0;
};

/// The stacks a merge or an add really put on, after the cap.
class StackDelta {
public:
    explicit StackDelta(const BuffBase& buff) : mBuff(buff), mBefore(buff.StackCount()) {}
    int Added() const { return mBuff.StackCount() - mBefore; }

private:
    const BuffBase& mBuff;
    int mBefore;
};

}  // namespace game::buffs

// ---- the bus while attached, hits that reach health, chances ----

#include "engine/core/Random.h"
#include "shell/core/EventManager.h"

namespace game::buffs {

/// Binds a buff's handler for as long as it is attached. Binding twice changes nothing; a handler
/// is the pair of instance and method.
template <class T>
void Listen(std::string_view event, T* buff, void (T::*handler)(const EventArg&)) {
    EventManager::Instance().Binding(event, buff, handler);
}
/// Unbinds at detach whether or not the holder is still there, so that no pooled instance keeps
/// listening.
template <class T>
void StopListening(std::string_view event, T* buff, void (T::*handler)(const EventArg&)) {
    if (EventManager::Exists()) EventManager::Instance().Unbinding(event, buff, handler);
}

/// The hit gets past the shield of `target` and takes health.
inline bool HitReachesHp(const DamageInfo& record, const Charactor* target) {
    const int shield = target && target->Data() ? target->Data()->Shield() : 0;
    return record.HpDamage > 0 || record.EndDamage > shield;
}

/// A uniform integer from `min` inclusive to `max` exclusive, from the run's stream that the
/// game's chances draw from (the battle's own generator is kept for shuffles).
inline int RollRange(int min, int max) { return eng::RandomStreams::Get(eng::RandomStream::Run).Range(min, max); }

}  // namespace game::buffs
