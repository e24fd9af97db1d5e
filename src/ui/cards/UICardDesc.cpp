/*
 * Keeps the card being described in mCardData and redraws the whole window from it in
 * UpdateRecommend. Opening the window and tapping a companion both replace that card and then call
 * the same method. The toggle redraws just the main face, one level higher, and leaves mCardData
 * alone.
 */
#include "ui/cards/UICardDesc.h"

#include "battle/BattleGame.h"
#include "cards/CardModel.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/WinName.h"
#include "shell/core/Model.h"
#include "shell/windows/UIManager.h"
#include "ui/cards/CardCell.h"

namespace game {

// The toggle's handler is OnToggleChanged, which drops the new value; OnToggle_Clicked reads the
// state from the toggle itself.
const eng::BindTable<UICardDesc>& UICardDesc::Bindings() {
    static const auto table = eng::BindTable<UICardDesc>()
                                  .Field("objToggle", &UICardDesc::objToggle)
                                  .Field("cellCard", &UICardDesc::cellCard)
                                  .Field("recommendCardList", &UICardDesc::recommendCardList)
                                  .Field("objRecommend", &UICardDesc::objRecommend)
                                  .Handler("OnClose_Clicked", &UICardDesc::OnClose_Clicked)
                                  .Handler("OnToggle_Clicked", &UICardDesc::OnToggleChanged);
    return table;
}

void UICardDesc::OnShow(const EventArg& datas) {
    // OnShow runs at each opening, but the cells keep their callback, so it is set once.
    if (!mInitialize) {
        mInitialize = true;
        for (RecommendCardCell* cell : recommendCardList)
            if (cell) cell->Initialize([this](CardData card) { OnRecommendCell_Clicked(card); });
    }
    // Cleared first, so that an opening without data does not describe the card of the opening
    // before.
    mCardData.reset();
    if (datas.Count() > 0) mCardData = datas.Get<CardData>(0);
    else eng::Log::Error("the card description was opened without a card");
    mDescType = datas.Count() > 1 ? datas.Get<ECardDescType>(1) : ECardDescType::Normal;
    UpdateRecommend();
    UIBoxBase::OnShow(datas);
    if (BattleGame* battle = BattleGame::Instance()) battle->PauseGame();
}

void UICardDesc::OnHide() {
    UIBoxBase::OnHide();
    // Hiding makes the cells forget their live cards, so the next opening fills them from scratch.
    for (RecommendCardCell* cell : recommendCardList)
        if (cell) cell->Hide();
}

void UICardDesc::UpdateRecommend() {
    const CardConfig* row = mCardData ? ConfigManager::Instance().Card.Find(mCardData->ID) : nullptr;
    if (mCardData && !row) eng::Log::Error("card description: card {} has no row in the card table", mCardData->ID);
    if (objToggle) {
        // `row` is set only when mCardData is, so testing it first also guards the reads that
        // follow. The switch is offered for a level 1 card whose CardTypeInt is not 0.
        objToggle->GetNode().SetActive(row && mCardData->Level == 1 && row->CardTypeInt != 0);
        objToggle->SetIsOn(mCardData && mCardData->Level > 1, false);
    }
    if (cellCard && row) cellCard->SetData(*mCardData, mCardData->Level, mDescType);

    // Gives `ids` an empty list to refer to when there is no row; it has to outlive the loop
    // below.
    const std::vector<int> none;
    const std::vector<int>& ids = row ? row->RecommendCard : none;
    if (ids.size() > recommendCardList.size())
        eng::Log::Error("card description: card {} recommends {} cards, the window holds {}", mCardData->ID, ids.size(),
                        recommendCardList.size());
    CardModel& cards = Model::Instance().Card();
    // Walks the cells, not the ids: with 2 ids and 3 cells, the first two are filled and the third
    // is hidden. Ids beyond the last cell are logged above and not shown.
    for (size_t i = 0; i < recommendCardList.size(); ++i) {
        RecommendCardCell* cell = recommendCardList[i];
        if (!cell) continue;
        if (i < ids.size()) cell->SetData(cards.CollectCardData(ids[i], 1));
        else cell->Hide();
    }
    if (objRecommend) objRecommend->SetActive(!ids.empty());
}

void UICardDesc::OnToggle_Clicked() {
    if (!mCardData || !cellCard) return;
    // A level 1 card is drawn at level 2 with the switch on and at level 1 with it off. Without a
    // switch it stays at its own level.
    const bool preview = objToggle && objToggle->IsOn();
    // The face draws a level other than the card's own from a copy of its own.
    cellCard->SetData(*mCardData, mCardData->Level + (preview ? 1 : 0), mDescType);
}

void UICardDesc::OnRecommendCell_Clicked(CardData card) {
    // The description type of the opening is kept, so a companion tapped from a battle card is
    // described in the battle manner too.
    mCardData = card;
    UpdateRecommend();
}

void UICardDesc::OnClose_Clicked() {
    Close();
    // The deck view keeps the battle paused for as long as it is open.
    if (UIManager::Instance().IsOpen(WinName::PickCardList)) return;
    if (BattleGame* battle = BattleGame::Instance()) battle->ResumeGame();
}

}  // namespace game
