/*
 * Turns primary clicks into a press or a flip, with one sound player shared by the buttons. Both
 * controls call a copy of their listener list, and a toggle stores its state and updates its looks
 * first, so its listeners read the new value.
 */
#include "engine/widgets/Button.h"

#include "engine/core/Guard.h"
#include "engine/host/Engine.h"

namespace eng {
namespace {

// Allocated on first use and never deleted, so static destruction at exit can't take it away.
Button::SoundPlayer& Player() {
    static auto* player = new Button::SoundPlayer;
    return *player;
}

}  // namespace

void Button::SetSoundPlayer(SoundPlayer player) {
    // Replacing a player that is already set registers no second shutdown callback.
    const bool first = !Player();
    Player() = std::move(player);
    if (first && Engine::Running()) Engine::AtShutdown([] { Player() = nullptr; });
}

void Button::Press() {
    if (!IsInteractable()) return;
    if (!mSound.empty() && Player()) Guarded("button sound", [&] { Player()(mSound); });
    if (mAction) mAction();
    // A listener may destroy the button or add listeners; call the ones there were.
    const auto listeners = mListeners;
    for (const auto& listener : listeners) listener();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.Button != PrimaryButton) return;
    Press();
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (mOn == on) return;
    mOn = on;
    ShowLooks();
    if (!notify) return;
    const auto listeners = mListeners;
    for (const auto& listener : listeners) listener(on);
}

void Toggle::SetLooks(Node* onLook, Node* offLook) {
    // A null look becomes an empty handle, which ShowLooks skips.
    mOnLook = onLook ? onLook->GetHandle() : Handle<Node>{};
    mOffLook = offLook ? offLook->GetHandle() : Handle<Node>{};
    ShowLooks();
}

void Toggle::ShowLooks() {
    if (Node* on = mOnLook.Get()) on->SetActive(mOn);
    if (Node* off = mOffLook.Get()) off->SetActive(!mOn);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.Button != PrimaryButton || !IsInteractable()) return;
    SetIsOn(!mOn);
}

}  // namespace eng
