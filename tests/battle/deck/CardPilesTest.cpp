// The battle piles: draws, where played and dropped cards go, automatic plays and the moves that
// cards, buffs and intentions make. No battle object is needed; the draw asks the battle hook.

#include "cards/CardFixture.h"

namespace game::testing {
namespace {

class CardPilesTest : public CardTest {};

// Runs AddChooseCard from four starting positions. The notes are compared as whole lists, so an
// event out of order fails just like a missing one.
TEST_F(CardPilesTest, DrawsStopAtAFullHandAndReshuffleTheDiscardWhenTheDrawPileRunsShort) {
    struct Case {
        const char* what;
        int hand, prepare, drop, draw;
        int handAfter;
        std::vector<std::string> notes;
    };
    const std::vector<std::string> closing = {"OnPrepareCardChange", "OnChooseCardChange", "sound Select"};
    // A reshuffle announces itself before the events that close a draw. The case with both piles
    // empty expects this list too, so the shuffle events come even when there is nothing to
    // shuffle.
    std::vector<std::string> shuffled = {"particle ShuffleCardParticle", "OnShuffle", "OnPrepareCardChange", "OnDropCardChange"};
    shuffled.insert(shuffled.end(), closing.begin(), closing.end());
    // The hand holds 3 cards here. With 2 in hand a draw of 5 takes one card, and as the draw pile
    // covers all 5 there is no reshuffle. With 1 to draw and 4 discarded, a draw of 3 runs short,
    // reshuffles and leaves 2 of the 5 cards in the pile.
    const Case cases[] = {
        {"a hand of 2 draws 5", 2, 5, 0, 5, 3, closing},
        {"draw 1 and discard 4, draw 3", 0, 1, 4, 3, 3, shuffled},
        {"both piles empty", 0, 0, 0, 2, 0, shuffled},
        {"a full hand", 3, 4, 0, 1, 3, {}},
    };
    for (const Case& test : cases) {
        CardPickManager& cards = Cards();
        cards.ChooseCardList = Copies(TestCard::Normal, test.hand);
        cards.PrepareCardList = Copies(TestCard::Normal, test.prepare);
        cards.DropCardList = Copies(TestCard::Exhaust, test.drop);
        // Copied before the draw, which takes cards out of the pile. The front of the list is the
        // top. In the reshuffle case this one old card must still be drawn first, so the shuffled
        // discard has to go beneath it.
        const CardList top = cards.PrepareCardList;
        TakeNotes();
        cards.AddChooseCard(test.draw);
        EXPECT_EQ(int(cards.ChooseCardList.size()), test.handAfter) << test.what;
        EXPECT_EQ(TakeNotes(), test.notes) << test.what;
        if (test.prepare > 0 && test.handAfter > test.hand)
            EXPECT_EQ(cards.ChooseCardList[size_t(test.hand)], top.front()) << test.what << ": the top card comes first";
        EXPECT_EQ(cards.ChooseCardList.size() + cards.PrepareCardList.size() + cards.DropCardList.size(),
                  size_t(test.hand + test.prepare + test.drop))
            << test.what << ": no card lost or made";
    }
    battleEnable = false;
    Cards().ChooseCardList.clear();
    Cards().AddChooseCard(1);
    EXPECT_TRUE(Cards().ChooseCardList.empty());
    EXPECT_TRUE(TakeNotes().empty()) << "outside a battle a draw does nothing at all";
}

// Follows a card through the two steps of a play: ConfirmChooseCard takes it out of the hand and
// makes it pending, and OnCardUseEnd files it and clears the pending slot.
TEST_F(CardPilesTest, APlayedCardGoesWhereItsOnceAndLevelSay) {
    struct Case {
        int id, level;
        const char* pile;  // "drop", "destroy" or "none"
    };
    // FirstLevelOnly is destroyed at level 1 but discarded at level 2, so the level must be read
    // when the card is filed. An ethereal card that is played is simply discarded, and an ability
    // lands in neither pile.
    const Case cases[] = {
        {TestCard::Normal, 1, "drop"},          {TestCard::Exhaust, 1, "destroy"},
        {TestCard::FirstLevelOnly, 1, "destroy"}, {TestCard::FirstLevelOnly, 2, "drop"},
        {TestCard::Ethereal, 1, "drop"},        {TestCard::Ability, 1, "none"},
    };
    CardPickManager& cards = Cards();
    for (const Case& test : cases) {
        cards.DropCardList.clear();
        cards.DestroyCardList.clear();
        const CardRef played = Copy(test.id, test.level);
        const CardRef other = Copy(TestCard::Normal);
        cards.ChooseCardList = {other, played};
        cards.ConfirmChooseCard(played);
        EXPECT_EQ(cards.ChooseCardList, CardList{other}) << test.id << " leaves the hand";
        EXPECT_EQ(cards.UseCardData(), played);
        cards.OnCardUseEnd();
        EXPECT_FALSE(cards.UseCardData());
        const std::string pile = std::string(test.pile);
        EXPECT_EQ(cards.DropCardList, pile == "drop" ? CardList{played} : CardList{}) << test.id << " level " << test.level;
        EXPECT_EQ(cards.DestroyCardList, pile == "destroy" ? CardList{played} : CardList{}) << test.id << " level " << test.level;
    }
    // A second play files the first one that is still pending.
    cards.DropCardList.clear();
    const CardRef first = Copy(TestCard::Normal);
    const CardRef second = Copy(TestCard::Normal);
    // Neither card is in the hand, and OnCardUseEnd is not called in between. Confirming the
    // second must file the first, or the first would be in no pile at all.
    cards.ConfirmChooseCard(first);
    cards.ConfirmChooseCard(second);
    EXPECT_EQ(cards.DropCardList, CardList{first});
    EXPECT_EQ(cards.UseCardData(), second);
}

TEST_F(CardPilesTest, TheTurnEndDestroysEtherealCardsAndDiscardsTheRest) {
    CardPickManager& cards = Cards();
    const CardRef ethereal = Copy(TestCard::Ethereal);
    const CardRef normal = Copy(TestCard::Normal);
    cards.ChooseCardList = {ethereal, normal};
    // This play raises the turn's count to 1, so that the 0 after the turn's end shows a reset. It
    // also puts a card in the discard pile, which is why the normal card is looked for at the
    // back.
    cards.ConfirmChooseCard(Copy(TestCard::Normal));
    cards.OnCardUseEnd();
    EXPECT_EQ(cards.ChooseCardCount(), 1);
    TakeNotes();
    cards.OnPlayerTurnEnd();
    EXPECT_EQ(cards.DestroyCardList, CardList{ethereal});
    EXPECT_EQ(cards.DropCardList.back(), normal);
    EXPECT_TRUE(cards.ChooseCardList.empty());
    EXPECT_EQ(cards.ChooseCardCount(), 0);
    EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"OnDestroyCardChange", "OnDropCardChange", "OnCardDestroy"}))
        << "the battle screen empties its hand on the turn's end, not on a hand event";
    // One call carries the whole list of destroyed cards, and its burn flag is set.
    ASSERT_EQ(destroyedLists.size(), 1u);
    EXPECT_EQ(destroyedLists[0], CardList{ethereal});
    EXPECT_TRUE(destroyedBurn[0]);
}

