/*
 * Opens the card and buff description windows over a booted lobby and checks the card face they
 * draw, the upgrade preview, the recommended cards and the battle pause they hold while shown.
 * Describe opens the window on one card copy and CloseDesc taps it shut; between the two, Face and
 * FaceText read what was drawn. Copies come from the shared card model, where card id and UID
 * together name one copy. Some tests add config rows or templates to shared singletons before
 * opening a window, and TakeErrors tells whether anything was logged on the way.
 */
#include "battle/BattleGame.h"
#include "battle/deck/CardPickManager.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffModel.h"
#include "cards/CardBase.h"
#include "cards/CardModel.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/Model.h"
#include "ui/GameWindowsFixture.h"
#include "ui/cards/CardCell.h"
#include "ui/cards/UICardDesc.h"

namespace game::testing {
namespace {

// These ids name rows of the loaded config, and the tests lean on what the rows hold, so editing a
// row's cost, type or recommendations can fail a test with no code changed.
constexpr int CurseId = 1;
constexpr int StrikeId = 101;
/// Costs 2 at level 1 and 1 upgraded.
constexpr int SparkId = 218;
/// Recommends 203 and 101; 203 recommends nothing.
constexpr int PactId = 337;
constexpr int BloodRiteId = 203;
constexpr int PoisonBuffId = 1001;

class CardDescWindowsTest : public GameWindowsTest {
protected:
    void SetUp() override {
        GameWindowsTest::SetUp();
        BootToLobby();
    }

    CardModel& Cards() { return Model::Instance().Card(); }
    // The cast is unchecked and a window never opened gives nothing to read, so call this, and
    // Face with it, only after Describe or another open.
    UICardDesc* Desc() { return static_cast<UICardDesc*>(UIManager::Instance().FindWindow(WinName::CardDesc)); }
    CardCell& Face() { return *Desc()->cellCard; }
    // A text the template failed to bind gives a readable mismatch instead of a crash.
    std::string FaceText(eng::Text* text) { return text ? text->GetText() : "<unbound>"; }
    bool Paused() { return BattleGame::Instance()->BattlePause(); }

