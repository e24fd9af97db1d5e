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

void EquipBase::OnEquip(Charactor* owner) {
    mOwner = owner;
    if (!mRow || mRow->BuffType.empty() || !owner || !owner->Buff()) return;
    if (BuffWorn()) return;
    // An instance that has left the owner (its buffs were cleared) may be pooled or serve someone
    // else by now: the piece takes a new one.
    mBuff = Model::Instance().Buff().CollectBuff(mRow->BuffType, EquipBuffLevel, mRow->BuffStack);
    if (!mBuff) return;
    owner->Buff()->AddBuff(mBuff, owner, owner);
    if (!BuffWorn()) mBuff = nullptr;
}

void EquipBase::Unload() {
    if (BuffWorn()) mOwner->Buff()->DeleteBuff(mBuff);
    mBuff = nullptr;
}

}  // namespace game