TEST_F(CardPilesTest, TheTwentiethPlayOfATurnGrantsTheAchievementAndReplaysDoNotCount) {
    CardPickManager& cards = Cards();
    // Nineteen plays stop one short of the achievement. If the three replays below counted, the
    // total would be 22 and it would already be granted.
    for (int play = 1; play <= 19; ++play) {
        cards.ConfirmChooseCard(Copy(TestCard::Normal));
        cards.OnCardUseEnd();
    }
    for (int replay = 0; replay < 3; ++replay) {
        cards.TriggerUseCard(Copy(TestCard::Normal));
        EXPECT_TRUE(cards.CheckUseCard());
    }
    EXPECT_TRUE(achievements.empty());
    cards.OnPlayerTurnEnd();
    // Without the reset at the turn's end, the first play of this loop would be the twentieth.
    for (int play = 1; play <= 19; ++play) {
        cards.ConfirmChooseCard(Copy(TestCard::Normal));
        cards.OnCardUseEnd();
    }
    EXPECT_TRUE(achievements.empty()) << "the count starts again at every turn's end";
    cards.ConfirmChooseCard(Copy(TestCard::Normal));
    cards.OnCardUseEnd();
    EXPECT_EQ(achievements, std::vector{static_cast<int>(AchievementId::ManyPlays)});
}

