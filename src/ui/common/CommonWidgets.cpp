/*
 * Implements the shared button, toggle and greying widgets and registers them for templates. The
 * two buttons are built as elements on top of the engine's button, while the other widgets are
 * added as scripts. Both buttons run delayed work through the scheduler and keep its handle, so
 * that a new press or submit can cancel what is still pending.
 */
#include "ui/common/CommonWidgets.h"

#include "engine/core/Guard.h"
#include "engine/templates/ElementRegistry.h"
#include "engine/widgets/Image.h"

namespace game {

namespace {
// Presses with another pointer button still reach the base class, but do not touch the press state
// kept here.
constexpr int PrimaryPointerButton = 1;
}  // namespace

const eng::BindTable<CommonButton>& CommonButton::Bindings() {
    static const eng::BindTable<CommonButton> table;
    return table;
}

void CommonButton::OnSubmit() {
    Press();
    // Tested after Press() because the click handler may itself have made the button
    // non-interactable.
    if (!IsInteractable()) return;
    // A second submit during the fade restarts the wait, so the earlier timer cannot end the
    // pressed look too soon.
    mFinishSubmit.Cancel();
    HoldPressedLook(true);
    // The timer can outlive the button, so it holds a handle and checks it when it fires.
    auto self = HandleAs<CommonButton>();
    mFinishSubmit = eng::Scheduler::Instance().After(ColorFadeDuration, [self] {
        if (CommonButton* button = self.Get()) button->OnFinishSubmit();
    });
}

void CommonButton::OnFinishSubmit() {
    mFinishSubmit = {};
    HoldPressedLook(false);
}

void CommonButton::OnDisable() {
    eng::Button::OnDisable();
    // With the timer cancelled, OnFinishSubmit will not run, so the pressed look has to be
    // released here.
    mFinishSubmit.Cancel();
    mFinishSubmit = {};
    HoldPressedLook(false);
}

const eng::BindTable<PressButton>& PressButton::Bindings() {
    static const eng::BindTable<PressButton> table;
    return table;
}

void PressButton::OnPointerDown(eng::PointerEventData& data) {
    eng::Button::OnPointerDown(data);
    if (data.Button != PrimaryPointerButton) return;
    mIsPointDown = true;
    StopPressCoroutine();
    // A time of 0 or less starts no timer, so such a button never reports a long press.
    if (LongPressTime > 0) {
        mIsLongPress = false;
        auto self = HandleAs<PressButton>();
        mCoroutine = eng::Scheduler::Instance().After(LongPressTime, [self] {
            if (PressButton* button = self.Get()) button->PressDown();
        });
    }
}

// Runs when the timer fires with the pointer button still held or not; the flag is set before
// Press so that the handler receives isLong as true.
void PressButton::PressDown() {
    mCoroutine = {};
    mIsLongPress = true;
    Press(true);
}

void PressButton::OnPointerUp(eng::PointerEventData& data) {
    eng::Button::OnPointerUp(data);
    if (data.Button != PrimaryPointerButton) return;
    if (mIsPointDown) {
        mIsLongPress = false;
        Press(true);
    }
    mIsPointDown = false;
}

void PressButton::Press(bool bPress) {
    if (mOnClick) eng::Guarded("press button", [&] { mOnClick(bPress, mIsLongPress); });
}

void PressButton::StopPressCoroutine() {
    mCoroutine.Cancel();
    mCoroutine = {};
}

const eng::BindTable<ToggleCell>& ToggleCell::Bindings() {
    static const auto table =
        eng::BindTable<ToggleCell>().Field("objEnable", &ToggleCell::objEnable).Field("objDisable", &ToggleCell::objDisable);
    return table;
}

// Either node may be missing; the state is recorded all the same.
void ToggleCell::ToggleActive(bool bActive) {
    if (objEnable) objEnable->SetActive(bActive);
    if (objDisable) objDisable->SetActive(!bActive);
    mToggleEnable = bActive;
}

const eng::BindTable<GrayGraphic>& GrayGraphic::Bindings() {
    static const auto table = eng::BindTable<GrayGraphic>().Field("ImgGraphic", &GrayGraphic::ImgGraphic);
    return table;
}

void GrayGraphic::Awake() {
    // An image bound by the template wins; otherwise the one on the widget's own node is used.
    if (!ImgGraphic) ImgGraphic = GetNode().GetComponent<eng::Image>();
}

void GrayGraphic::SetIsGray(bool gray) {
    mIsGray = gray;
    UpdateGray();
}

void GrayGraphic::UpdateGray() {
    if (ImgGraphic) ImgGraphic->SetGreyed(mIsGray);
}

const eng::BindTable<EmptyGraphic>& EmptyGraphic::Bindings() {
    static const eng::BindTable<EmptyGraphic> table;
    return table;
}

void RegisterCommonWidgets(eng::ElementRegistry& elements, eng::ScriptRegistry& scripts) {
    elements.Add("CommonButton", eng::ButtonElement([](eng::Node& node) -> eng::Button& { return node.AddComponent<CommonButton>(); }));

    eng::ElementKind press = eng::ButtonElement([](eng::Node& node) -> eng::Button& { return node.AddComponent<PressButton>(); });
    // The original builder is copied into the lambda before Build is replaced, so the call inside
    // reaches that builder and not the lambda itself.
    press.Build = [build = press.Build](eng::ElementContext& context) {
        // Must run first: it adds the PressButton that the next line fetches and dereferences.
        build(context);
        PressButton& button = *context.GetNode().GetComponent<PressButton>();
        const float seconds = context.Float("longPress", 0);
        // A negative time is reported but still stored; -1 then acts like 0, as OnPointerDown
        // starts the timer only above 0.
        if (seconds < 0) context.Error("longPress is a time in seconds, not below 0");
        button.LongPressTime = seconds;
        // The template's handler receives just the long-press flag; the first argument is dropped.
        if (auto handler = context.Handler<bool>("press"))
            button.SetOnClick([handler](bool, bool isLong) { handler(isLong); });
    };
    elements.Add("PressButton", std::move(press));

    scripts.Add<ToggleCell>("ToggleCell");
    scripts.Add<GrayGraphic>("GrayGraphic");
    scripts.Add<EmptyGraphic>("EmptyGraphic");
}

}  // namespace game
