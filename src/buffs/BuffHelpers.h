#pragma once
// What many buff classes repeat, written once: record predicates, queueing on a record, the
// preview refresh, drawing cards, and an attribute change that remembers exactly what it applied
// so that detaching undoes that amount whatever the stacks are by then.

#include "battle/board/BoardModifiers.h"
#include "battle/board/BoardTypes.h"
#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorData.h"
#include "battle/resolution/BattleHooks.h"
#include "battle/resolution/DamageInfo.h"
#include "battle/resolution/Percent.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffGroup.h"
#include "engine/core/Random.h"
#include "run/PlayerModel.h"
#include "shell/config/ConfigRows.h"
#include "shell/config/LanguageModel.h"
#include "shell/config/TextIds.h"
#include "shell/core/EventManager.h"
#include "shell/core/Model.h"
#include "shell/core/Utility.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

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

// ---- Board modifiers and other shared rule fields ----
//
// The board, the deck and the enemy's mind have fields that every holder shares and a battle reset
// leaves alone, so a grant that is not taken back exactly stays for the rest of the process. Each
// grant names an entry of the table below, which says how the grant is undone.

namespace game::buffs {

enum class ModifierUndo {
    /// The field goes back to its default (off, false, none).
    RestoreDefault,
    /// The field goes back to what it held before the grant.
    RestoreReplaced,
    /// What the grant added is taken off again, whatever else changed the field meanwhile.
    UndoDelta,
    /// A doubling is halved again (rounding toward zero).
    UndoDoubling,
};

/// A shared field a buff may grant, found afresh at each use (none while its owner is absent).
template <class T>
struct ModifierEntry {
    T* (*Locate)();
    ModifierUndo Undo;
    T Default{};
};

template <auto Field>
auto OnBoard() -> std::remove_reference_t<decltype(std::declval<BoardModifiers&>().*Field)>* {
    BoardModifiers* board = BattleHooks::Instance().Board();
    return board ? &(board->*Field) : nullptr;
}

/// The table of board modifiers.
namespace modifier {
using B = BoardModifiers;
inline constexpr ModifierEntry<bool> LinkCurse{&OnBoard<&B::LinkCurse>, ModifierUndo::RestoreDefault, false};
inline constexpr ModifierEntry<bool> EnergyHold{&OnBoard<&B::EnergyHold>, ModifierUndo::RestoreDefault, false};
inline constexpr ModifierEntry<bool> DestroyHold{&OnBoard<&B::DestroyHold>, ModifierUndo::RestoreDefault, false};
inline constexpr ModifierEntry<bool> Lucky{&OnBoard<&B::Lucky>, ModifierUndo::RestoreDefault, false};
inline constexpr ModifierEntry<bool> LinkBan{&OnBoard<&B::LinkBan>, ModifierUndo::RestoreDefault, false};
inline constexpr ModifierEntry<bool> GainPoint{&OnBoard<&B::GainPoint>, ModifierUndo::RestoreDefault, true};
inline constexpr ModifierEntry<int> CanLinkCount{&OnBoard<&B::CanLinkCount>, ModifierUndo::RestoreDefault, B::Off};
inline constexpr ModifierEntry<int> DestroyRow{&OnBoard<&B::DestroyRow>, ModifierUndo::RestoreDefault, B::Off};
inline constexpr ModifierEntry<int> DestroyColumn{&OnBoard<&B::DestroyColumn>, ModifierUndo::RestoreDefault, B::Off};
inline constexpr ModifierEntry<int> RowExplo{&OnBoard<&B::RowExplo>, ModifierUndo::RestoreDefault, B::Off};
inline constexpr ModifierEntry<int> ColumnExplo{&OnBoard<&B::ColumnExplo>, ModifierUndo::RestoreDefault, B::Off};
inline constexpr ModifierEntry<int> SameExplo{&OnBoard<&B::SameExplo>, ModifierUndo::RestoreDefault, B::Off};
inline constexpr ModifierEntry<int> NearExplo{&OnBoard<&B::NearExplo>, ModifierUndo::RestoreDefault, B::Off};
inline constexpr ModifierEntry<int> TrailBomb{&OnBoard<&B::TrailBomb>, ModifierUndo::RestoreDefault, 0};
inline constexpr ModifierEntry<int> TrailPoint{&OnBoard<&B::TrailPoint>, ModifierUndo::RestoreDefault, 0};
inline constexpr ModifierEntry<int> TrailChoose{&OnBoard<&B::TrailChoose>, ModifierUndo::RestoreDefault, 0};
/// Luck doubles the trail chances that are set, and halves them again when it goes.
inline constexpr ModifierEntry<int> LuckyTrailBomb{&OnBoard<&B::TrailBomb>, ModifierUndo::UndoDoubling, 0};
inline constexpr ModifierEntry<int> LuckyTrailPoint{&OnBoard<&B::TrailPoint>, ModifierUndo::UndoDoubling, 0};
inline constexpr ModifierEntry<int> LuckyTrailChoose{&OnBoard<&B::TrailChoose>, ModifierUndo::UndoDoubling, 0};
inline constexpr ModifierEntry<int> MaxEnergy{&OnBoard<&B::MaxEnergy>, ModifierUndo::UndoDelta, 0};
}  // namespace modifier

/// One buff's grant of a shared field: it remembers what it did, so that `Revoke` undoes exactly
/// that once, however often it is called.
template <class T>
class GrantedModifier {
public:
    explicit constexpr GrantedModifier(const ModifierEntry<T>& entry) : mEntry(entry) {}