TEST_F(CardPilesTest, AutomaticPlaysTakeTheQueueFirstThenTheDrawPile) {
    CardPickManager& cards = Cards();
    const CardRef replay = Copy(TestCard::Exhaust);
    const CardRef top = Copy(TestCard::Normal);
    cards.PrepareCardList = {top, Copy(TestCard::Normal)};
    cards.DropCardList = {Copy(TestCard::Normal)};
    const CardList prepare = cards.PrepareCardList;
    const CardList drop = cards.DropCardList;
    // The two kinds of request are kept apart: a number adds to UseCount, while a card joins a
    // queue. The number is asked for first here, yet the queued card is played first.
    cards.TriggerUseCard(2);
    cards.TriggerUseCard(replay);
    cards.TriggerUseCard(CardRef{});

    EXPECT_TRUE(cards.CheckUseCard());
    EXPECT_EQ(ProbeCard::effects, 1);
    EXPECT_FALSE(cards.UseCardData()) << "a replay is never the pending card";
    EXPECT_EQ(cards.PrepareCardList, prepare);
    EXPECT_EQ(cards.DropCardList, drop);
    EXPECT_TRUE(cards.DestroyCardList.empty()) << "an exhausting card replayed goes nowhere";
    EXPECT_EQ(cards.QueuedUseCards(), 0u) << "a missing card is not queued";

    // With the queue empty, one of the two counted plays is used: UseCount falls from 2 to 1 and
    // the top card becomes the pending one.
    EXPECT_TRUE(cards.CheckUseCard());
    EXPECT_EQ(cards.UseCardData(), top) << "the top of the draw pile is played and pending";
    EXPECT_EQ(cards.UseCount(), 1);
    // Each call files the card left pending by the call before. This one discards the top card,
    // making 2 in the discard pile, and plays the second.
    EXPECT_TRUE(cards.CheckUseCard()) << "the pending card is filed first";
    EXPECT_EQ(cards.DropCardList.size(), 2u);
    EXPECT_EQ(cards.UseCount(), 0);
    // Nothing is left to play, so the call returns false, but it still files the last pending
    // card, making 3.
    EXPECT_FALSE(cards.CheckUseCard());
    EXPECT_EQ(cards.DropCardList.size(), 3u);

    cards.PrepareCardList.clear();
    cards.DropCardList.clear();
    cards.TriggerUseCard(1);
    EXPECT_FALSE(cards.CheckUseCard()) << "both piles empty";
    EXPECT_EQ(cards.UseCount(), 0) << "the count is used up all the same";
}

TEST_F(CardPilesTest, ABattleStartDropsWhatAnAbandonedBattleLeftBehind) {
    CardPickManager& cards = Cards();
    cards.PickCardList = Copies(TestCard::Normal, 2);
    cards.PickCardList.push_back(Copy(TestCard::Exhaust));
    cards.OnBattleStart();
    // Leaves one of each kind of remains: a count, a queued card, cards in hand, a play counted
    // for the turn and a pending card. OnBattleStart has to clear them all before it deals the
    // deck again.
    cards.TriggerUseCard(3);
    cards.TriggerUseCard(cards.PickCardList[2]);
    cards.AddChooseCard(2);
    cards.ConfirmChooseCard(cards.ChooseCardList[0]);
    ASSERT_TRUE(cards.UseCardData());

    // The run leaves the battle in the middle; the next battle starts.
    cards.OnBattleStart();
    EXPECT_FALSE(cards.UseCardData());
    EXPECT_EQ(cards.UseCount(), 0);
    EXPECT_EQ(cards.QueuedUseCards(), 0u);
    EXPECT_EQ(cards.ChooseCardCount(), 0);
    EXPECT_FALSE(cards.CheckUseCard()) << "nothing of the old battle is played";
    EXPECT_TRUE(cards.DropCardList.empty()) << "the old pending card is not filed into the new battle";
    EXPECT_EQ(cards.PrepareCardList.size(), 3u);
    for (const CardRef& card : cards.PickCardList)
        EXPECT_EQ(std::count(cards.PrepareCardList.begin(), cards.PrepareCardList.end(), card), 1)
            << "the draw pile holds the deck's own copies";
    // The piles share the card objects with the deck, so a level raised through the deck shows in
    // the draw pile. Separate copies would stay at level 1.
    cards.PickCardList[0]->Level = 2;
    for (const CardRef& card : cards.PrepareCardList)
        if (card->UID == cards.PickCardList[0]->UID) EXPECT_EQ(card->Level, 2);
}

