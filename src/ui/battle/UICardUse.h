#pragma once
// The face of the card just played, flown up from the hand above the battle by its entry clip
// ("OnExcuteCard": card id, unique id, level). A card that leaves the battle when played is shown
// by the card-destroy overlay instead, so it gets nothing here. The window takes no input.
//
// The face is the full card face, filled from a copy of its own so that showing it never touches
// the played card's live object.

#include "shell/windows/UIBoxBase.h"

namespace eng {
class Animator;
}  // namespace eng

namespace game {

class CardCell;

class UICardUse : public UIBoxBase {
public:
    static constexpr std::string_view PlaySound = "Select";

    static const eng::BindTable<UICardUse>& Bindings();

    CardCell* card = nullptr;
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
