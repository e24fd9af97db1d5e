#pragma once
// The face of the card just played, flown up from the hand above the battle by its entry clip
// ("OnExcuteCard": card id, unique id, level). A card that leaves the battle when played is shown
// by the card-destroy overlay instead, so it gets nothing here. The window takes no input.
//
// The face is CardUseFace, a plain face of the card's picture, name, cost and description. It has
// the calls of the full card face (SetData, Show, Hide), so the full face replaces it by changing
// the type of `card` and the cell its template includes; nothing else here needs to change.

#include "shell/core/Enums.h"
#include "shell/save/GameData.h"
#include "shell/windows/UIBoxBase.h"

namespace eng {
class Animator;
class Image;
class Text;
}  // namespace eng

namespace game {

/// A plain card face, standing in for the full one.
class CardUseFace : public eng::Component {
public:
    static const eng::BindTable<CardUseFace>& Bindings();

    eng::Image* imgIcon = nullptr;
    eng::Text* txName = nullptr;
    eng::Text* txLevel = nullptr;
    eng::Text* txPoint = nullptr;
    eng::Text* txDesc = nullptr;
    eng::Node* objPoint = nullptr;

    /// Fills the face with the card at `level`, its description read as `descType` asks.
    void SetData(const CardData& card, int level, ECardDescType descType);
    void Show() { GetNode().SetActive(true); }
    void Hide() { GetNode().SetActive(false); }
};

class UICardUse : public UIBoxBase {
public:
    static constexpr std::string_view PlaySound = "Select";

    static const eng::BindTable<UICardUse>& Bindings();

    /// The face; the full card face takes this place when it joins.
    CardUseFace* card = nullptr;
    /// Carries the entry clip; its node is shown for a play and hidden with the window. Found
    /// below the window when it wakes, since an animator is made after the binds.
    eng::Animator* anim = nullptr;

    void OnShow(const EventArg& datas) override;
    void OnHide() override;

    /// [card id, card unique id, card level]
    void OnCardUse(const EventArg& datas);

protected:
    void Awake() override;
};

}  // namespace game