TEST_F(CardPilesTest, MovesBetweenPilesKeepTheirPlaces) {
    CardPickManager& cards = Cards();
    const CardRef a = Copy(TestCard::Normal);
    const CardRef b = Copy(TestCard::Normal);
    cards.PrepareCardList = {a, b};
    const CardRef discarded = Copy(TestCard::Exhaust);
    cards.DropCardList = {Copy(TestCard::Normal), discarded};
    // Takes the card at index 1 of the discard pile and lays it on top of the draw pile.
    cards.EnqueueDrop(1);
    EXPECT_EQ(cards.PrepareCardList, (CardList{discarded, a, b}));
    EXPECT_EQ(cards.DropCardList.size(), 1u);

    const CardRef burnt = Copy(TestCard::Exhaust);
    cards.DestroyCardList = {burnt};
    cards.ChooseCardList = Copies(TestCard::Normal, 3);
    cards.PickDestroyCard(0);
    EXPECT_EQ(cards.ChooseCardList.size(), 4u) << "taken back past the hand's size";
    EXPECT_EQ(cards.ChooseCardList.back(), burnt);

    TakeNotes();
    // The pile grows from 3 to 5, both cards under a single event. Each new card goes in at the
    // front, so the one with the higher unique id ends up first.
    cards.AddPrepareCard(TestCard::Ethereal, 2, 2);
    ASSERT_EQ(cards.PrepareCardList.size(), 5u);
    EXPECT_EQ(cards.PrepareCardList[0]->UID, cards.PrepareCardList[1]->UID + 1) << "the last one made lies on top";
    EXPECT_EQ(cards.PrepareCardList[0]->Level, 2);
    EXPECT_EQ(TakeNotes(), std::vector<std::string>{"OnPrepareCardChange"});

    // The curses go in at random places, so one round could pass by luck. The twenty rounds each
    // start from the same two cards.
    for (int round = 0; round < 20; ++round) {
        cards.PrepareCardList = {a, b};
        cards.PollutePrepareCard(TestCard::Curse, 3);
        EXPECT_EQ(cards.PrepareCardList.back(), b) << "a curse never goes to the bottom";
    }
    // An empty pile has no bottom card to stay above, and the curse must go in all the same.
    cards.PrepareCardList.clear();
    cards.PollutePrepareCard(TestCard::Curse, 1);
    EXPECT_EQ(Ids(cards.PrepareCardList), std::vector<int>{TestCard::Curse});
    cards.DropCardList.clear();
    cards.PolluteDropCard(TestCard::Curse, 2);
    EXPECT_EQ(Ids(cards.DropCardList), (std::vector<int>{TestCard::Curse, TestCard::Curse}));

    TakeErrors();
    // The discard pile holds two cards, so index 5 is past its end. The negative index must be
    // caught as well, and each call reports one error.
    cards.EnqueueDrop(5);
    cards.PickDestroyCard(-1);
    EXPECT_EQ(TakeErrors().size(), 2u) << "a bad index is reported and moves nothing";
}

TEST_F(CardPilesTest, ARandomCardOfATypeComesFromThePoolsOrNotAtAll) {
    CardPickManager& cards = Cards();
    // The random pick draws from the pools, so they have to be built first.
    cards.ResetCardGroup();
    cards.PrepareCardList = {Copy(TestCard::Normal)};
    for (int round = 0; round < 10; ++round) {
        // The card made goes to the bottom of the draw pile, and its id is returned. The curse and
        // the ability must not turn up among the skills.
        const int made = cards.RandomChangeCard(ECardType::Skill);
        EXPECT_TRUE(made == TestCard::Normal || made == TestCard::Exhaust || made == TestCard::FirstLevelOnly ||
                    made == TestCard::Ethereal)
            << made;
        EXPECT_EQ(cards.PrepareCardList.back()->ID, made) << "at the bottom of the draw pile";
        EXPECT_EQ(cards.PrepareCardList.back()->Level, 1);
    }
    EXPECT_EQ(cards.RandomChangeCard(ECardType::Ability), TestCard::Ability) << "the one rarity the type has";
    TakeErrors();
    const size_t before = cards.PrepareCardList.size();
    // An id of 0 stands for no card. The failure is reported once and the draw pile keeps its
    // size.
    EXPECT_EQ(cards.RandomChangeCard(ECardType::Attack), 0) << "no attack can be offered";
    EXPECT_EQ(cards.PrepareCardList.size(), before);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace game::testing
