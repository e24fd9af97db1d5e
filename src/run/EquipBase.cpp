#include "run/EquipBase.h"

#include "battle/combatant/Charactor.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffGroup.h"
#include "buffs/BuffModel.h"
#include "shell/config/ConfigRows.h"
#include "shell/core/Model.h"

namespace game {

namespace {
constexpr int EquipBuffLevel = 1;
}

int EquipBase::ID() const { return mRow ? mRow->ID : 0; }

bool EquipBase::BuffWorn() const { return mBuff && mOwner && mOwner->Buff() && mOwner->Buff()->Contains(mBuff); }

BuffBase* EquipBase::KeptBuff() {
    if (!mRow || mRow->BuffType.empty()) return nullptr;
    if (mBuff && (mBuffWaiting || BuffWorn())) return mBuff;
    // An instance that has left the owner (its buffs were cleared) may be pooled or serve someone
    // else by now: the piece takes a new one.
    mBuff = Model::Instance().Buff().CollectBuff(mRow->BuffType, EquipBuffLevel, mRow->BuffStack);
    mBuffWaiting = mBuff != nullptr;
    return mBuff;
}

void EquipBase::OnEquip(Charactor* owner) {
    mOwner = owner;
    if (!owner || !owner->Buff() || BuffWorn()) return;
    BuffBase* buff = KeptBuff();
    if (!buff) return;
    mBuffWaiting = false;
    owner->Buff()->AddBuff(buff, owner, owner);
    // A buff that merged into one the owner had is gone: the piece keeps nothing.
    if (!BuffWorn()) mBuff = nullptr;
}

void EquipBase::Unload() {
    if (mBuffWaiting) return;
    if (BuffWorn()) mOwner->Buff()->DeleteBuff(mBuff);
    mBuff = nullptr;
}

std::string EquipBase::GetDesc() {
    const BuffBase* buff = KeptBuff();
    return buff ? buff->GetDesc() : std::string();
}

}  // namespace game
