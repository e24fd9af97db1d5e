#pragma once
// The base of every buff: a status, trait or equipment effect attached to one combatant, made from
// one row of the buff table. It gives every buff class attaching and detaching, stacks and their
// cap, the cooldown, table values scaled by level, the description, counters, enabling, and the
// trigger gate that decides which of its hooks a resolution record reaches.
//
// Holders, queues, windows and cards handle live buffs through this class (`IBuffBase` names the
// same thing). The buff model owns every instance for the whole process; groups, queues and pools
// hold plain pointers to them.
//
// `Stack(BuffBase&)` and `Stack(int)` are overloads of one virtual name: a class that overrides
// one says `using BuffBase::Stack;` so that the other stays visible.

#include "shell/core/Enums.h"

#include <string>
#include <vector>

namespace game {

class Charactor;
class CharactorData;
class DamageInfo;
class BuffGroup;
struct BuffConfig;

class BuffBase {
public:
    static constexpr int MaxStack = 999;

    virtual ~BuffBase() = default;

    Charactor* Source() const { return mSource; }
    void SetSource(Charactor* value) { mSource = value; }
    /// The holder: the combatant whose group holds the buff.
    Charactor* Target() const { return mTarget; }
    void SetTarget(Charactor* value) { mTarget = value; }

    int ID() const;
    int UID() const { return mUID; }
    void SetUID(int value) { mUID = value; }
    int Priority() const;
    const std::vector<int>& Value() const;
    const std::vector<int>& UpgradeValue() const;
    int Level() const { return mLevel; }
    void SetLevel(int value) { mLevel = value; }
    int CD() const { return mCD; }
    void SetCD(int value) { mCD = value; }
    int StackCount() const { return mStackCount; }
    void SetStackCount(int value) { mStackCount = value; }
    const std::vector<int>& CollectCount() const { return mCollectCount; }
    bool Enable() const { return mEnable; }
    /// True when the row is missing or dispersible.
    bool Disperse() const;
    const BuffConfig* RefConfig() const { return mRefConfig; }
    EBuffTriggerType TriggerType() const { return mTriggerType; }
    void SetTriggerType(EBuffTriggerType value) { mTriggerType = value; }
    /// The row's stem ("Poison"); empty without a row.
    const std::string& Stem() const;

    /// The holder is set and its scene object still exists.
    bool HasHolder() const;
    /// The group whose list holds this instance, or none.
    BuffGroup* Group() const { return mGroup; }
    /// True while the instance sits idle in its pool.
    bool Pooled() const { return mPooled; }

    void Initialize(const BuffConfig& row, int uid, int level, int stacks);
    virtual void Attach(Charactor* source, Charactor* target);
    virtual void Disattach();
    /// Detaches, then goes back to the pool of its id.
    void Release();
    virtual void Reset();
    /// Clears per-battle state of an instance that outlives the battle's end.
    virtual void ResetBattleStatus() {}

    /// Table value `index` at the buff's level; a table error (logged, 0) when the row is short.
    int GetValue(int index) const;
    virtual std::string GetDesc() const;

    virtual void SourceDamageFilter(DamageInfo&) {}
    virtual void TargetDamageFilter(DamageInfo&) {}
    virtual void BackDamageFilter(DamageInfo&) {}

    // ---- Rules the battle core leaves to the holder's buffs ----
    /// The power step of a record that brings `gained` power to the holder: a buff that changes how
    /// power builds up writes it and says true; when none does, the record's power replaces the
    /// holder's.
    virtual bool GainPower(CharactorData& holder, int gained);
    /// The holder's hit points reached 0: a buff that saves it from death says true.
    virtual bool Revive(CharactorData& holder);
    /// A dispersal of the holder's buffs takes this one away; by default when its row says so.
    virtual bool GoesOnDispersal() const { return Disperse(); }

    /// Merges a newcomer of the same id into this instance.
    virtual void Stack(BuffBase& other);
    /// Adds (or with a negative count removes) stacks.
    virtual void Stack(int count);
    virtual void Upgrade();
    virtual void SetEnable(bool value);

    /// Disperses the holder's group. A buff that does so from its own hook is itself released
    /// when its row is dispersible: it goes on touching itself only while this returns true.
    bool DisperseHolderGroup();

    void SetCollect(int index, int value);
    void SaveCollect();
    void ClearStack();
    void InitCD();
    void InitCollect(int count);
    void PlayEffect();

    // The trigger gate in front of each filter; the source pass also counts the cooldown down.
    void SourceDamageResolve(DamageInfo& record);
    void TargetDamageResolve(DamageInfo& record);
    void BackDamageResolve(DamageInfo& record);

protected:
    /// "BuffChange" for the holder; quiet without one.
    void NotifyChange();

private:
    friend class BuffGroup;
    friend class BuffModel;

    bool PassesGate(const DamageInfo& record) const;
    /// The holder's group deletes the oldest instance of this id.
    void DeleteFromHolder();

    Charactor* mSource = nullptr;
    Charactor* mTarget = nullptr;
    int mUID = 0;
    int mCD = 0;
    int mStackCount = 0;
    std::vector<int> mCollectCount;
    bool mEnable = true;
    const BuffConfig* mRefConfig = nullptr;
    int mLevel = 1;
    EBuffTriggerType mTriggerType = EBuffTriggerType::OnBattle;
    BuffGroup* mGroup = nullptr;
    bool mPooled = false;
};

using IBuffBase = BuffBase;

}  // namespace game