    /// Writes `value` (a default- or replaced-restoring entry), adds it (a delta), or doubles
    /// the field (a doubling: `value` is unused).
    void Grant(T value = {}) {
        T* field = mEntry.Locate();
        if (!field) return;
        switch (mEntry.Undo) {
            case ModifierUndo::RestoreReplaced:
                if (!mHeld) mReplaced = *field;
                [[fallthrough]];
            case ModifierUndo::RestoreDefault: *field = value; break;
            case ModifierUndo::UndoDelta:
                if constexpr (!std::is_same_v<T, bool>) {
                    *field += value;
                    mDelta += value;
                }
                break;
            case ModifierUndo::UndoDoubling:
                if constexpr (!std::is_same_v<T, bool>) *field *= 2;
                break;
        }
        mHeld = true;
    }

    void Revoke() {
        if (!std::exchange(mHeld, false)) return;
        const T delta = std::exchange(mDelta, T{});
        T* field = mEntry.Locate();
        if (!field) return;
        switch (mEntry.Undo) {
            case ModifierUndo::RestoreDefault: *field = mEntry.Default; break;
            case ModifierUndo::RestoreReplaced: *field = mReplaced; break;
            case ModifierUndo::UndoDelta:
                if constexpr (!std::is_same_v<T, bool>) *field -= delta;
                break;
            case ModifierUndo::UndoDoubling:
                if constexpr (!std::is_same_v<T, bool>) *field /= 2;
                break;
        }
    }

    /// Lets go of the grant without undoing it, for when another grant now owns the field.
    void Forget() {
        mHeld = false;
        mDelta = T{};
    }
    bool Held() const { return mHeld; }

private:
    const ModifierEntry<T>& mEntry;
    bool mHeld = false;
    T mDelta{};
    T mReplaced{};
};

/// A buff that grants its modifiers on attach and revokes them on detach.
class ModifierBuff : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        Grant();
    }
    void Disattach() override {
        // Shared fields are taken back even when the holder has gone, or they would stay for
        // the rest of the process.
        Revoke();
        BuffBase::Disattach();
    }

protected:
    virtual void Grant() = 0;
    virtual void Revoke() = 0;
};

}  // namespace game::buffs

// ---- the bus while attached, hits that reach health, chances ----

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

// ---- the board's block types: cleared types, the spawn list, banned types ----

