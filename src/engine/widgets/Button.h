#pragma once
// Two-state and one-shot controls. Button: a click with the primary button on an interactable
// button plays its sound, calls the owner's action and then every listener. A button that closes
// or leaves its window may answer the back key as well (`back="true"` in a template): the canvas
// submits the topmost such button that a tap could reach. Toggle: a click flips
// `IsOn`, shows the look of the new state and tells the listeners.

#include "engine/widgets/Selectable.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Button : public Selectable {
public:
    static constexpr std::string_view DefaultSound = "Button";
    using SoundPlayer = std::function<void(const std::string& name)>;
    /// Where buttons send their sound; the audio side sets it. Cleared with the engine.
    static void SetSoundPlayer(SoundPlayer player);

    const std::string& SoundName() const { return mSound; }
    void SetSoundName(std::string name) { mSound = std::move(name); }
    /// The one action its owner (a cell, a window) sets; replaced, not added to.
    void SetClickAction(std::function<void()> action) { mAction = std::move(action); }
    void AddClickListener(std::function<void()> listener) { mListeners.push_back(std::move(listener)); }
    void ClearClickListeners() { mListeners.clear(); }

    /// What a click does, also for code that presses the button; nothing when not interactable.
    void Press();
    /// A press from the keyboard or a controller; a button with a look of its own for that shows it.
    virtual void OnSubmit() { Press(); }

    bool AnswersBack() const { return mAnswersBack; }
    void SetAnswersBack(bool answers) { mAnswersBack = answers; }

    void OnPointerClick(PointerEventData& data) override;

private:
    std::string mSound{DefaultSound};
    std::function<void()> mAction;
    std::vector<std::function<void()>> mListeners;
    bool mAnswersBack = false;
};

class Toggle : public Selectable {
public:
    bool IsOn() const { return mOn; }
    /// Sets the state; listeners hear of a change unless `notify` is false.
    void SetIsOn(bool on, bool notify = true);
    void AddChangeListener(std::function<void(bool)> listener) { mListeners.push_back(std::move(listener)); }
    /// Nodes shown exactly when on and exactly when off.
    void SetLooks(Node* onLook, Node* offLook);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void Awake() override { ShowLooks(); }

private:
    void ShowLooks();

    bool mOn = false;
    Handle<Node> mOnLook, mOffLook;
    std::vector<std::function<void(bool)>> mListeners;
};

}  // namespace eng
