/*
 * Files a combatant's buffs into one list per priority and controls how they enter and leave.
 * AddBuff looks for a held buff of the same id and lets the row's stack type choose between
 * inserting, merging and releasing the newcomer. An instance's mGroup mirrors its place in a list,
 * and the two must change together because Contains and AddBuff go by the pointer alone. Visiting
 * or releasing a buff can run hooks that change these same lists, which is why the walks recheck
 * their index or work on something gathered beforehand.
 */
#include "buffs/BuffGroup.h"

#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorData.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/LogUtil.h"
#include "shell/core/Model.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

// The owner's data must be in place by now, or Change returns early and an enemy starts without
// its innate buffs.
BuffGroup::BuffGroup(Charactor* owner) : mOwner(owner) { Change(owner); }

// The instances belong to the buff model, which may already have ended with the engine.
BuffGroup::~BuffGroup() = default;

void BuffGroup::Change(Charactor* owner) {
    if (!owner || !owner->Data() || owner->Data()->CharactorType != ECharactorType::Enemy) return;
    const EnemyConfig* row = ConfigManager::Instance().Enemy.Find(owner->Data()->CharactorID);
    if (!row) return;
    // The first empty name ends the list, even when names follow it. Short level and stack lists
    // fall back to 1: three buffs with levels {2} get levels 2, 1 and 1.
    for (size_t i = 0; i < row->Buffs.size() && !row->Buffs[i].empty(); ++i) {
        const int level = i < row->BuffsLevel.size() ? row->BuffsLevel[i] : 1;
        const int stacks = i < row->BuffsStack.size() ? row->BuffsStack[i] : 1;
        if (BuffBase* buff = Model::Instance().Buff().CollectBuff(row->Buffs[i], level, stacks))
            AddBuff(buff, owner, owner);
    }
}

BuffGroup::BuffList* BuffGroup::ListOf(int priority) {
    return priority >= 0 && priority < ListCount ? &mBuffDict[size_t(priority)] : nullptr;
}
const BuffGroup::BuffList* BuffGroup::ListOf(int priority) const {
    return priority >= 0 && priority < ListCount ? &mBuffDict[size_t(priority)] : nullptr;
}

bool BuffGroup::Insert(BuffBase* buff, Charactor* source, Charactor* target) {
    BuffList* list = ListOf(buff->Priority());
    if (!list) {
        LogUtil::LogError(fmt::format("buff {} ({}): priority {} is above the highest, {}", buff->ID(),
                                      buff->RefConfig() ? buff->RefConfig()->BuffTypeName : "", buff->Priority(),
                                      GameConst::MaxBuffPriority));
        return false;
    }
    // Listed and linked before Attach, so an Attach override that looks into the group already
    // finds the buff there.
    list->insert(list->begin(), buff);
    buff->mGroup = this;
    buff->Attach(source, target);
    return true;
}

void BuffGroup::AddBuff(BuffBase* buff, Charactor* source, Charactor* target) {
    if (!buff) return;
    if (buff->mGroup || buff->mPooled) {
        // Adding a listed or idle instance would put it in two places at once.
        LogUtil::LogError(fmt::format("buff {} is in use already and cannot be added again", buff->ID()));
        return;
    }
    // This is the newest instance, so when several of one id are held the level comparisons below
    // look at that one alone.
    BuffBase* existing = FindBuff(buff->ID());
    if (!existing) {
        Insert(buff, source, target);
        return;
    }
    switch (buff->RefConfig()->StackType()) {
        case EBuffStackType::Disable: buff->Release(); break;
        case EBuffStackType::Enable:
            // The merge must come before the release, which sets the newcomer's stacks to 0.
            existing->Stack(*buff);
            buff->Release();
            break;
        case EBuffStackType::SameLevel:
            // With level 2 held, a level 3 newcomer becomes a second instance, while another level
            // 2 merges into the first.
            if (existing->Level() != buff->Level()) {
                Insert(buff, source, target);
            } else {
                existing->Stack(*buff);
                buff->Release();
            }
            break;
        case EBuffStackType::HighLevel:
            // Only a strictly higher level replaces: level 3 takes the place of level 1, but an
            // equal or lower newcomer goes back and the held buff stays untouched.
            if (buff->Level() > existing->Level()) {
                DeleteBuff(buff->ID());
                Insert(buff, source, target);
            } else {
                buff->Release();
            }
            break;
        case EBuffStackType::New: Insert(buff, source, target); break;
        default: break;
    }
}

BuffBase* BuffGroup::FindBuff(std::string_view stem) const {
    return FindBuff(Model::Instance().Buff().GetBuffIDByName(stem));
}

BuffBase* BuffGroup::FindBuff(int buffId) const {
    const BuffConfig* row = ConfigManager::Instance().Buff.Find(buffId);
    if (!row) return nullptr;
    // Insert files a buff by its row's priority, so one list is enough to search.
    const BuffList* list = ListOf(row->Priority);
    if (!list) return nullptr;
    for (BuffBase* buff : *list)
        if (buff->ID() == buffId) return buff;
    return nullptr;
}

std::vector<BuffBase*> BuffGroup::FindAllBuff() const {
    std::vector<BuffBase*> all;
    for (const BuffList& list : mBuffDict) all.insert(all.end(), list.begin(), list.end());
    return all;
}

