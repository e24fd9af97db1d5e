#pragma once
// Turns card rows into the live cards of a run: one object per card copy for the run, reused
// across runs through a pool per card id. It mints the unique ids of card copies, hands out the
// record card effects fill, and makes and keeps the shop's card prices. Classes are made by the
// row's class stem through the card registry.

#include "engine/core/Registry.h"
#include "shell/core/Enums.h"
#include "shell/core/ModelBase.h"
#include "shell/save/GameData.h"

#include <memory>
#include <string>
#include <tsl/ordered_map.h>
#include <vector>

namespace game {

class CardBase;
class ConfigManager;
class DamageInfo;
class ICardBase;
using CardRegistry = eng::Registry<CardBase>;

/// One fault of a card row; a refused row is kept out of the game.
struct CardRowFault {
    int ID = 0;
    std::string Text;
    bool Refused = false;
};

class CardModel : public ModelBase {
public:
    CardModel();
    ~CardModel() override;

    /// The next card unique id of the process.
    int CardUID = 0;
    /// The price of removing a card in the shop.
    int ShopDeleteCost = 0;
    /// The prices of the current shop offer, entry i for offered card i.
    std::vector<game::ShopCardCost> ShopCardCost;

    void Initialize() override;
    /// The shop's card prices and the removal price, from the save record.
    void LoadCardData();
    /// A new run: the removal price from the freshly reset record.
    void InitData();

    /// The live object of a copy, at the asked level; made (or taken from the pool) on first use.
    /// None (logged) when the row is missing or its class stem names no class.
    ICardBase* CollectCard(int cardId, int cardUid, int level);
    ICardBase* CreateCard(int cardId, int uid, int level);
    /// A new copy with the next unique id.
    CardData CollectCardData(int cardId, int level);
    /// A record from the player to the enemy with trigger OnBattle, for card effects and texts.
    DamageInfo& CollectCardDamageInfo();
    /// A record from the battle's player to its enemy with a trigger; without a battle it has
    /// no sides, so it is not active.
    static DamageInfo& CollectBattleRecord(EBuffTriggerType triggerType);
    /// A new run: unique ids restart at 0 and every live object goes back to its id's pool.
    void ResetCard();
    /// A battle ends: every live object resets its per-battle state.
    void ResetCardStatus();
    void UpgradeCard(int cardId, int cardUid);
    /// Prices for the current shop offer: by rarity, raised above difficulty 2, the last card
    /// at half price.
    void GenerateShopCardCost();
    void SaveCardCost();
    /// The price of one card of a rarity before the discount, drawn from the run's stream.
    static int DrawCardCost(int rare, int hardLevel);
    /// A price as the difficulty raises it.
    static int HardPrice(int price, int hardLevel);
    /// What is wrong with the card table's rows for their classes: one line per fault, naming
    /// the file, the card and the fault.
    static std::vector<std::string> CheckRows(const ConfigManager& config);
    /// The same faults, each with its row and whether it keeps the row out of the game.
    static std::vector<CardRowFault> RowFaults(const ConfigManager& config);
    /// Takes out of the table, logged, every row that cannot be played as its class reads it: a
    /// class that does not exist, or values that are not those the class reads.
    static void RefuseUnfitRows(ConfigManager& config);

    /// Live objects of the run by card id, then unique id.
    const tsl::ordered_map<int, tsl::ordered_map<int, ICardBase*>>& CardDict() const { return mCardDict; }

    /// Class stems ("Attack" for the class of "AttackCard") to their classes.
    static CardRegistry& Registry();

private:
    tsl::ordered_map<int, tsl::ordered_map<int, ICardBase*>> mCardDict;
    tsl::ordered_map<int, std::vector<ICardBase*>> mCardPool;
    /// Owns every live object ever made; the maps above only point at them.
    std::vector<std::unique_ptr<CardBase>> mCreated;
};

/// Fills the registry with every card class; idempotent.
void RegisterCardClasses(CardRegistry& registry);

}  // namespace game
