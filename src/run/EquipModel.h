#pragma once
// The run's equipment: what the player holds, the drop pools by rarity and the shop prices. At
// start-up it takes the saved unlocks and sorts the table into locked pieces, the edit mode's offer
// and the pools by rarity, in table order; a continued run takes its equipment from the save record.

#include "shell/core/ModelBase.h"

#include <tsl/ordered_map.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace game {

class EquipBase;

class EquipModel : public ModelBase {
public:
    /// Locked pieces the player has not opened.
    std::vector<int> LockEquip;
    /// Pieces the edit mode offers.
    std::vector<int> EditEquipList;
    /// Rarity to the ids of that rarity which can drop.
    tsl::ordered_map<int, std::vector<int>> RareEquipDict;
    /// This run's drop pools by rarity: copies of RareEquipDict without what the player owns.
    tsl::ordered_map<int, std::vector<int>> DropEquipDict;
    /// What the current reward, box, spring or shop offers.
    std::vector<int> RewardEquipList;
    /// What the player gained in this run, in order.
    std::vector<int> PickEquipList;
    /// The price of each shop piece, by its place in RewardEquipList.
    std::vector<int> ShopEquipCost;
    /// The pieces chosen in the edit mode's set-up, by id; the edit battle's hero wears them.
    tsl::ordered_map<int, EquipBase*> EditEquipDict;

    EquipModel();
    ~EquipModel() override;

    void Initialize() override;
    /// The reward equipment, the player's equipment and the shop prices, from the save record.
    void LoadEquipData();
    /// Fresh drop pools and an empty offer, owned list and price list: start-up and a new run.
    void ResetEquip();
    bool IsEquipLock(int equipId) const;

    /// The player gains a piece: it leaves its rarity's drop pool, goes into the player's bag
    /// (which equips it), joins PickEquipList, and the gain sound plays. An id without a row is
    /// logged and changes nothing.
    void AddEquip(int equipId);

    /// The one shared piece of an id, made on first request; one without a row has the id 0.
    EquipBase* CollectEquip(int equipId);

private:
    std::unordered_set<int> mUnlockEquip;
    std::unordered_map<int, std::unique_ptr<EquipBase>> mEquips;

    // ---- the draw the map actions make ----
public:
    /// What GetRandomEquip reads as "any of common, uncommon and rare", and those rarities.
    static constexpr int AnyDropRare = -1;
    static constexpr int FirstDropRare = 3;
    static constexpr int LastDropRare = 5;
    /// A random piece of the rarity's drop pool, which keeps it. 0 when the rarity has no pool
    /// (logged) or its pool is empty.
    int GetRandomEquip(int rare);
};

}  // namespace game
