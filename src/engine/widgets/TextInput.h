#pragma once
// A one-line text field. A click focuses it and asks the host for text input (which brings up the
// input method for Chinese); committed text is appended up to a maximum number of characters, the
// input method's unfinished text shows after it, Backspace removes the last character and Enter
// submits. A press anywhere else ends the editing. While it edits, the input method is told where
// the caret is, so that its candidates show beside the field. The field shows its text, or a placeholder
// when empty, through two Text children it is given.

#include "engine/host/Host.h"
#include "engine/widgets/Selectable.h"

#include <functional>
#include <string>

namespace eng {

class Text;

class TextInput : public Selectable {
public:
    static constexpr size_t DefaultMaxLength = 32;

    /// The field being edited, if any.
    static TextInput* Focused();

    const std::string& Value() const { return mValue; }
    void SetValue(std::string value);
    void Clear() { SetValue(""); }
    size_t MaxLength() const { return mMaxLength; }
    void SetMaxLength(size_t characters) { mMaxLength = characters; }

    void SetLabels(Text* value, Text* placeholder);
    void SetSubmitListener(std::function<void(const std::string&)> listener) { mOnSubmit = std::move(listener); }

    void Focus();
    void Blur();
    bool IsFocused() const { return Focused() == this; }

    /// Input from the host while focused.
    void OnTextInput(const TextEvent& event);
    /// Whether the key was the field's (Backspace, Enter).
    bool OnKeyInput(const KeyEvent& event);

    void OnPointerClick(PointerEventData& data) override;

    /// Counts UTF-8 characters.
    static size_t CharacterCount(std::string_view text);

protected:
    void OnDisable() override;

private:
    void ShowValue();
    void PlaceCandidates() const;

    std::string mValue;
    std::string mComposing;
    size_t mMaxLength = DefaultMaxLength;
    Handle<Text> mValueLabel, mPlaceholder;
    std::function<void(const std::string&)> mOnSubmit;
};

}  // namespace eng
