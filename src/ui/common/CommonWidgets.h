#pragma once
// The small widgets the game's window and cell templates are built from: the game's button (a
// click sound, the owner's action, then the template's click event), a button that tells a short
// press from a long one, an on/off look made of two objects, a switch between a grey and a normal
// picture, and an invisible touch target.
//
// Templates make the two buttons with the elements <CommonButton> and <PressButton> (the Button
// element's attributes; a PressButton adds longPress="seconds" and press="Handler(bool isLong)"),
// and the other three with script="ToggleCell", "GrayGraphic" and "EmptyGraphic".

#include "engine/tasks/Scheduler.h"
#include "engine/templates/Binding.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Graphic.h"

#include <functional>
#include <string>

namespace eng {
class Image;
class ScriptRegistry;
class ElementRegistry;
}  // namespace eng

namespace game {

class CommonButton : public eng::Button {
public:
    /// How long a press from the keyboard or a controller shows the pressed look.
    static constexpr double ColorFadeDuration = 0.1;

    static const eng::BindTable<CommonButton>& Bindings();

    /// Sets the owner's one click action (a cell reaching its list, a window), replacing any before.
    void AddListener(std::function<void()> callback) { SetClickAction(std::move(callback)); }
    /// A press from the keyboard or a controller: the click, then the pressed look for a moment.
    void OnSubmit() override;
    bool SubmitLookShown() const { return mFinishSubmit.Valid(); }

protected:
    void OnDisable() override;

private:
    void OnFinishSubmit();
    eng::Pending mFinishSubmit;
};

class PressButton : public eng::Button {
public:
    /// Told (pressed, long) on a release, and (true, true) when a hold outlasts LongPressTime.
    using PressEvent = std::function<void(bool bPress, bool isLong)>;

    static const eng::BindTable<PressButton>& Bindings();

    PressButton() { SetSoundName(""); }

    float LongPressTime = 0;
    void SetOnClick(PressEvent onClick) { mOnClick = std::move(onClick); }
    bool IsLongPress() const { return mIsLongPress; }

    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;
    /// A long-press button reports through its press event, not as a click.
    void OnPointerClick(eng::PointerEventData&) override {}

    void Press(bool bPress);
    void StopPressCoroutine();

protected:
    void OnDestroy() override { StopPressCoroutine(); }

private:
    void PressDown();

    PressEvent mOnClick;
    bool mIsPointDown = false;
    bool mIsLongPress = false;
    eng::Pending mCoroutine;
};

/// An on/off look: one object shown when on, the other when off.
class ToggleCell : public eng::Component {
public:
    static const eng::BindTable<ToggleCell>& Bindings();

    eng::Node* objEnable = nullptr;
    eng::Node* objDisable = nullptr;

    virtual void ToggleActive(bool bActive);
    bool ToggleEnable() const { return mToggleEnable; }

private:
    bool mToggleEnable = false;
};

/// Greys one picture or gives it back its colours. Nothing changes until IsGray is first set.
class GrayGraphic : public eng::Component {
public:
    static const eng::BindTable<GrayGraphic>& Bindings();

    /// The picture to grey; the image on this node when the template binds none.
    eng::Image* ImgGraphic = nullptr;

    bool IsGray() const { return mIsGray; }
    void SetIsGray(bool gray);
    void UpdateGray();

protected:
    void Awake() override;

private:
    bool mIsGray = true;
};

/// Takes touches and draws nothing.
class EmptyGraphic : public eng::Graphic {
public:
    static const eng::BindTable<EmptyGraphic>& Bindings();
    void Draw(eng::DrawContext&) override {}
};

/// Makes the widgets known to templates: the two button elements and the three scripts.
void RegisterCommonWidgets(eng::ElementRegistry& elements, eng::ScriptRegistry& scripts);

}  // namespace game
