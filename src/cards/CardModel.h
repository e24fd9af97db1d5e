#pragma once
// Turns card rows into the live cards of a run, mints the unique ids of card copies and keeps the
// shop's card prices. At start-up it takes the saved prices from the save record.

#include "shell/core/ModelBase.h"
#include "shell/save/GameData.h"

#include <vector>

namespace game {

class CardModel : public ModelBase {
public:
    /// The next card unique id of the process.
    int CardUID = 0;
    /// The price of removing a card in the shop.
    int ShopDeleteCost = 0;
    /// The prices of the current shop offer, entry i for offered card i.
    std::vector<game::ShopCardCost> ShopCardCost;

    /// The shop's card prices and the removal price, from the save record.
    void LoadCardData();

    void Initialize() override;
};

}  // namespace game
