// The playtest's check of the card lists: the hand's limit, and one unique id per card copy across
// the deck, the battle's piles and the offer.

#include "Checks.h"
#include "battle/deck/CardPickManager.h"
#include "support/HeadlessEngine.h"

namespace {

using game::CardPickManager;
using game::CardRef;

// Runs on a booted headless engine and fills the lists of the CardPickManager singleton directly,
// without playing a battle.
class PlaytestChecksTest : public testing_support::HeadlessEngineTest {
protected:
    // Every card has id 101 and level 1, so only the unique id tells two cards apart.
    static CardRef Card(int uid) { return std::make_shared<game::CardData>(101, uid, 1); }
};

TEST_F(PlaytestChecksTest, FindsAHandOverItsLimitAndAUniqueIdHeldTwice) {
    CardPickManager& cards = CardPickManager::Instance();
    // The piles share the deck's own copies, which is no fault.
    cards.PickCardList = {Card(1), Card(2), Card(3), Card(4), Card(5)};
    // These are the same pointers as in the deck. The faulty cases below make a second Card with
    // an id already in use, or put one card in two piles.
    cards.PrepareCardList = {cards.PickCardList[0], cards.PickCardList[1]};
    cards.ChooseCardList = {cards.PickCardList[2]};
    cards.DropCardList = {cards.PickCardList[3]};
    cards.RewardCardList = {Card(6), Card(7)};
    EXPECT_EQ(playtest::CheckCards(), std::nullopt);

    struct Case {
        const char* what;
        std::function<void()> breakIt;
        const char* reported;
    };
    // Each case brings in one fault. The four cards in hand use ids 11 to 14, found nowhere else,
    // so only the hand's limit is broken; the discarded card at index 3 is also put in the
    // destroyed pile.
    const std::vector<Case> cases = {
        {"four in hand", [&] { cards.ChooseCardList = {Card(11), Card(12), Card(13), Card(14)}; }, "the hand holds 4 cards"},
        {"the deck twice", [&] { cards.PickCardList.push_back(Card(3)); }, "two deck cards share unique id 3"},
        {"draw pile and hand", [&] { cards.ChooseCardList.push_back(Card(1)); }, "unique id 1 (card 101) is in the draw pile and in the hand"},
        {"destroyed and discarded", [&] { cards.DestroyCardList = {cards.PickCardList[3]}; }, "is in the discard pile and in the destroyed pile"},
        {"offer and deck", [&] { cards.RewardCardList.push_back(Card(5)); }, "offer card 101 has unique id 5 of a deck card"},
    };
    for (const Case& broken : cases) {
        // The copies hold the same card pointers, so restoring them below also restores the
        // sharing between deck and piles, and each case starts from the faultless state.
        const auto deck = cards.PickCardList, prepare = cards.PrepareCardList, hand = cards.ChooseCardList,
                   drop = cards.DropCardList, destroyed = cards.DestroyCardList, offer = cards.RewardCardList;
        broken.breakIt();
        const std::optional<std::string> fault = playtest::CheckCards();
        // Must stop the test here, since the next line dereferences the result.
        ASSERT_TRUE(fault) << broken.what;
        EXPECT_NE(fault->find(broken.reported), std::string::npos) << broken.what << ": " << *fault;
        cards.PickCardList = deck, cards.PrepareCardList = prepare, cards.ChooseCardList = hand;
        cards.DropCardList = drop, cards.DestroyCardList = destroyed, cards.RewardCardList = offer;
    }
}

}  // namespace
