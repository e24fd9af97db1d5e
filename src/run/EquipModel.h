#pragma once
// The run's equipment: what the player holds, the drop pools by rarity and the shop prices. At
// start-up it takes the saved unlocks and sorts the table into locked pieces, the edit mode's offer
// and the pools by rarity, in table order; a continued run takes its equipment from the save record.
//
// Every gain takes the piece out of its rarity's drop pool for the rest of the run, so rewards,
// shops and boxes never offer a piece the player already has. A draw takes as many pieces as it
// asks for or as the pool still holds, whichever is fewer, so a drained pool offers less, or
// nothing, rather than failing. The saved lists are copies, never the live ones.

#include "shell/core/Enums.h"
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

    /// The rarities a rolled reward can have, and the two edges of the roll from 0 to 99 between
    /// them: below the first common, below the second uncommon, else rare.
    static constexpr int CommonRare = 3;
    static constexpr int UncommonRare = 4;
    static constexpr int RareRare = 5;
    /// The rarities of the event prizes, the shop's own pieces and the boss rewards.
    static constexpr int EventRare = 1;
    static constexpr int ShopRare = 2;
    static constexpr int BossRare = 6;
    /// What GetRandomEquip reads as "any of common, uncommon and rare".
    static constexpr int AnyDropRare = -1;

    EquipModel();
    ~EquipModel() override;

    void Initialize() override;
    /// The reward equipment, the player's equipment and the shop prices, from the save record;
    /// what the player owns leaves the drop pools again.
    void LoadEquipData();
    /// Fresh drop pools and an empty offer, owned list and price list: start-up and a new run.
    void ResetEquip();
    bool IsEquipLock(int equipId) const;
    /// Opens a locked piece for good: the record lists it and the file is saved. It joins the drop
    /// pools from the next run on. An id that is not locked changes nothing.
    void UnlockEquip(int equipId);

    /// The player gains a piece: it leaves its rarity's drop pool, goes into the player's bag
    /// (which equips it), joins PickEquipList, and the gain sound plays. Nothing happens for 0 (no
    /// piece was found), for an id without a row, or for a piece the player already wears; false
    /// then.
    bool AddEquip(int equipId);
    /// The player's bag holds the piece; without a battle player, the run has gained it.
    bool IsEquipWorn(int equipId) const;

    /// A random piece of the rarity's drop pool, which keeps it; -1 asks for common, uncommon or
    /// rare at random. 0 when the rarity has no pool or its pool is empty.
    int GetRandomEquip(int rare);
    /// The reward offers just that piece; it offers nothing for 0, for an id without a row and
    /// for a piece the player already wears.
    void SetRewardEquip(int equipId);
    /// Fills the reward offer for a room: one rolled piece for a spring, an elite or a box, an
    /// event prize for an event, two of common to rare and two shop pieces for a shop, three boss
    /// pieces for a boss, nothing for a normal enemy. The map does not change the offer.
    void GenerateRewardEquip(EMapCellType cellType, int mapId);
    /// The prices of the shop's pieces, by their place in the offer; dearer above difficulty 2.
    void GenerateShopEquipCost();

    /// The rarity a reward roll from 0 to 99 gives.
    static int RollRare(int roll);
    /// A shop price at a difficulty: above the hard difficulty it is raised by the hard shop
    /// factor, rounded up.
    static int ShopPrice(int price, int hardLevel);

    /// Copies of the offer, the owned list and the prices into the save record; the caller saves.
    void SaveRewardEquip();
    void SavePickEquip();
    void SaveEquipCost();

    /// The one shared piece of an id, made on first request; one without a row has the id 0.
    EquipBase* CollectEquip(int equipId);

private:
    /// The drop pool of a rarity, or none.
    std::vector<int>* DropPool(int rare);
    /// Shuffles the pool and offers up to `count` of its first pieces.
    void OfferFrom(std::vector<int>& pool, size_t count);

    std::unordered_set<int> mUnlockEquip;
    std::unordered_map<int, std::unique_ptr<EquipBase>> mEquips;

    // ---- the rarities a random draw of the map actions spans ----
public:
    static constexpr int FirstDropRare = CommonRare;
    static constexpr int LastDropRare = RareRare;
};

}  // namespace game
