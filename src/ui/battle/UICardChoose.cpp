/*
 * Shows the hand as large card faces and plays one of them while the rest are dropped. UpdateCell
 * tops up the hand through CardPickManager and pairs hand cards with cells by position; it runs on
 * show and again on a hand change while the event is bound. A tap goes through the cell's price
 * test to the window's callback, which runs the chosen card, drops the others and closes through
 * CloseAfter. That records in mActed whether cards acted, and OnHide reads it to decide whether to
 * resume the battle.
 */
#include "ui/battle/UICardChoose.h"

#include "battle/BattleController.h"
#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/deck/CardPickManager.h"
#include "cards/CardBase.h"
#include "cards/CardModel.h"
#include "engine/core/Log.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "shell/assets/SpriteManager.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameConst.h"
#include "shell/config/LanguageModel.h"
#include "shell/config/WinName.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/windows/UIManager.h"
#include "ui/battle/CardSimpleCell.h"
#include "ui/cards/CardCell.h"

#include <algorithm>

namespace game {

namespace {

constexpr const char* ButtonAtlas = "Common";

void SetText(eng::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

// ---- the cell ----

const eng::BindTable<CardChooseCell>& CardChooseCell::Bindings() {
    static const auto table = eng::BindTable<CardChooseCell>()
                                  .Field("imgBg", &CardChooseCell::imgBg)
                                  .Field("imgIcon", &CardChooseCell::imgIcon)
                                  .Field("imgRare", &CardChooseCell::imgRare)
                                  .Field("imgBtnSelect", &CardChooseCell::imgBtnSelect)
                                  .Field("txPoint", &CardChooseCell::txPoint)
                                  .Field("txName", &CardChooseCell::txName)
                                  .Field("txDesc", &CardChooseCell::txDesc)
                                  .Field("txLevel", &CardChooseCell::txLevel)
                                  .Field("txType", &CardChooseCell::txType)
                                  .Field("objBtnChoose", &CardChooseCell::objBtnChoose)
                                  .Field("objPoint", &CardChooseCell::objPoint)
                                  .Handler("OnBtnChoose_Clicked", &CardChooseCell::OnBtnChoose_Clicked);
    return table;
}

void CardChooseCell::Init(int index, std::function<void(int)> callBack) {
    mIndex = index;
    mCallBack = std::move(callBack);
}

void CardChooseCell::Show(const std::shared_ptr<CardData>& card) {
    if (!card) return;
    const CardConfig* row = ConfigManager::Instance().Card.Find(card->ID);
    if (!row) {
        eng::Log::Error("card choice: card {} has no row in the card table", card->ID);
        return;
    }
    mCardData = card;
    GetNode().SetActive(true);
    // The live card has to be set before the button is drawn, since Affordable prices the cell
    // through mCard. A null result is allowed for: the description is then empty and the choose
    // button stays off.
    mCard = Model::Instance().Card().CollectCard(card->ID, card->UID, card->Level);
    SpriteManager& sprites = SpriteManager::Instance();
    if (imgIcon) sprites.SetSprite(*imgIcon, card_face::IconAtlas, row->Icon);
    if (imgBg) sprites.SetSprite(*imgBg, card_face::CardAtlas, row->CardBg());
    SetText(txName, row->Name());
    SetText(txDesc, mCard ? mCard->GetDesc(ECardDescType::Battle) : std::string());
    SetText(txLevel, card_face::LevelMark(card->Level));
    SetText(txType, row->TypeName());
    if (objBtnChoose) objBtnChoose->SetActive(mCard && mCard->Enable());
    if (imgRare) sprites.SetSprite(*imgRare, card_face::CardAtlas, card_face::BorderSprite(row->Rare));
    const int cost = card_face::ShownPoint(*row, card->Level);
    SetText(txPoint, std::to_string(cost));
    if (objPoint) objPoint->SetActive(cost != 0);
    if (imgBtnSelect) sprites.SetSprite(*imgBtnSelect, ButtonAtlas, Affordable() ? AffordableSprite : UnaffordableSprite);
}

void CardChooseCell::Hide() { GetNode().SetActive(false); }

int CardChooseCell::Cost() const {
    // -1 stands for a price that cannot be told, for want of a card or of its table row.
    // Affordable and the toast treat it like 0, as not playable.
    if (!mCard) return -1;
    const CardConfig* row = ConfigManager::Instance().Card.Find(mCard->ID());
    return row ? card_face::ShownPoint(*row, mCard->Level()) : -1;
}

bool CardChooseCell::Affordable() const {
    const LinkGame* board = LinkGame::Instance();
    const int cost = Cost();
    // With 4 destroyed blocks a card of 4 passes and one of 5 fails; a price of 0 or -1 fails
    // whatever the count.
    return board && cost >= 1 && board->DestroyCount() >= cost;
}

void CardChooseCell::OnBtnChoose_Clicked() {
    if (Affordable()) {
        if (mCallBack) mCallBack(mIndex);
        return;
    }
    const LinkGame* board = LinkGame::Instance();
    const int cost = Cost();
    // Below 1 the card cannot be played at all; otherwise the toast names what is lacking: a price
    // of 5 with 3 blocks destroyed gives 2, and without a board the full 5.
    const std::string text = cost < 1 ? LanguageModel::GetLanguage(CardSimpleCell::NotPlayableText)
                                      : LanguageModel::GetLanguage(CardSimpleCell::ShortfallText,
                                                                   cost - (board ? board->DestroyCount() : 0));
    UIManager::Instance().OpenFix(WinName::Toast, {}, text);
}

void CardChooseCell::Excute() {
    LinkGame* board = LinkGame::Instance();
    if (!mCard || !mCardData || !board) return;
    // The price is read before the card leaves the hand and paid before its play starts, so the
    // play begins with the reduced counter: 7 destroyed blocks less a price of 3 leave 4. The
    // price is not tested again here, because the tap that leads here has passed Affordable.
    const int cost = Cost();
    CardPickManager::Instance().ConfirmChooseCard(mCardData);
    BattleController::Instance().ForgetShown(mCardData);
    board->SetDestroyCount(board->DestroyCount() - cost);
    mCard->Excute({});
}

void CardChooseCell::OnDrop() {
    if (mCard) mCard->OnDrop();
}

// ---- the window ----

const eng::BindTable<UICardChoose>& UICardChoose::Bindings() {
    static const auto table = eng::BindTable<UICardChoose>()
                                  .Field("cardCellList", &UICardChoose::cardCellList)
                                  .Handler("OnBtnSkip_Clicked", &UICardChoose::OnBtnSkip_Clicked);
    return table;
}

void UICardChoose::OnShow(const EventArg& datas) {
    UIBoxBase::OnShow(datas);
    mActed = false;
    // The cells are wired once for the window's life; their index is their place in cardCellList,
    // which is what the callback hands back.
    if (!mInitialize) {
        mInitialize = true;
        for (size_t i = 0; i < cardCellList.size(); ++i)
            cardCellList[i]->Init(int(i), [this](int index) { OnBtnCellChoose_Clicked(index); });
    }
    UpdateCell();
    if (BattleGame* battle = BattleGame::Instance()) battle->PauseGame();
    // mBound keeps the handler from being bound a second time if the window is shown again without
    // a hide in between.
    if (!mBound) {
        mBound = true;
        EventManager::Instance().Binding(EventName::OnChooseCardChange, this, &UICardChoose::OnChooseCardChange);
    }
}

void UICardChoose::OnHide() {
    if (mBound) {
        mBound = false;
        EventManager::Instance().Unbinding(EventName::OnChooseCardChange, this, &UICardChoose::OnChooseCardChange);
    }
    if (!mActed)
        if (BattleGame* battle = BattleGame::Instance()) battle->ResumeGame();
    UIBoxBase::OnHide();
}

void UICardChoose::UpdateCell() {
    // The fill announces a hand change, which lands here again; the inner round only redraws.
    if (!mFilling) {
        mFilling = true;
        CardPickManager::Instance().AddChooseCard(GameConst::BattlePickCount);
        mFilling = false;
    }
    const CardList& hand = CardPickManager::Instance().ChooseCardList;
    // With 3 cards and 5 cells, cells 3 and 4 are hidden; cards beyond the last cell are not
    // shown.
    for (size_t i = 0; i < cardCellList.size(); ++i)
        if (i < hand.size()) cardCellList[i]->Show(hand[i]);
        else cardCellList[i]->Hide();
}

void UICardChoose::OnChooseCardChange(const EventArg&) { UpdateCell(); }

std::vector<CardChooseCell*> UICardChoose::CellsInHand() const {
    const CardList& hand = CardPickManager::Instance().ChooseCardList;
    std::vector<CardChooseCell*> cells;
    // The match is on the shared card object itself, not on its id, so two copies of the same card
    // are told apart.
    for (CardChooseCell* cell : cardCellList)
        if (cell->Data() && std::find(hand.begin(), hand.end(), cell->Data()) != hand.end()) cells.push_back(cell);
    return cells;
}

void UICardChoose::OnBtnCellChoose_Clicked(int index) {
    // The list is taken before any card acts, since playing one takes it out of the hand.
    const std::vector<CardChooseCell*> cells = CellsInHand();
    for (CardChooseCell* cell : cells)
        if (cell->Index() == index) cell->Excute();
        else cell->OnDrop();
    CloseAfter(cells);
}

void UICardChoose::OnBtnSkip_Clicked() {
    const std::vector<CardChooseCell*> cells = CellsInHand();
    for (CardChooseCell* cell : cells) cell->OnDrop();
    CloseAfter(cells);
}

void UICardChoose::CloseAfter(const std::vector<CardChooseCell*>& cells) {
    // Set before Close, because OnHide reads it; with no cells it is false and OnHide resumes the
    // battle.
    mActed = !cells.empty();
    Close();
}

void RegisterCardChoose(eng::ScriptRegistry& scripts) {
    UIManager::RegisterWindow<UICardChoose>(std::string(WinName::CardChoose));
    scripts.Add<CardChooseCell>("CardChooseCell");
}

}  // namespace game
