/*
 * Carries one buff through its life: Initialize loads it from a table row, Attach ties it to a
 * holder, Disattach empties it and Release hands it back to the buff model. A buff whose stacks
 * reach 0 does not unlist itself but asks the holder's group to delete its id, which may release
 * this very object, so callers must not rely on its state afterwards. Notices and effects need a
 * present holder and are silently dropped without one. Records arrive through the three resolve
 * methods, which test the trigger type before a virtual filter runs.
 */
#include "buffs/BuffBase.h"

#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorData.h"
#include "battle/resolution/BattleHooks.h"
#include "battle/resolution/DamageInfo.h"
#include "buffs/BuffGroup.h"
#include "buffs/BuffModel.h"
#include "shell/config/ConfigRows.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/LogUtil.h"
#include "shell/core/Model.h"
#include "shell/core/Utility.h"

#include <fmt/format.h>

namespace game {

namespace {

// Value, UpgradeValue and Stem return references, so a buff without a row needs empty objects that
// outlive the call.
const std::vector<int> NoValues;
const std::string NoStem;

enum class DescFill { Plain = 0, Stacks = 1, EveryValue = 2, FirstValueEverywhere = 3 };

}  // namespace

int BuffBase::ID() const { return mRefConfig ? mRefConfig->ID : 0; }
int BuffBase::Priority() const { return mRefConfig ? mRefConfig->Priority : 0; }
const std::vector<int>& BuffBase::Value() const { return mRefConfig ? mRefConfig->Value : NoValues; }
const std::vector<int>& BuffBase::UpgradeValue() const { return mRefConfig ? mRefConfig->UpgradeValue : NoValues; }
bool BuffBase::Disperse() const { return !mRefConfig || mRefConfig->Disperse(); }
const std::string& BuffBase::Stem() const { return mRefConfig ? mRefConfig->BuffTypeName : NoStem; }

bool BuffBase::HasHolder() const { return mTarget && mTarget->Present(); }

void BuffBase::Initialize(const BuffConfig& row, int uid, int level, int stacks) {
    // Keeps a pointer and no copy, so the row must live as long as the buff reads it.
    mRefConfig = &row;
    mEnable = true;
    mStackCount = stacks;
    mUID = uid;
    mLevel = level;
    mTriggerType = row.BuffTriggerType();
    // Runs last because a row with a CD of 0 takes its cooldown from the stacks set above.
    InitCD();
}

void BuffBase::Attach(Charactor* source, Charactor* target) {
    mSource = source;
    mTarget = target;
    // Both calls read mTarget and do nothing without a present holder, so the target has to be set
    // first.
    NotifyChange();
    PlayEffect();
}

void BuffBase::Disattach() {
    mCD = 0;
    mStackCount = 0;
    // Sent while mTarget is still set and the stacks are already 0, so listeners read an emptied
    // buff; after Reset the notice would be dropped.
    NotifyChange();
    Reset();
}

void BuffBase::Release() {
    Disattach();
    Model::Instance().Buff().ReleaseBuff(this);
}

// The row, UID and level stay as they were, so ID() still answers when Release passes the detached
// buff to the model.
void BuffBase::Reset() {
    mCD = 0;
    mStackCount = 0;
    std::fill(mCollectCount.begin(), mCollectCount.end(), 0);
    mSource = nullptr;
    mTarget = nullptr;
    mEnable = true;
}

int BuffBase::GetValue(int index) const {
    const std::vector<int>& base = Value();
    if (index < 0 || size_t(index) >= base.size()) {
        LogUtil::LogError(fmt::format("buff {}: no value {} in its row", ID(), index));
        return 0;
    }
    const std::vector<int>& upgrade = UpgradeValue();
    const int step = size_t(index) < upgrade.size() ? upgrade[size_t(index)] : 0;
    // Level 1 gives the plain base value. With base 5, upgrade 2 and level 3 the result is 5 + 2 *
    // 2 = 9; an index beyond the upgrade list has a step of 0.
    return base[size_t(index)] + step * (mLevel - 1);
}

std::string BuffBase::GetDesc() const {
    if (!mRefConfig) return {};
    const std::string format = mRefConfig->Desc();
    std::vector<int> values;
    switch (DescFill(mRefConfig->DescType)) {
        case DescFill::Stacks: values.push_back(mStackCount); break;
        case DescFill::EveryValue:
            for (size_t i = 0; i < Value().size(); ++i) values.push_back(GetValue(int(i)));
            break;
        case DescFill::FirstValueEverywhere: {
            if (Value().empty()) break;
            int first = GetValue(0);
            // Each placeholder gets the same number: three table values, a first value of 4 and 3
            // stacks give 12, 12, 12 on an Enable row.
            if (mRefConfig->StackType() == EBuffStackType::Enable) first *= mStackCount;
            values.assign(Value().size(), first);
            break;
        }
        default: return format;
    }
    return Utility::ValueStringFormat(format, values);
}

void BuffBase::Stack(BuffBase& other) {
    const EBuffStackType type = mRefConfig ? mRefConfig->StackType() : EBuffStackType::Disable;
    if (type == EBuffStackType::SameLevel) {
        if (other.mLevel == mLevel) mStackCount += other.mStackCount;
    } else if (type == EBuffStackType::Enable) {
        mStackCount += other.mStackCount;
    }
    // The cap applies to the sum, so 990 stacks plus 20 end at 999.
    mStackCount = std::min(MaxStack, mStackCount);
    // A row with a CD of 0 uses mCD as a mirror of its stacks; without this line ClearDisableBuff
    // would judge the buff by an outdated count.
    if (mRefConfig && mRefConfig->CD == 0) mCD = mStackCount;
    if (mStackCount == 0) {
        // The group may release and reset this instance here, so the effect and the notice below
        // must not follow.
        DeleteFromHolder();
        return;
    }
    if (!HasHolder()) return;
    if (other.mStackCount > 0) PlayEffect();
    NotifyChange();
}

void BuffBase::Stack(int count) {
    const EBuffStackType type = mRefConfig ? mRefConfig->StackType() : EBuffStackType::Disable;
    if (type == EBuffStackType::Enable || type == EBuffStackType::SameLevel) mStackCount += count;
    mStackCount = std::min(MaxStack, mStackCount);
    if (mRefConfig && mRefConfig->CD == 0) mCD = mStackCount;
    if (!HasHolder()) return;
    if (mStackCount != 0) {
        if (count > 0) PlayEffect();
        NotifyChange();
    } else {
        DeleteFromHolder();
    }
}

bool BuffBase::GainPower(CharactorData&, int) { return false; }

bool BuffBase::Revive(CharactorData&) { return false; }

void BuffBase::Upgrade() {
    ++mLevel;
    NotifyChange();
}

void BuffBase::SetEnable(bool value) {
    mEnable = value;
    NotifyChange();
}

void BuffBase::SetCollect(int index, int value) {
    if (index < 0 || size_t(index) >= mCollectCount.size()) return;
    mCollectCount[size_t(index)] = value;
    NotifyChange();
}

bool BuffBase::DisperseHolderGroup() {
    if (!HasHolder() || !mTarget->Buff()) return false;
    // Remembered before the dispersal, because a release clears both members. The final test then
    // tells whether this is still the same listed buff on the same holder.
    Charactor* holder = mTarget;
    BuffGroup* group = mGroup;
    holder->Buff()->DisperseBuff();
    return !mPooled && mGroup == group && mTarget == holder;
}

void BuffBase::SaveCollect() {
    if (!HasHolder() || mCollectCount.empty()) return;
    if (auto& save = BattleHooks::Instance().SaveBuffCollect) save(ID(), mCollectCount[0]);
}

void BuffBase::ClearStack() {
    // A buff nobody holds has no group to leave, and its stacks are its pool's business.
    if (!HasHolder()) return;
    mStackCount = 0;
    if (mRefConfig && mRefConfig->CD == 0) mCD = 0;
    DeleteFromHolder();
}

// A CD of 3 with 5 stacks starts at 3, while a CD of 0 with 5 stacks starts at 5.
void BuffBase::InitCD() { mCD = (mRefConfig && mRefConfig->CD != 0) ? mRefConfig->CD : mStackCount; }

void BuffBase::InitCollect(int count) {
    if (count <= 0) return;
    // Counters that exist already keep their size, so asking for 3 where there are 2 clears just
    // those 2.
    if (mCollectCount.empty()) mCollectCount.resize(size_t(count));
    std::fill_n(mCollectCount.begin(), std::min(size_t(count), mCollectCount.size()), 0);
}

void BuffBase::PlayEffect() {
    if (!HasHolder() || !mRefConfig || mRefConfig->ParticleType == 0) return;
    const std::string& name = mRefConfig->Particle.empty() ? mRefConfig->Icon : mRefConfig->Particle;
    BattleHooks::Instance().Particle(mRefConfig->ParticleType, name, mRefConfig->Sound, mTarget->Position());
}

bool BuffBase::PassesGate(const DamageInfo& record) const {
    // OnBattle lets every record through. Other types need a record of the same type, except that
    // OnWholeGame also passes any record while stacks remain.
    return mTriggerType == EBuffTriggerType::OnBattle || mTriggerType == record.TriggerType ||
           (mTriggerType == EBuffTriggerType::OnWholeGame && mStackCount > 0);
}

void BuffBase::SourceDamageResolve(DamageInfo& record) {
    if (PassesGate(record)) SourceDamageFilter(record);
    // Ticks whether or not the gate opened, and after the filter, which therefore still sees the
    // old cooldown. A buff released by its own filter has mCD at 0 and is not ticked.
    if (record.TriggerType == EBuffTriggerType::OnTurnEnd && mRefConfig && mRefConfig->CD > 0 && mCD > 0) {
        --mCD;
        NotifyChange();
    }
}

void BuffBase::TargetDamageResolve(DamageInfo& record) {
    if (PassesGate(record)) TargetDamageFilter(record);
}

void BuffBase::BackDamageResolve(DamageInfo& record) {
    if (PassesGate(record)) BackDamageFilter(record);
}

void BuffBase::NotifyChange() {
    if (!HasHolder()) return;
    EventManager::Instance().Dispatch(EventName::BuffChange, mTarget->Type(), static_cast<BuffBase*>(this));
}

void BuffBase::DeleteFromHolder() {
    if (!HasHolder()) return;
    if (BuffGroup* group = mTarget->Buff()) group->DeleteBuff(ID());
}

}  // namespace game