bool BuffGroup::Contains(const BuffBase* buff) const { return buff && buff->mGroup == this; }

void BuffGroup::Remove(BuffList& list, size_t index) {
    BuffBase* buff = list[index];
    // Both the list entry and mGroup are cleared before Release, so a detach hook that searches
    // the group or deletes from it cannot meet this buff again.
    list.erase(list.begin() + std::ptrdiff_t(index));
    buff->mGroup = nullptr;
    buff->Release();
}

void BuffGroup::DeleteBuff(int buffId) {
    const BuffConfig* row = ConfigManager::Instance().Buff.Find(buffId);
    if (!row) return;
    BuffList* list = ListOf(row->Priority);
    if (!list) return;
    // New instances go in at the front, so walking from the back meets the oldest first; the walk
    // ends after one deletion.
    for (size_t i = list->size(); i-- > 0;)
        if ((*list)[i]->ID() == buffId) {
            Remove(*list, i);
            return;
        }
}

void BuffGroup::DeleteBuff(std::string_view stem) { DeleteBuff(Model::Instance().Buff().GetBuffIDByName(stem)); }

void BuffGroup::DeleteBuff(BuffBase* buff) {
    if (!buff) return;
    if (Contains(buff)) {
        // Insert sets mGroup only once it has found a list for the priority, so ListOf cannot
        // return null for a buff this group contains.
        BuffList& list = *ListOf(buff->Priority());
        Remove(list, size_t(std::find(list.begin(), list.end(), buff) - list.begin()));
        return;
    }
    BuffBase* found = FindBuff(buff->ID());
    if (!found) return;
    if (found->StackCount() == buff->StackCount()) DeleteBuff(found->ID());
    else found->ClearStack();
}

void BuffGroup::DisperseBuff() {
    for (BuffList& list : mBuffDict)
        for (int i = int(list.size()) - 1; i >= 0; --i) {
            // Detach hooks may have removed further buffs from this list, leaving the index past
            // its end.
            if (size_t(i) >= list.size()) continue;
            BuffBase* buff = list[size_t(i)];
            if (!buff->GoesOnDispersal()) continue;
            // A buff kept without a holder cannot ask its group to delete it, so the walk does.
            if (buff->HasHolder()) buff->ClearStack();
            else Remove(list, size_t(i));
        }
}

void BuffGroup::ClearDisableBuff() {
    // Deleting can run detach hooks that change the lists, so the scan gathers ids first. An id
    // that is gone by its turn is simply ignored.
    std::vector<int> spent;
    for (BuffList& list : mBuffDict)
        for (size_t i = list.size(); i-- > 0;)
            if (list[i]->CD() == 0 || list[i]->StackCount() == 0) spent.push_back(list[i]->ID());
    for (int id : spent) DeleteBuff(id);
}

void BuffGroup::ClearCurBattleBuff() {
    for (BuffList& list : mBuffDict)
        for (size_t i = list.size(); i-- > 0;) {
            if (i >= list.size()) continue;
            BuffBase* buff = list[i];
            // A buff without a row counts as bound to the battle and is removed.
            if (buff->RefConfig() && buff->RefConfig()->OutlivesBattle()) buff->ResetBattleStatus();
            else Remove(list, i);
        }
}

void BuffGroup::ClearAllBuff() {
    for (BuffList& list : mBuffDict) {
        // Out of the group first, so a detach hook that looks at the group sees no released buff.
        BuffList leaving;
        leaving.swap(list);
        for (BuffBase* buff : leaving) buff->mGroup = nullptr;
        // Releases the oldest first, while the lists of higher priorities are still filled.
        for (size_t i = leaving.size(); i-- > 0;) leaving[i]->Release();
    }
}

bool BuffGroup::GainPower(CharactorData& holder, int gained) {
    bool handled = false;
    // Once a buff says true, the short circuit keeps later ones from being asked, so the first in
    // pass order decides.
    Pass([&](BuffBase& buff) { handled = handled || buff.GainPower(holder, gained); });
    return handled;
}

bool BuffGroup::Revive(CharactorData& holder) {
    bool revived = false;
    // The first buff that saves the holder ends the asking, so a second one is not called for the
    // same death.
    Pass([&](BuffBase& buff) { revived = revived || buff.Revive(holder); });
    return revived;
}

// The index is signed so that it can drop below 0. If the visit at index 2 of three deletes two
// buffs, size 1 remains: index 1 is passed over and index 0 visited. A buff may delete itself
// during its visit, as the model keeps the object alive.
template <class Visit>
void BuffGroup::Pass(Visit visit) {
    for (BuffList& list : mBuffDict)
        for (int i = int(list.size()) - 1; i >= 0; --i)
            if (size_t(i) < list.size()) visit(*list[size_t(i)]);
}

void BuffGroup::SourceDamageFilter(DamageInfo& record) {
    // This pass also ticks cooldowns, so sending one turn-end record through it twice would count
    // them down twice.
    Pass([&record](BuffBase& buff) { buff.SourceDamageResolve(record); });
}

void BuffGroup::TargetDamageFilter(DamageInfo& record) {
    Pass([&record](BuffBase& buff) { buff.TargetDamageResolve(record); });
}

void BuffGroup::DamageBackFilter(DamageInfo& record) {
    Pass([&record](BuffBase& buff) { buff.BackDamageResolve(record); });
}

}  // namespace game
