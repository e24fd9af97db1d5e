#include "engine/widgets/Selectable.h"

#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"

namespace eng {

bool Selectable::IsInteractable() const {
    return mInteractable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetNode());
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (mLookHeld) return State::Pressed;
    if (mPointerDown && mPointerInside) return State::Pressed;
    if (mPointerInside) return State::Highlighted;
    return State::Normal;
}

void Selectable::RefreshLook() {
    const State state = CurrentState();
    const bool pressed = state == State::Pressed;
    if (Graphic* target = mTarget.Get()) {
        const Color tint = state == State::Pressed       ? mLooks.Pressed
                           : state == State::Highlighted ? mLooks.Highlighted
                           : state == State::Disabled    ? mLooks.Disabled
                                                         : mLooks.Normal;
        target->SetStateTint(tint);
        if (auto* image = dynamic_cast<Image*>(target); image && !mPressedSprite.Empty())
            image->SetOverrideSprite(pressed ? mPressedSprite : SpriteRef{});
    }
    if (Node* overlay = mPressedOverlay.Get(); overlay && overlay->ActiveSelf() != pressed) overlay->SetActive(pressed);
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.Button != PrimaryButton) return;
    mPointerDown = true;
    mPointerInside = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.Button != PrimaryButton) return;
    mPointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { mPointerInside = true; }
void Selectable::OnPointerExit(PointerEventData&) { mPointerInside = false; }

void Selectable::OnDisable() {
    mPointerDown = false;
    mPointerInside = false;
}

}  // namespace eng
