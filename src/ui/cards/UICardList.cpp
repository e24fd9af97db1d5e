/*
 * Shows the card manager's current list in a grid and turns a tap into the action its show type
 * asks for. UpdateData sets the title, hooks up the grid once and rebuilds the cells;
 * OnBtnCell_Clicked then reads the show type again and dispatches on it. The list and the show
 * type live in the manager, so they must be set before the window opens. Picks made for a waiting
 * card finish through EndCardPlay, and deck removals and exchanges go through a message box first.
 */
#include "ui/cards/UICardList.h"

#include "battle/BattleGame.h"
#include "battle/deck/CardPickManager.h"
#include "engine/core/Log.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/VirtualList.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/LanguageModel.h"
#include "shell/config/WinName.h"
#include "shell/core/MessageBoxModel.h"
#include "shell/core/Model.h"
#include "shell/windows/UIManager.h"
#include "ui/cards/CardGridCell.h"

namespace game {

namespace {

/// Titles of the list by what it shows.
constexpr int DrawPileText = 130;
constexpr int DiscardPileText = 131;
constexpr int ExhaustedText = 132;
constexpr int PickExhaustedText = 133;
constexpr int CopyText = 134;
constexpr int ManyPickText = 135;

/// Random rarity, for the card an exchange gives.
constexpr int AnyRare = -1;

CardPickManager& Cards() { return CardPickManager::Instance(); }

}  // namespace

const eng::BindTable<UICardList>& UICardList::Bindings() {
    static const auto table = eng::BindTable<UICardList>()
                                  .Field("txTitle", &UICardList::txTitle)
                                  .Field("objTitle", &UICardList::objTitle)
                                  .Field("objClose", &UICardList::objClose)
                                  .Field("gridView", &UICardList::gridView)
                                  .Handler("OnBtnClose_Clicked", &UICardList::OnBtnClose_Clicked);
    return table;
}

// Two kinds of "no title" differ here: 0 clears the text, while nullopt leaves the present text
// alone.
std::optional<int> UICardList::TitleText(ECardCellShowType showType) {
    switch (showType) {
        case ECardCellShowType::Prepare: return DrawPileText;
        case ECardCellShowType::Drop: return DiscardPileText;
        case ECardCellShowType::Destroy: return ExhaustedText;
        case ECardCellShowType::PickDestroy: return PickExhaustedText;
        case ECardCellShowType::Forge:
        case ECardCellShowType::Delete:
        case ECardCellShowType::Change: return 0;
        case ECardCellShowType::ManyPick: return ManyPickText;
        case ECardCellShowType::Copy:
        case ECardCellShowType::BattleCopy: return CopyText;
        default: return std::nullopt;  // PickDrop keeps the title the list shows
    }
}

// These are the same show types whose cases in OnBtnCell_Clicked call EndCardPlay. A new type that
// a card waits on belongs in both places, or closing the list without a pick would leave that
// card's play open.
bool UICardList::EndsCardPlay(ECardCellShowType showType) {
    return showType == ECardCellShowType::PickDrop || showType == ECardCellShowType::PickDestroy ||
           showType == ECardCellShowType::BattleCopy;
}

void UICardList::OnShow(const EventArg& datas) {
    UpdateData();
    if (BattleGame* battle = BattleGame::Instance()) battle->PauseGame();
    UIBoxBase::OnShow(datas);
}

void UICardList::OnHide() {
    UIBoxBase::OnHide();
    if (BattleGame* battle = BattleGame::Instance()) battle->ResumeGame();
}

void UICardList::UpdateData() {
    if (objClose) objClose->SetActive(true);
    // 130 is looked up as a language text, 0 becomes an empty string, and no value skips the call.
    if (const std::optional<int> title = TitleText(Cards().CardCellShowType()); title && txTitle)
        txTitle->SetText(*title == 0 ? std::string() : LanguageModel::GetLanguage(*title));
    // Judged by the text now in the title and not by the show type, so a title that was kept keeps
    // its banner as well.
    if (objTitle && txTitle) objTitle->SetActive(!txTitle->GetText().empty());
    // The flag is set only once a grid exists, and it stops later openings from setting the
    // handler again.
    if (!mInitialize && gridView) {
        gridView->SetCellClicked([this](int index) { OnBtnCell_Clicked(index); });
        mInitialize = true;
    }
    GenerateCells(int(Cards().ShowCardList.size()));
}

void UICardList::GenerateCells(int count) {
    if (!gridView) return;
    gridView->SetItemCount(count);
    // Jumping comes after the new count, and it starts each opening at the top instead of where
    // the last list was scrolled to.
    gridView->JumpTo(0);
}

void UICardList::OnBtnCell_Clicked(int index) {
    CardPickManager& cards = Cards();
    if (index < 0 || size_t(index) >= cards.ShowCardList.size()) return;
    // A copy of the shared pointer, not a reference into the list: it keeps the card alive if an
    // action below changes ShowCardList.
    const CardRef card = cards.ShowCardList[size_t(index)];
    if (!card) return;
    switch (cards.CardCellShowType()) {
        // Piles opened just for viewing ignore the tap; their cells hide the choose button too.
        case ECardCellShowType::Prepare:
        case ECardCellShowType::Drop:
        case ECardCellShowType::Destroy: break;
        case ECardCellShowType::PickDrop:
            // The list closes before the pick is carried out, and the waiting card's play ends
            // last, once the pick has been handed to the manager.
            Close();
            cards.EnqueueDrop(index);
            EndCardPlay();
            break;
        case ECardCellShowType::PickDestroy:
            Close();
            cards.PickDestroyCard(index);
            EndCardPlay();
            break;
        // The list stays open beneath the forge window, which receives the chosen card.
        case ECardCellShowType::Forge: UIManager::Instance().OpenPop(WinName::CardForge, {}, card); break;
        case ECardCellShowType::Delete: ConfirmDeckChange(DeleteConfirmText, card, false); break;
        case ECardCellShowType::Change: ConfirmDeckChange(ChangeConfirmText, card, true); break;
        case ECardCellShowType::ManyPick:
            Close();
            cards.AddPickCard(card);
            break;
        case ECardCellShowType::Copy:
            // The index comes from ShowCardList but is used on PickCardList, so this type relies
            // on both holding their cards in the same order. The bounds are checked again because
            // the lengths may differ.
            if (size_t(index) < cards.PickCardList.size() && cards.PickCardList[size_t(index)]) {
                const CardData& original = *cards.PickCardList[size_t(index)];
                cards.AddPickCard(original.ID, original.Level, 1);
            }
            Close();
            break;
        case ECardCellShowType::BattleCopy:
            Close();
            // Adds one new card with the same id and level; the tapped card itself is left alone.
            cards.AddPrepareCard(card->ID, card->Level, 1);
            EndCardPlay();
            break;
    }
}

void UICardList::ConfirmDeckChange(int confirmText, const CardRef& card, bool replace) {
    const CardConfig* row = ConfigManager::Instance().Card.Find(card->ID);
    const std::string content = LanguageModel::GetLanguage(confirmText, std::vector<std::string>{row ? row->Name() : std::string()});
    // Nothing changes until this callback runs. It holds its own reference to the card, which
    // therefore stays valid while the message box is open.
    Model::Instance().MessageBox().ShowMessageBox(content, [this, card, replace] {
        CardPickManager& cards = Cards();
        cards.DeletePickCard(card);
        // The exchange removes the old card first and then draws one new card of random rarity; a
        // plain deletion skips this step.
        if (replace) cards.PickRandomRareCard(AnyRare, 1);
        Close();
    });
}

void UICardList::OnBtnClose_Clicked() {
    Close();
    BattleGame* battle = BattleGame::Instance();
    if (battle && battle->BattleEnable()) battle->ResumeGame();
    // The card that opened the list ends without a choice.
    if (EndsCardPlay(Cards().CardCellShowType())) EndCardPlay();
}

// Does nothing outside a battle, so callers need not check for one.
void UICardList::EndCardPlay() {
    if (BattleGame* battle = BattleGame::Instance()) battle->OnCardExcuteEnd();
}

// Registers the cell script together with the window whose grid uses it.
void RegisterCardList(eng::ScriptRegistry& scripts) {
    UIManager::RegisterWindow<UICardList>(std::string(WinName::CardList));
    RegisterCardGridCell(scripts);
}

}  // namespace game
