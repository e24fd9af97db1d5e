/*
 * Ties each piece of equipment to at most one buff instance at a time. OnEquip collects it and
 * adds it to the owner's group, Unload deletes it, and both reach the buff core through
 * EquipPieces.
 */
#include "battle/equip/EquipPiece.h"

#include "battle/equip/EquipBuffs.h"
#include "engine/core/Log.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/LogUtil.h"

#include <fmt/format.h>

namespace game {

int EquipPiece::ID() const { return mRow ? mRow->ID : 0; }

bool EquipPiece::GivesBuff() const { return mRow && !mRow->BuffType.empty(); }

void EquipPiece::OnEquip(Charactor* owner) {
    mOwner = owner;
    if (!GivesBuff() || !owner) return;
    IEquipBuffs* buffs = EquipPieces::Instance().Buffs();
    if (!buffs) {
        eng::Log::Error("equipment {}: no buff core to give '{}' through", ID(), mRow->BuffType);
        return;
    }
    if (!mBuff) mBuff = buffs->CollectBuff(mRow->BuffType, BuffLevel, mRow->BuffStack);
    // An instance already in a group is on already; adding it again would corrupt that group.
    if (mBuff && !buffs->InGroup(mBuff)) buffs->AddBuff(*owner, mBuff, owner, owner);
}

void EquipPiece::Unload() {
    if (!GivesBuff()) return;
    IEquipBuffs* buffs = EquipPieces::Instance().Buffs();
    if (mBuff && mOwner && buffs) buffs->DeleteBuff(*mOwner, mBuff);
    // Cleared so that a second Unload deletes nothing and the next OnEquip collects a fresh
    // instance.
    mBuff = nullptr;
}

EquipPiece* EquipPieces::CollectEquip(int equipId) {
    auto& piece = mPieces[equipId];
    // A missing row fills the slot too, so its error is logged on the first request only and later
    // requests get the same row-less piece.
    if (!piece) {
        const EquipConfig* row = ConfigManager::Instance().Equip.Find(equipId);
        if (!row) LogUtil::LogError(fmt::format("Can't find item {}", equipId));
        piece = std::make_unique<EquipPiece>(row);
    }
    return piece.get();
}

}  // namespace game
