/*
 * Draws one cell of the card grid from the card manager's shared list and show type, and passes a
 * tap on to the list. The grid hands UpdateContent an index, and the cell looks the card up afresh
 * on each fill instead of keeping it. Two static rules turn the show type into the choose button
 * and the kind of description.
 */
#include "ui/cards/CardGridCell.h"

#include "battle/deck/CardPickManager.h"
#include "engine/templates/Templates.h"
#include "ui/cards/CardCell.h"

namespace game {

const eng::BindTable<CardGridCell>& CardGridCell::Bindings() {
    static const auto table = eng::BindTable<CardGridCell>()
                                  .Field("cellCard", &CardGridCell::cellCard)
                                  .Field("objBtn", &CardGridCell::objBtn)
                                  .Handler("OnBtnCell_Clicked", &CardGridCell::OnBtnCell_Clicked);
    return table;
}

// A show type not named here is pickable, so a new view-only type must be added to the false
// cases.
bool CardGridCell::Pickable(ECardCellShowType showType) {
    switch (showType) {
        case ECardCellShowType::Prepare:
        case ECardCellShowType::Drop:
        case ECardCellShowType::Destroy: return false;
        default: return true;
    }
}

// Independent of Pickable: Drop previews but cannot be picked, PickDrop does both, and Forge is
// pickable with the normal description.
bool CardGridCell::PreviewsBattle(ECardCellShowType showType) {
    switch (showType) {
        case ECardCellShowType::Prepare:
        case ECardCellShowType::Drop:
        case ECardCellShowType::PickDrop:
        case ECardCellShowType::PickDestroy:
        case ECardCellShowType::BattleCopy: return true;
        default: return false;
    }
}

void CardGridCell::UpdateContent(const eng::ListItem& item) {
    const CardPickManager& cards = CardPickManager::Instance();
    // The list belongs to the manager and can change after the grid was given its count, so the
    // index and the entry are both checked before use.
    if (item.Index < 0 || size_t(item.Index) >= cards.ShowCardList.size() || !cards.ShowCardList[size_t(item.Index)]) return;
    const CardData& card = *cards.ShowCardList[size_t(item.Index)];
    const ECardCellShowType showType = cards.CardCellShowType();
    // Passing the card's own level makes the face read the live object of this copy and not a
    // preview copy.
    if (cellCard) cellCard->SetData(card, card.Level, PreviewsBattle(showType) ? ECardDescType::Battle : ECardDescType::Normal);
    if (objBtn) objBtn->SetActive(Pickable(showType));
}

void RegisterCardGridCell(eng::ScriptRegistry& scripts) { scripts.Add<CardGridCell>("CardGridCell"); }

}  // namespace game