namespace game::buffs {

/// The last board action left no block of the type on the board.
inline bool Cleared(EBlockType type) { return BattleHooks::Instance().BlockClear(type); }

/// A real record that destroyed blocks of the type and left none of it standing.
inline bool DestroyedTheLast(const DamageInfo& record, EBlockType type) {
    return !IsPreview(record) && record.CountOf(type) > 0 && Cleared(type);
}

/// A block type a buff adds to the spawn list while attached. It takes out only what it put in:
/// a type the list held already, such as the hero's own extra block, stays when the buff goes.
class SpawnTypeGrant {
public:
    void Grant(EBlockType type) {
        std::vector<EBlockType>* spawns = BattleHooks::Instance().SpawnList();
        if (!spawns || mAdded != EBlockType::None || std::ranges::find(*spawns, type) != spawns->end()) return;
        spawns->push_back(type);
        mAdded = type;
    }
    void Revoke() {
        const EBlockType added = std::exchange(mAdded, EBlockType::None);
        std::vector<EBlockType>* spawns = BattleHooks::Instance().SpawnList();
        if (!spawns || added == EBlockType::None) return;
        if (auto found = std::ranges::find(*spawns, added); found != spawns->end()) spawns->erase(found);
    }

private:
    EBlockType mAdded = EBlockType::None;
};

/// The types a buff has banned from linking. It lifts only the bans it laid itself: a type that
/// another buff had banned already stays banned when this one lets go.
class TypeBans {
public:
    void Ban(EBlockType type) {
        if (type == EBlockType::None || Laid(type) || BattleHooks::Instance().IsTypeDisabled(type)) return;
        BattleHooks::Instance().DisableBlockType(type);
        mLaid.push_back(type);
    }
    void Lift(EBlockType type) {
        if (!Laid(type)) return;
        std::erase(mLaid, type);
        BattleHooks::Instance().EnableBlockType(type);
    }
    void LiftAll() {
        for (const EBlockType type : std::exchange(mLaid, {})) BattleHooks::Instance().EnableBlockType(type);
    }
    bool Laid(EBlockType type) const { return std::ranges::find(mLaid, type) != mLaid.end(); }

private:
    std::vector<EBlockType> mLaid;
};

}  // namespace game::buffs

// ---- health lost, grants at once ----

namespace game::buffs {

/// The combatant is there and has not died.
inline bool Alive(const Charactor* side) { return side && side->Data() && !side->IsDeath(); }

/// An "AttrChange" telling that `side` lost health.
inline bool IsHpLoss(const EventArg& arg, const Charactor* side) {
    return side && arg.Get<ECharactorType>(0) == side->Type() && arg.Get<EAttrType>(1) == EAttrType::Hp &&
           arg.Get<int>(2) < 0;
}

/// Adds a fresh buff of the stem to `holder` at once, given by the holder itself and merged into
/// one it holds by the row's stack rule; none without a row or a group.
BuffBase* GrantNow(Charactor* holder, std::string_view stem, int stacks, int level = 1);

}  // namespace game::buffs

// ---- hits past the shield, link shapes, what a link yields, counters that pay out ----

namespace game::buffs {

/// The hit is larger than the shield of `target`, so some of it gets through.
inline bool HitPassesShield(const DamageInfo& record, const Charactor* target) {
    const int shield = target && target->Data() ? target->Data()->Shield() : 0;
    return record.EndDamage > 0 && record.EndDamage > shield;
}

/// The record is a link of `type` at least `minLength` blocks long.
inline bool LinkIs(const DamageInfo& record, EBlockType type, int minLength = 1) {
    return record.LinkBlockType == type && record.LinkCount >= minLength;
}

/// Scales what a link of one block type put into the record: attacks their damage, sacrifices
/// their bleeding and damage, every other plain type its own field. Dirt and trail types yield
/// nothing, so nothing changes for them.
inline void ScaleYield(DamageInfo& record, EBlockType type, int factor) {
    switch (type) {
        case EBlockType::Attack: record.EndDamage *= factor; break;
        case EBlockType::Shield: record.Shield *= factor; break;
        case EBlockType::Power: record.Power *= factor; break;
        case EBlockType::Energy: record.Energy *= factor; break;
        case EBlockType::Poison: record.Poison *= factor; break;
        case EBlockType::Sacrifice:
            record.Sacrifice *= factor;
            record.EndDamage *= factor;
            break;
        case EBlockType::Cure: record.Cure *= factor; break;
        default: break;
    }
}

/// A counter that pays once for every `every` it gathers.
struct Payout {
    int Payouts = 0;
    int Remainder = 0;
};
/// Adds to the counter; a step of 0 or less never pays and keeps the total.
inline Payout AccumulatePay(int counter, int add, int every) {
    const int total = counter + add;
    if (every <= 0) return {0, total};
    return {total / every, total % every};
}

/// The base of a buff that counts in the one counter its icon shows, from 0 at every attach.
class CountingBuff : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        // The counter is there before the icon first shows it.
        InitCollect(1);
        BuffBase::Attach(source, target);
    }

protected:
    int Counter() const { return CollectCount().empty() ? 0 : CollectCount()[0]; }
    void SetCounter(int value) { SetCollect(0, value); }
};

}  // namespace game::buffs

