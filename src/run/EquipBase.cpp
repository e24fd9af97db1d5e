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

void EquipBase::OnEquip(Charactor* owner) {
    mOwner = owner;
    if (!mRow || mRow->BuffType.empty() || !owner || !owner->Buff()) return;
    if (!mBuff) mBuff = Model::Instance().Buff().CollectBuff(mRow->BuffType, EquipBuffLevel, mRow->BuffStack);
    if (mBuff && !mBuff->Group()) owner->Buff()->AddBuff(mBuff, owner, owner);
}

void EquipBase::Unload() {
    if (!mRow || mRow->BuffType.empty()) return;
    if (mBuff && mOwner && mOwner->Buff()) mOwner->Buff()->DeleteBuff(mBuff);
    mBuff = nullptr;
}

}  // namespace game
