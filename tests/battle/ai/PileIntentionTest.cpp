// The intentions that foul the player's cards, and the enemy's mind reading the battle in the scene.

#include "battle/ai/AIManager.h"
#include "battle/ai/AIData.h"

#include "cards/CardFixture.h"

namespace game::testing {
namespace {

// Curses need real card piles, so these tests stand on the card fixture and run the executors by
// stepping the engine themselves.
class PileIntentionTest : public CardTest {
protected:
    void Excute(const AIIntention& intention) {
        IIntention* executor = AIManager::Instance().CollectIntention(intention.IntentionType, intention.Name);
        ASSERT_NE(executor, nullptr);
        eng::Task<> task = executor->Excute(*enemy, *player, intention);
        // The limit of 60 frames turns a task that does not finish into a failed test, not an
        // endless one.
        for (int frame = 0; frame < 60 && !task.IsDone(); ++frame) engine->Step();
        EXPECT_TRUE(task.IsDone());
    }
    static AIIntention Pollution(std::string stem, int card, int count) {
        // The numbers are the card's ID and then how many copies to add.
        return {EIntentionType::Action, ECharactorType::None, std::move(stem), {}, {card, count}};
    }
    static int CountOf(const CardList& cards, int id) {
        return int(std::count_if(cards.begin(), cards.end(), [id](const CardRef& card) { return card->ID == id; }));
    }
};

TEST_F(PileIntentionTest, CursesGoIntoTheDrawPileTheDiscardPileOrTheDeck) {
    Cards().PrepareCardList = Copies(TestCard::Normal, 3);
    // The end of the list is the bottom of the pile. Keeping this very card lets the check below
    // compare the card itself and not just its ID, which its copies share.
    const CardRef bottom = Cards().PrepareCardList.back();
    TakeNotes();
    Excute(Pollution("PollutePrepareCard", TestCard::Curse, 2));
    EXPECT_EQ(Cards().PrepareCardList.size(), 5u);
    EXPECT_EQ(CountOf(Cards().PrepareCardList, TestCard::Curse), 2);
    EXPECT_EQ(Cards().PrepareCardList.back(), bottom) << "never below the bottom card";
    std::vector<std::string> notes = TakeNotes();
    EXPECT_NE(std::find(notes.begin(), notes.end(), "sound Debuff"), notes.end());

    Excute(Pollution("PolluteDropCard", TestCard::Curse, 3));
    EXPECT_EQ(CountOf(Cards().DropCardList, TestCard::Curse), 3);

    const size_t deck = Cards().PickCardList.size();
    Excute(Pollution("PollutePickCard", TestCard::Curse, 2));
    ASSERT_EQ(Cards().PickCardList.size(), deck + 2);
    EXPECT_EQ(Cards().PickCardList.back()->ID, TestCard::Curse);
    // Curses enter the deck at level 1, at its end.
    EXPECT_EQ(Cards().PickCardList.back()->Level, 1);
    notes = TakeNotes();
    // The first sound was taken with the earlier notes, so these two belong to the discard pile
    // and the deck.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "sound Debuff"), 2);
}

TEST_F(PileIntentionTest, WithoutAStandInTheMindActsInTheBattleOfTheScene) {
    BattleGame& battle = Battle(true);
    // With no battle set, the manager has to find the scene's own, so the preview uses that
    // enemy's attack and Battle() gives that player.
    AIManager::Instance().SetBattle(nullptr);
    AIData data;
    data.StepList.push_back(
        {false, "", "", {{1, "Hit", EIntentionGroupType::Attack, {{EIntentionType::Action, ECharactorType::None, "Attack", {}, {5}}}}}, {}});
    AIManager::Instance().OnAILoad(std::move(data));
    EXPECT_EQ(AIManager::Instance().CurValue, 5 + battle.Enemy.Data()->Attack());
    EXPECT_EQ(&*AIManager::Instance().Battle().Player(), &battle.Player);
}

}  // namespace
}  // namespace game::testing
