#pragma once
// The card list: a virtualised grid of the cards `CardPickManager::ShowCardList` holds, with the
// title and the meaning of a tap that the manager's show type gives. It views the battle's piles,
// lets a card pick from a pile or copy one (the pick ends that card's play), and serves the deck's
// removal, exchange, copy and forge and the many-card pick of events.
//
// The card a pile pick serves waits on the list: a pick or the close button ends its play, once,
// and only for the three show types a card opens (PickDrop, PickDestroy, BattleCopy). The battle
// is paused while the list shows.

#include "engine/templates/Binding.h"
#include "shell/core/Enums.h"
#include "shell/windows/UIBoxBase.h"

#include <memory>
#include <optional>

namespace eng {
class GridView;
class ScriptRegistry;
class Text;
}  // namespace eng

namespace game {

struct CardData;
using CardRef = std::shared_ptr<CardData>;

class UICardList : public UIBoxBase {
public:
    static const eng::BindTable<UICardList>& Bindings();

    eng::Text* txTitle = nullptr;
    /// The banner under the title, shown only while there is a title.
    eng::Node* objTitle = nullptr;
    eng::Node* objClose = nullptr;
    eng::GridView* gridView = nullptr;

    /// No data: what to show is the card manager's show type and list.
    void OnShow(const EventArg& datas) override;
    void OnHide() override;
    void UpdateData();
    void GenerateCells(int count);
    void OnBtnCell_Clicked(int index);
    void OnBtnClose_Clicked();

    /// The title of a show type; none for the types that keep the title they find.
    static std::optional<int> TitleText(ECardCellShowType showType);
    /// Whether a card's play waits on a list of this show type.
    static bool EndsCardPlay(ECardCellShowType showType);

    static constexpr int DeleteConfirmText = 136;
    static constexpr int ChangeConfirmText = 137;

private:
    static void EndCardPlay();
    /// The deck change of Delete (and Change) once the player has confirmed it.
    void ConfirmDeckChange(int confirmText, const CardRef& card, bool replace);

    bool mInitialize = false;
};

void RegisterCardList(eng::ScriptRegistry& scripts);

}  // namespace game
