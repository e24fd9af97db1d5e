// The block list and the card list in a real battle: what each show type lists and titles, what
// a tap does, and that the card waiting on a list ends exactly once, by the pick or the close.

#include "battle/board/LinkBlock.h"
#include "battle/combatant/CharactorData.h"
#include "cards/CardModel.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/VirtualList.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/MessageBoxModel.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"
#include "ui/BattleScreenFixture.h"
#include "ui/battle/UIBlockList.h"
#include "ui/cards/CardGridCell.h"
#include "ui/cards/UICardList.h"

namespace game::testing {
namespace {

class PickListsTest : public BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        // The card-get result has no window of its own in this build; a plain one stands in.
        UIManager::RegisterWindow<UIBoxBase>("PlainWindow");
        eng::Templates::Instance().AddText(std::string(WinName::CardGetResult), R"(<Window script="PlainWindow"/>)");
        ASSERT_TRUE(StartBattle());
        TakeErrors();
    }

    CardRef Copy(int id) { return std::make_shared<CardData>(Model::Instance().Card().CollectCardData(id, 1)); }
    /// A new card made the pending card, as a window card's play leaves it.
    CardRef Pending() {
        CardRef card = Copy(BasicShield);
        Cards().ConfirmChooseCard(card);
        return card;
    }

    /// The play of `card` has ended exactly once: it is filed, and a later pending card stays.
    void ExpectEndedOnce(const CardRef& card) {
        ASSERT_TRUE(engine->RunUntil([&] { return Cards().UseCardData() != card && Battle().RunningTasks() == 0; }, 600))
            << "the play never ended";
        EXPECT_NE(std::find(Cards().DropCardList.begin(), Cards().DropCardList.end(), card), Cards().DropCardList.end());
        const CardRef next = Pending();
        engine->RunFrames(120);
        EXPECT_EQ(Cards().UseCardData(), next) << "a second end filed the next play";
        Cards().ConfirmChooseCard(nullptr);
    }

    void Fill(EBlockType type) {
        for (int x = 0; x < LinkGame::GridX; ++x)
            for (int y = 0; y < LinkGame::GridY; ++y) Board().GetBlock(x, y)->ChangeBlock(type);
    }

    UIBlockList& BlockList() { return *dynamic_cast<UIBlockList*>(UIManager::Instance().FindWindow(WinName::BlockList)); }
    UICardList& CardList() { return *dynamic_cast<UICardList*>(UIManager::Instance().FindWindow(WinName::CardList)); }
    std::vector<EBlockType> ShownTypes() {
        std::vector<EBlockType> types;
        for (BlockGridCell* cell : BlockList().Cells())
            if (cell->GetNode().ActiveSelf()) types.push_back(cell->BlockType());
        return types;
    }
    void OpenBlockList(EventArg datas) {
        UIManager::Instance().OpenPop(WinName::BlockList, {}, std::move(datas));
        ASSERT_TRUE(Reach(WinName::BlockList));
    }
    void TapBlock(size_t index) {
        ASSERT_LT(index, BlockList().Cells().size());
        eng::Node& cell = BlockList().Cells()[index]->GetNode();
        Down(cell);
        Up(cell);
    }

    void OpenCardList(ECardCellShowType showType) {
        Cards().SetCardCellShowType(showType);
        UIManager::Instance().OpenPop(WinName::CardList);
        ASSERT_TRUE(Reach(WinName::CardList));
    }
    std::string Title() { return CardList().txTitle->GetText(); }
    /// The choose button of the card shown at `index`, when it shows.
    eng::Node* ChooseButton(int index) {
        eng::ListCell* cell = CardList().gridView->CellFor(index);
        eng::Node* button = cell ? cell->GetNode().Find("Choose") : nullptr;
        return button && button->ActiveInHierarchy() ? button : nullptr;
    }
    void TapCard(int index) {
        eng::Node* button = ChooseButton(index);
        ASSERT_NE(button, nullptr) << "card " << index << " offers no choice";
        Down(*button);
        Up(*button);
    }

    static constexpr int BasicShield = 201;
    static constexpr int BasicAttack = 101;
};

