#pragma once
// One card of a virtualised card grid: the card face of the list's card at the cell's place, and
// a choose button shown only when the list's show type lets a card be picked. The list's cards
// are `CardPickManager::ShowCardList`; the show type decides whether the face previews the card
// as the battle would play it now.

#include "engine/templates/Binding.h"
#include "engine/widgets/ListCell.h"
#include "shell/core/Enums.h"

namespace eng {
class ScriptRegistry;
}

namespace game {

class CardCell;

class CardGridCell final : public eng::ListCell {
public:
    static const eng::BindTable<CardGridCell>& Bindings();

    CardCell* cellCard = nullptr;
    eng::Node* objBtn = nullptr;

    void UpdateContent(const eng::ListItem& item) override;
    void OnBtnCell_Clicked() { NotifyClicked(); }

    /// Whether a list of this show type offers its cards to be picked.
    static bool Pickable(ECardCellShowType showType);
    /// Whether a list of this show type shows cards as a battle would play them now.
    static bool PreviewsBattle(ECardCellShowType showType);
};

void RegisterCardGridCell(eng::ScriptRegistry& scripts);

}  // namespace game