    void Describe(const CardData& card) {
        UIManager::Instance().OpenPop(WinName::CardDesc, {}, card, ECardDescType::Normal);
        ASSERT_TRUE(Reach(WinName::CardDesc));
        // Two more frames are run after the window is up, before a test reads its face.
        engine->RunFrames(2);
    }
    void CloseDesc() {
        // Closing goes through the window's own button, the way a player does it. The hide may
        // take some frames, hence the wait.
        Tap(WinName::CardDesc, "Panel/Card/Close");
        ASSERT_TRUE(engine->RunUntil([&] { return !Shown(WinName::CardDesc); }, ReachFrames));
    }
    bool ToggleShown() { return Visible(WinName::CardDesc, "Panel/Preview"); }
};

TEST_F(CardDescWindowsTest, ThePreviewShowsTheNextLevelAndLeavesTheTappedCopyAsItWas) {
    const CardConfig& row = *ConfigManager::Instance().Card.Find(SparkId);
    // The preview can be told from the base face only if the two costs differ, so the test stops
    // here if the row no longer has that.
    ASSERT_NE(row.Point, row.UpgradePoint);
    // A copy in the hand: its live object exists at level 1.
    const CardData copy = Cards().CollectCardData(SparkId, 1);
    // Asks for the object behind this id and UID. It is the one the card model keeps, as the
    // lookup in CardDict confirms at the end.
    ICardBase* live = Cards().CollectCard(copy.ID, copy.UID, copy.Level);

    Describe(copy);
    EXPECT_TRUE(Paused()) << "the description pauses the battle";
    ASSERT_TRUE(ToggleShown());
    EXPECT_FALSE(Desc()->objToggle->IsOn());
    EXPECT_EQ(FaceText(Face().txPoint), std::to_string(row.Point));

    Tap(WinName::CardDesc, "Panel/Preview");
    ASSERT_TRUE(Desc()->objToggle->IsOn());
    EXPECT_EQ(FaceText(Face().txPoint), std::to_string(row.UpgradePoint));
    EXPECT_EQ(FaceText(Face().txLevel), "+");
    EXPECT_EQ(Face().txName->GetColor(), card_face::NameUpgraded);
    ASSERT_NE(Face().ShownCard(), nullptr);
    // Were the live object raised to level 2 for the preview, the card in the hand would change
    // its cost with it.
    EXPECT_NE(Face().ShownCard(), live) << "the preview is drawn from an object of its own";
    EXPECT_EQ(Face().ShownCard()->Level(), 2);
    EXPECT_EQ(live->Level(), 1);

    Tap(WinName::CardDesc, "Panel/Preview");
    EXPECT_EQ(FaceText(Face().txPoint), std::to_string(row.Point));
    EXPECT_EQ(FaceText(Face().txLevel), "");
    EXPECT_EQ(Face().txName->GetColor(), card_face::NameBase);

    // Left with the preview on: the hand's copy still plays at level 1 for its own cost.
    Tap(WinName::CardDesc, "Panel/Preview");
    CloseDesc();
    EXPECT_FALSE(Paused()) << "closing resumes the battle";
    // Compares pointers, so a replaced object fails even if its values are equal. The at calls
    // throw if the card or its copy was dropped.
    EXPECT_EQ(Cards().CardDict().at(SparkId).at(copy.UID), live);
    EXPECT_EQ(live->Level(), 1);
    EXPECT_EQ(card_face::ShownPoint(row, live->Level()), row.Point);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CardDescWindowsTest, TheToggleShowsOnlyForALevelOneCardThatIsNotACurse) {
    struct Case {
        int id, level;
        bool toggle;
    };
    // Each refusal is tested by itself: the second case differs from the first only in level,
    // while the third is at level 1 but a curse.
    for (const Case& c : {Case{StrikeId, 1, true}, Case{StrikeId, 2, false}, Case{CurseId, 1, false}}) {
        SCOPED_TRACE(::testing::Message() << "card " << c.id << " level " << c.level);
        Describe(Cards().CollectCardData(c.id, c.level));
        EXPECT_EQ(ToggleShown(), c.toggle);
        const CardConfig& row = *ConfigManager::Instance().Card.Find(c.id);
        EXPECT_EQ(FaceText(Face().txName), row.Name());
        EXPECT_EQ(FaceText(Face().txType), row.TypeName());
        EXPECT_EQ(Face().imgBg->Sprite().Name, row.CardBg());
        EXPECT_EQ(FaceText(Face().txLevel), c.level == 1 ? "" : "+");
        CloseDesc();
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CardDescWindowsTest, RecommendationsShowFreshCopiesAndATapDescribesThatCard) {
    Describe(Cards().CollectCardData(PactId, 1));
    EXPECT_TRUE(Visible(WinName::CardDesc, "Panel/Recommend"));
    // A reference to the window's own list, so the checks after the tap and the close see the same
    // cells in their new state.
    const std::vector<RecommendCardCell*>& cells = Desc()->recommendCardList;
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_TRUE(cells[0]->GetNode().ActiveSelf());
    EXPECT_TRUE(cells[1]->GetNode().ActiveSelf());
    // Two cards are recommended, so the third cell must be hidden rather than show an old card.
    EXPECT_FALSE(cells[2]->GetNode().ActiveSelf());
    EXPECT_EQ(cells[0]->Data().ID, BloodRiteId);
    EXPECT_EQ(cells[1]->Data().ID, StrikeId);
    EXPECT_EQ(cells[0]->Data().Level, 1);
    EXPECT_NE(cells[0]->Data().UID, cells[1]->Data().UID);
    EXPECT_EQ(FaceText(cells[1]->txName), ConfigManager::Instance().Card.Find(StrikeId)->Name());

    // Kept as a plain number before the tap, because the tap describes another card and the cells
    // may no longer hold this one.
    const int firstUid = cells[0]->Data().UID;
    eng::Node* button = cells[0]->GetNode().Find("Cell");
    ASSERT_NE(button, nullptr);
    Down(*button);
    Up(*button);
    // The id alone would also match a newly made copy of the card; the UID check below rules that
    // out.
    EXPECT_EQ(Desc()->mCardID(), BloodRiteId);
    ASSERT_TRUE(Desc()->ShownData().has_value());
    EXPECT_EQ(Desc()->ShownData()->UID, firstUid) << "the copy of the cell is described";
    EXPECT_EQ(FaceText(Face().txName), ConfigManager::Instance().Card.Find(BloodRiteId)->Name());
    EXPECT_FALSE(Visible(WinName::CardDesc, "Panel/Recommend")) << "the recommended card recommends nothing";

    CloseDesc();
    for (RecommendCardCell* cell : cells) EXPECT_EQ(cell->Card(), nullptr) << "hiding forgets the cells' cards";
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CardDescWindowsTest, ALockedCardKeepsItsTypeCostAndBorderAndAFreeCardHidesItsBadge) {
    ConfigManager& config = ConfigManager::Instance();
    // The row is copied, changed and added under an id of its own, so the original row stays as it
    // was for other uses.
    CardConfig locked = *config.Card.Find(StrikeId);
    locked.ID = 9901;
    locked.Lock = 1;
    locked.Rare = 2;
    // Add answers with an optional that holds a value only on failure, so an empty one means the
    // row was accepted.
    ASSERT_FALSE(config.Card.Add({locked}).has_value());
    // The card is entered in the lock list as well as marked in its row, before it is described.
    CardPickManager::Instance().LockCardList.push_back(locked.ID);

    Describe(Cards().CollectCardData(locked.ID, 1));
    const std::string lockedText = LanguageModel::GetLanguage(card_face::LockedText);
    EXPECT_EQ(FaceText(Face().txName), lockedText);
    EXPECT_EQ(FaceText(Face().txDesc), lockedText);
    EXPECT_EQ(Face().imgIcon->Sprite().Name, "lock");
    EXPECT_EQ(FaceText(Face().txType), locked.TypeName());
    EXPECT_EQ(FaceText(Face().txPoint), std::to_string(locked.Point));
    EXPECT_EQ(Face().imgRare->Sprite().Name, "BlueBorder");
    // The copied row keeps its cost, so the badge shows even on a locked card; the free card
    // below, with a cost of 0, hides it.
    EXPECT_TRUE(Face().objPoint->ActiveSelf());
    CloseDesc();

    CardConfig free = *config.Card.Find(StrikeId);
    free.ID = 9902;
    free.Point = 0;
    free.Rare = 3;
    ASSERT_FALSE(config.Card.Add({free}).has_value());
    Describe(Cards().CollectCardData(free.ID, 1));
    EXPECT_FALSE(Face().objPoint->ActiveSelf()) << "a card that costs nothing shows no cost badge";
    EXPECT_EQ(Face().imgRare->Sprite().Name, "GoldBorder");
    CloseDesc();
}

TEST(CardFaceSprites, BordersFollowRarity) {
    // A rarity below the known ones falls back to the gray border instead of giving no sprite.
    EXPECT_STREQ(card_face::BorderSprite(-1), "GrayBorder");
    EXPECT_STREQ(card_face::BorderSprite(1), "GrayBorder");
    EXPECT_STREQ(card_face::BorderSprite(2), "BlueBorder");
    EXPECT_STREQ(card_face::BorderSprite(3), "GoldBorder");
    EXPECT_STREQ(card_face::SmallBorderSprite(1), "GrayBorder1");
    EXPECT_STREQ(card_face::SmallBorderSprite(2), "BlueBorder1");
    EXPECT_STREQ(card_face::SmallBorderSprite(3), "GoldBorder1");
}

TEST_F(CardDescWindowsTest, TheBuffDescriptionShowsTheBuffsNumbersAndPausesUntilClosed) {
    // The last argument is the number of stacks, and the description is searched for that 3
    // further down.
    BuffBase* poison = Model::Instance().Buff().CollectBuff(PoisonBuffId, 1, 3);
    ASSERT_NE(poison, nullptr);
    UIManager::Instance().OpenPop(WinName::BuffDesc, {}, poison);
    ASSERT_TRUE(Reach(WinName::BuffDesc));
    EXPECT_TRUE(Paused());
    auto text = [&](std::string_view path) {
        eng::Node* node = Part(WinName::BuffDesc, path);
        // A missing node gives a marker text, so a wrong path shows up as a failed comparison.
        return node ? node->GetComponent<eng::Text>()->GetText() : "<missing>";
    };
    EXPECT_EQ(text("Panel/txName"), poison->RefConfig()->Name());
    EXPECT_EQ(text("Panel/Desc/txDesc"), poison->GetDesc());
    EXPECT_NE(text("Panel/Desc/txDesc").find('3'), std::string::npos) << "the stacks are in the text";
    Tap(WinName::BuffDesc, "Panel/Close");
    ASSERT_TRUE(engine->RunUntil([&] { return !Shown(WinName::BuffDesc); }, ReachFrames));
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CardDescWindowsTest, ClosingOverTheDeckViewLeavesTheBattlePaused) {
    // A bare stand-in for the deck view, which keeps its own pause while open.
    UIManager::RegisterWindow<UIBoxBase>(std::string(WinName::PickCardList));
    // The name needs both a registered class and a template before OpenPop can build the window.
    ASSERT_TRUE(eng::Templates::Instance().AddText(std::string(WinName::PickCardList), "<Window script=\"UIPickCardList\"/>"));
    UIManager::Instance().OpenPop(WinName::PickCardList);
    ASSERT_TRUE(Reach(WinName::PickCardList));
    // Paused by hand, because the plain box used here does not pause the battle itself.
    BattleGame::Instance()->PauseGame();

    Describe(Cards().CollectCardData(StrikeId, 1));
    CloseDesc();
    EXPECT_TRUE(Paused());

    UIManager::Instance().Close(WinName::PickCardList);
    ASSERT_TRUE(engine->RunUntil([&] { return !Shown(WinName::PickCardList); }, ReachFrames));
    // The same steps as before, now with the deck view gone, lift the pause. So it is the open
    // deck view that kept it, not the way the description closed.
    Describe(Cards().CollectCardData(StrikeId, 1));
    CloseDesc();
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CardDescWindowsTest, AMissingRowOrABrokenTemplateIsLoggedAndNothingBreaks) {
    // The data is built by hand with an id that has no config row, so the window has to cope
    // without one.
    UIManager::Instance().OpenPop(WinName::CardDesc, {}, CardData(424242, 0, 1));
    ASSERT_TRUE(Reach(WinName::CardDesc));
    EXPECT_FALSE(ToggleShown());
    EXPECT_FALSE(Visible(WinName::CardDesc, "Panel/Recommend"));
    // Takes the errors of the missing row here, ahead of the second failure, which has its own
    // check.
    EXPECT_FALSE(TakeErrors().empty());
    CloseDesc();

    // The template binds a text to a field the window does not have, so building the window must
    // fail.
    eng::Templates::Instance().AddText("UIBuffDesc", "<Window script=\"UIBuffDesc\"><Text bind=\"noSuchField\"/></Window>");
    UIManager::Instance().OpenPop(WinName::BuffDesc, {}, static_cast<BuffBase*>(nullptr));
    // A fixed number of frames is run instead of Reach, since the window is expected never to
    // appear.
    engine->RunFrames(10);
    EXPECT_FALSE(Shown(WinName::BuffDesc));
    EXPECT_FALSE(TakeErrors().empty());
    UIManager::Instance().OpenPop(WinName::CardDesc, {}, Cards().CollectCardData(StrikeId, 1));
    EXPECT_TRUE(Reach(WinName::CardDesc)) << "other windows still open";
}

}  // namespace
}  // namespace game::testing