TEST_F(PickListsTest, TheBlockListOffersWhatEachShowTypeListsAndPausesOnlyForCards) {
    OpenBlockList(EventArg(EBlockShowType::Fill, 4));
    EXPECT_EQ(ShownTypes(), (std::vector<EBlockType>{EBlockType::Attack, EBlockType::Shield, EBlockType::Power, EBlockType::Energy,
                                                     EBlockType::Poison, EBlockType::Sacrifice, EBlockType::Cure}));
    EXPECT_EQ(BlockList().txTitle->GetText(), LanguageModel::GetLanguage(UIBlockList::ChooseFillText));
    EXPECT_TRUE(Battle().BattlePause());
    UIManager::Instance().Close(WinName::BlockList);
    Battle().ResumeGame();

    // Three types on the board after seven listed: three cells, four hidden.
    Fill(EBlockType::Attack);
    Board().GetBlock(0, 0)->ChangeBlock(EBlockType::Shield);
    Board().GetBlock(1, 0)->ChangeBlock(EBlockType::Poison);
    OpenBlockList(EventArg(EBlockShowType::Destroy));
    std::vector<EBlockType> shown = ShownTypes();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<EBlockType>{EBlockType::Attack, EBlockType::Shield, EBlockType::Poison}));
    EXPECT_EQ(BlockList().Cells().size(), 7u) << "cells are kept";
    EXPECT_EQ(BlockList().txTitle->GetText(), LanguageModel::GetLanguage(UIBlockList::ChooseTypeText));
    UIManager::Instance().Close(WinName::BlockList);
    Battle().ResumeGame();

    OpenBlockList(EventArg(EBlockShowType::Delete));
    EXPECT_EQ(ShownTypes(), Board().SpawnBlockType);
    EXPECT_FALSE(Battle().BattlePause()) << "a spawn-list change is no card's play";
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

TEST_F(PickListsTest, ABlockPickDoesItsEffectThenEndsTheWaitingPlayOnce) {
    // Destroy: every block of the picked type goes, as a link would take it.
    Fill(EBlockType::Shield);
    for (int x = 0; x < LinkGame::GridX; ++x) Board().GetBlock(x, 0)->ChangeBlock(EBlockType::Attack);
    const int destroyedBefore = Board().DestroyCount();
    CardRef card = Pending();
    OpenBlockList(EventArg(EBlockShowType::Destroy));
    const std::vector<EBlockType> shown = ShownTypes();
    const size_t attack = size_t(std::find(shown.begin(), shown.end(), EBlockType::Attack) - shown.begin());
    TapBlock(attack);
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::BlockList)) << "closed before it acts";
    EXPECT_FALSE(Battle().BattlePause());
    ExpectEndedOnce(card);
    EXPECT_EQ(Board().DestroyCount(), destroyedBefore + LinkGame::GridX);

    // Fill: the count comes with the open and stays for an open without one.
    for (int round = 0; round < 2; ++round) {
        Fill(EBlockType::Attack);
        card = Pending();
        OpenBlockList(round == 0 ? EventArg(EBlockShowType::Fill, 4) : EventArg(EBlockShowType::Fill));
        TapBlock(6);  // Cure
        ExpectEndedOnce(card);
        EXPECT_EQ(Board().GetBlockCount(EBlockType::Cure), 4) << "round " << round;
    }
    EXPECT_EQ(BlockList().Value(), 4);

    // Delete: one entry of the type leaves the spawn list, and the run is saved; no play ends.
    std::vector<EBlockType> spawn = Board().SpawnBlockType;
    card = Pending();
    OpenBlockList(EventArg(EBlockShowType::Delete));
    TapBlock(0);
    engine->RunFrames(30);
    spawn.erase(spawn.begin());
    EXPECT_EQ(Board().SpawnBlockType, spawn);
    EXPECT_EQ(GameDataManager::Instance().Record("pick lists test")->cellTypeList.size(), spawn.size()) << "the spawn list is saved";
    EXPECT_EQ(Cards().UseCardData(), card);
    Cards().ConfirmChooseCard(nullptr);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

