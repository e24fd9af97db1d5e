/*
 * Keeps a combatant's equipment list in step with the buffs its pieces give. Pieces belong to the
 * shared EquipPieces store, so taking one out ends its buff and drops the pointer without freeing
 * it. Events go out after list and buff have changed, so listeners see the finished state.
 */
#include "battle/equip/CharactorBag.h"

#include "battle/equip/EquipPiece.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/LogUtil.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

void CharactorBag::PutEquip(int equipId) {
    // Ids without a table row stop here, which keeps the store's row-less pieces, whose id reads
    // 0, out of the list.
    if (!ConfigManager::Instance().Equip.Contains(equipId)) return;
    if (HasEquip(equipId)) {
        LogUtil::LogWarning(fmt::format("装备{}已在背包中", equipId));
        return;
    }
    EquipPiece* piece = EquipPieces::Instance().CollectEquip(equipId);
    mEquipList.push_back(piece);
    piece->OnEquip(mOwner);
    EventManager::Instance().Dispatch(EventName::OnAddEquip, equipId);
}

void CharactorBag::UnloadEquip(int equipId) {
    auto found = std::find_if(mEquipList.begin(), mEquipList.end(), [equipId](const EquipPiece* piece) { return piece->ID() == equipId; });
    if (found == mEquipList.end()) return;
    EquipPiece* piece = *found;
    // Unloaded while still listed, so code run by the buff's removal still finds the piece in the
    // bag.
    piece->Unload();
    // Found again: a buff's detach may have changed the list.
    if (auto still = std::find(mEquipList.begin(), mEquipList.end(), piece); still != mEquipList.end()) mEquipList.erase(still);
    EventManager::Instance().Dispatch(EventName::OnDeleteEquip, equipId);
}

bool CharactorBag::HasEquip(int equipId) const {
    return std::any_of(mEquipList.begin(), mEquipList.end(), [equipId](const EquipPiece* piece) { return piece->ID() == equipId; });
}

EquipPiece* CharactorBag::GetEquip(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return index >= 0 && size_t(index) < mEquipList.size() ? mEquipList[size_t(index)] : nullptr;
}

void CharactorBag::Clear() {
    // A copy: a buff's detach may change the list.
    const std::vector<EquipPiece*> pieces = mEquipList;
    for (EquipPiece* piece : pieces) piece->Unload();
    mEquipList.clear();
}

}  // namespace game
