/*
 * Keeps a combatant's equipment as plain pointers to pieces handed out by the equipment model; the
 * bag deletes none of them. Putting in and taking out pair the list with the piece's own OnEquip
 * or Unload, and the event goes out last, when list and piece already agree.
 */
#include "battle/combatant/CharactorBag.h"

#include "run/EquipBase.h"
#include "run/EquipModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/LogUtil.h"
#include "shell/core/Model.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

void CharactorBag::PutEquip(int equipId) {
    if (!ConfigManager::Instance().Equip.Contains(equipId)) return;
    if (HasEquip(equipId)) {
        LogUtil::LogWarning(fmt::format("equipment {} is in the bag already", equipId));
        return;
    }
    EquipBase* equip = Model::Instance().Equip().CollectEquip(equipId);
    mEquipList.push_back(equip);
    equip->OnEquip(mOwner);
    EventManager::Instance().Dispatch(EventName::OnAddEquip, equipId);
}

void CharactorBag::UnloadEquip(int equipId) {
    auto found = std::find_if(mEquipList.begin(), mEquipList.end(), [equipId](EquipBase* e) { return e->ID() == equipId; });
    if (found == mEquipList.end()) return;
    EquipBase* equip = *found;
    // Unload must leave this list alone, because `found` is used again right after it.
    equip->Unload();
    mEquipList.erase(found);
    EventManager::Instance().Dispatch(EventName::OnDeleteEquip, equipId);
}

bool CharactorBag::HasEquip(int equipId) const {
    return std::any_of(mEquipList.begin(), mEquipList.end(), [equipId](EquipBase* e) { return e->ID() == equipId; });
}

EquipBase* CharactorBag::GetEquip(int index) const {
    // An index outside the list, negative ones included, gives null.
    return index >= 0 && size_t(index) < mEquipList.size() ? mEquipList[size_t(index)] : nullptr;
}

void CharactorBag::Clear() {
    for (EquipBase* equip : mEquipList) equip->Unload();
    mEquipList.clear();
}

}  // namespace game