TEST_F(PickListsTest, TheCardListTitlesEachShowTypeAndOffersAChoiceOnlyWhereOneIsMeant) {
    Cards().DropCardList = {Copy(BasicAttack)};
    Cards().DestroyCardList = {Copy(BasicShield)};
    struct Case {
        ECardCellShowType type;
        std::string title;
        bool choice;
    };
    const auto text = [](int id) { return LanguageModel::GetLanguage(id); };
    const Case cases[] = {
        {ECardCellShowType::Prepare, text(130), false},     {ECardCellShowType::PickDrop, text(130), true},
        {ECardCellShowType::Drop, text(131), false},        {ECardCellShowType::Destroy, text(132), false},
        {ECardCellShowType::PickDestroy, text(133), true},  {ECardCellShowType::BattleCopy, text(134), true},
        {ECardCellShowType::Copy, text(134), true},         {ECardCellShowType::ManyPick, text(135), true},
        {ECardCellShowType::Delete, "", true},              {ECardCellShowType::PickDrop, "", true},
    };
    for (const Case& test : cases) {
        OpenCardList(test.type);
        EXPECT_EQ(Title(), test.title) << int(test.type);
        EXPECT_EQ(Visible(WinName::CardList, "Panel/Banner"), !test.title.empty()) << "no empty banner";
        EXPECT_EQ(CardList().gridView->ItemCount(), int(Cards().ShowCardList.size())) << int(test.type);
        ASSERT_GT(Cards().ShowCardList.size(), 0u) << int(test.type);
        EXPECT_EQ(ChooseButton(0) != nullptr, test.choice) << int(test.type);
        EXPECT_TRUE(Battle().BattlePause()) << int(test.type);
        UIManager::Instance().Close(WinName::CardList);
        EXPECT_FALSE(Battle().BattlePause()) << "hiding resumes";
    }
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

TEST_F(PickListsTest, APilePickMovesItsCardAndEndsThePlayOnceAndSoDoesAClose) {
    const CardRef first = Copy(BasicAttack);
    const CardRef second = Copy(BasicShield);

    // PickDrop: discard card 1 goes on top of the draw pile.
    Cards().DropCardList = {first, second};
    CardRef card = Pending();
    OpenCardList(ECardCellShowType::PickDrop);
    TapCard(1);
    EXPECT_EQ(Cards().PrepareCardList.front(), second);
    ExpectEndedOnce(card);

    // PickDestroy: the exhausted card goes to the hand.
    Cards().DestroyCardList = {first};
    card = Pending();
    OpenCardList(ECardCellShowType::PickDestroy);
    TapCard(0);
    EXPECT_TRUE(Cards().DestroyCardList.empty());
    EXPECT_NE(std::find(Cards().ChooseCardList.begin(), Cards().ChooseCardList.end(), first), Cards().ChooseCardList.end());
    ExpectEndedOnce(card);

    // BattleCopy: a new copy at the same level on top of the draw pile; the picked card stays.
    Cards().DropCardList = {second};
    card = Pending();
    OpenCardList(ECardCellShowType::BattleCopy);
    TapCard(0);
    ExpectEndedOnce(card);
    EXPECT_EQ(Cards().PrepareCardList.front()->ID, second->ID);
    EXPECT_EQ(Cards().PrepareCardList.front()->Level, second->Level);
    EXPECT_NE(Cards().PrepareCardList.front()->UID, second->UID);
    EXPECT_NE(std::find(Cards().DropCardList.begin(), Cards().DropCardList.end(), second), Cards().DropCardList.end());
    UIManager::Instance().Close(WinName::CardGetResult);

    // The close button ends a waiting play without a choice, and a pile view's close ends nothing.
    for (ECardCellShowType type : {ECardCellShowType::PickDrop, ECardCellShowType::PickDestroy, ECardCellShowType::BattleCopy,
                                   ECardCellShowType::Drop}) {
        Cards().DropCardList = {second};
        Cards().DestroyCardList = {first};
        card = Pending();
        OpenCardList(type);
        Tap(WinName::CardList, "Panel/Close");
        EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::CardList));
        EXPECT_FALSE(Battle().BattlePause());
        if (type == ECardCellShowType::Drop) {
            engine->RunFrames(30);
            EXPECT_EQ(Cards().UseCardData(), card) << "a pile view holds no play";
            Cards().ConfirmChooseCard(nullptr);
        } else {
            ExpectEndedOnce(card);
        }
    }
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

TEST_F(PickListsTest, TheDeckChoicesActOnConfirmationOrAtOnce) {
    CardPickManager& cards = Cards();
    const size_t deck = cards.PickCardList.size();
    MessageBoxModel& boxes = Model::Instance().MessageBox();

    // Delete asks first; the card leaves the deck on confirmation and the list closes.
    OpenCardList(ECardCellShowType::Delete);
    const CardRef removed = cards.ShowCardList.at(0);
    TapCard(0);
    EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::CardList)) << "not before the confirmation";
    EXPECT_EQ(cards.PickCardList.size(), deck);
    ASSERT_TRUE(boxes.Current().OnConfirmEvent);
    boxes.Current().OnConfirmEvent();
    engine->RunFrames(10);
    EXPECT_EQ(cards.PickCardList.size(), deck - 1);
    EXPECT_EQ(std::find(cards.PickCardList.begin(), cards.PickCardList.end(), removed), cards.PickCardList.end());
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::CardList));
    UIManager::Instance().Close(WinName::MessageBox);

    // Change swaps the card for a random one.
    OpenCardList(ECardCellShowType::Change);
    const CardRef swapped = cards.ShowCardList.at(0);
    TapCard(0);
    boxes.Current().OnConfirmEvent();
    engine->RunFrames(10);
    EXPECT_EQ(cards.PickCardList.size(), deck - 1);
    EXPECT_EQ(std::find(cards.PickCardList.begin(), cards.PickCardList.end(), swapped), cards.PickCardList.end());
    UIManager::Instance().Close(WinName::MessageBox);

    // Copy adds a copy of the deck card at its level.
    OpenCardList(ECardCellShowType::Copy);
    const CardRef copied = cards.PickCardList.at(0);
    TapCard(0);
    engine->RunFrames(10);
    EXPECT_EQ(cards.PickCardList.size(), deck);
    EXPECT_EQ(cards.PickCardList.back()->ID, copied->ID);
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::CardList));
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace game::testing
