#pragma once
// The base of the controls (button, toggle, slider, text field): whether it is interactable, the
// look of its state on a target graphic (normal, highlighted, pressed, disabled) and, optionally,
// a pressed picture and a node shown only while pressed. Only the primary button presses a
// control; other buttons pass it by. The canvas refreshes the look every frame, so a canvas
// group turning interaction off greys the controls under it at once.

#include "engine/render/Sprite.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/PointerHandler.h"

namespace eng {

class Selectable : public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    struct Looks {
        Color Normal{1, 1, 1, 1};
        Color Highlighted{1.06f, 1.06f, 1.06f, 1};
        Color Pressed{0.68f, 0.68f, 0.72f, 1};
        Color Disabled{0.55f, 0.55f, 0.58f, 0.8f};
    };

    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool interactable) { mInteractable = interactable; }
    /// Interactable, active and not switched off by a canvas group above it.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return mTarget.Get(); }
    void SetTargetGraphic(Graphic* graphic) { mTarget = graphic ? graphic->HandleAs<Graphic>() : Handle<Graphic>{}; }
    Looks& StateLooks() { return mLooks; }
    /// Shown on the target image while pressed.
    void SetPressedSprite(SpriteRef sprite) { mPressedSprite = std::move(sprite); }
    /// Shown only while pressed (an inner shadow, a lowered face).
    void SetPressedOverlay(Node* node) { mPressedOverlay = node ? node->GetHandle() : Handle<Node>{}; }

    State CurrentState() const;
    bool IsPressed() const { return CurrentState() == State::Pressed; }
    /// Applies the look of the current state; the canvas calls it each frame.
    void RefreshLook();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    static constexpr int PrimaryButton = 1;
    /// Shows the pressed look whatever the pointer does, for a press that came from elsewhere.
    void HoldPressedLook(bool held) { mLookHeld = held; }
    void OnDisable() override;

private:
    Handle<Graphic> mTarget;
    Looks mLooks;
    SpriteRef mPressedSprite;
    Handle<Node> mPressedOverlay;
    bool mInteractable = true;
    bool mPointerDown = false;
    bool mPointerInside = false;
    bool mLookHeld = false;
};

}  // namespace eng