// ---- what a destroyed block type yields, every n-th event, texts by level ----

namespace game::buffs {

/// Adds `amount` more of what blocks of `type` yield to the record: an attack block deals the
/// holder's `attack` per point, a sacrifice block bleeds the target and hurts the holder alike.
/// Types that yield nothing on a record are left alone.
inline void AddYield(DamageInfo& record, EBlockType type, int amount, int attack) {
    switch (type) {
        case EBlockType::Attack: record.EndDamage += amount * attack; break;
        case EBlockType::Shield: record.Shield += amount; break;
        case EBlockType::Power: record.Power += amount; break;
        case EBlockType::Energy: record.Energy += amount; break;
        case EBlockType::Poison: record.Poison += amount; break;
        case EBlockType::Sacrifice:
            record.Sacrifice += amount;
            record.OriginalDamage += amount;
            record.EndDamage += amount;
            break;
        case EBlockType::Cure: record.Cure += amount; break;
        default: break;
    }
}

/// Whether the n-th event is the one that reaches the count exactly or any count from n on.
enum class NthRule { Equal, AtLeast };

/// One more event on a counter that restarts when it fires.
struct NthStep {
    /// The counter to keep afterwards.
    int Count;
    bool Fires;
};
inline NthStep CountTowards(int count, int n, NthRule rule) {
    const int next = count + 1;
    const bool fires = rule == NthRule::Equal ? next == n : next >= n;
    return {fires ? 0 : next, fires};
}

/// A buff's description with numbers of its own choosing, for a rule that reads both its stacks
/// and its values.
inline std::string DescWith(const BuffBase& buff, std::initializer_list<int> values) {
    return buff.RefConfig() ? Utility::ValueStringFormat(buff.RefConfig()->Desc(), values) : std::string();
}

/// A buff's own description at level 1, and the upgraded one above it; no numbers in either.
inline std::string DescByLevel(const BuffBase& buff) {
    const int levelOne = TextOffset::BuffDesc + buff.ID();
    return LanguageModel::GetLanguage(buff.Level() == 1 ? levelOne : TextOffset::UpgradedDesc(levelOne));
}

}  // namespace game::buffs

// ---- shields, dirt, maximum hit points, counters of every n-th record ----

namespace game::buffs {

/// The combatant's current shield; 0 without one.
inline int ShieldOf(const Charactor* side) { return side && side->Data() ? side->Data()->Shield() : 0; }

/// The destroyed dirt blocks of the record (Wound to Web), entry by entry in their order.
template <class F>
void ForEachDirt(const DamageInfo& record, F&& visit) {
    for (const auto& [type, count] : record.DestroyBlockDict)
        if (blocktype::IsDirt(type)) visit(type, count);
}

/// The battle's enemy; none outside a battle.
inline Charactor* BattleEnemy() {
    auto& enemy = BattleHooks::Instance().BattleEnemy;
    return enemy ? enemy() : nullptr;
}

/// A change of the holder's maximum HP that lasts for the rest of the run: the hero's is counted
/// in the run's account, which a continued run adds back (a gain heals by as much when `heal`).
inline void ChangeRunMaxHp(Charactor* holder, int amount, bool heal) {
    if (holder && holder->Data()) Model::Instance().Player().ChangeRunMaxHp(*holder->Data(), amount, heal);
}
/// A change of the holder's maximum HP that lasts only while a buff holds it.
inline void ChangeHeldMaxHp(Charactor* holder, int amount, bool heal) {
    if (holder && holder->Data()) holder->Data()->ChangeMaxHp(amount, heal);
}

/// How a count of records in a buff's first counter pays: when it reaches n exactly, or once it
/// is n or more (for an n that can shrink below the count, such as the stacks).
enum class EveryNth { Equal, AtLeast };

/// Counts one more record towards every n-th; true when this one pays, the count then starting
/// again from 0. A count that is not kept (a preview's) tells what would pay and changes nothing.
inline bool CountTowards(BuffBase& buff, int n, EveryNth rule, bool keep) {
    const int count = (buff.CollectCount().empty() ? 0 : buff.CollectCount()[0]) + 1;
    const bool pays = rule == EveryNth::Equal ? count == n : count >= n;
    if (keep) buff.SetCollect(0, pays ? 0 : count);
    return pays;
}

}  // namespace game::buffs
