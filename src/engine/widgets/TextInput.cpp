#include "engine/widgets/TextInput.h"

#include "engine/host/Engine.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UICanvas.h"

#include <algorithm>

namespace eng {
namespace {

constexpr std::string_view Caret = "|";

Handle<TextInput>& FocusedHandle() {
    static auto* focused = new Handle<TextInput>;
    return *focused;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

TextInput* TextInput::Focused() { return FocusedHandle().Get(); }

size_t TextInput::CharacterCount(std::string_view text) {
    size_t count = 0;
    for (char c : text) count += IsContinuation(c) ? 0 : 1;
    return count;
}

void TextInput::SetValue(std::string value) {
    // Keep whole characters up to the limit.
    size_t characters = 0, end = 0;
    for (; end < value.size(); ++end) {
        if (!IsContinuation(value[end]) && characters++ == mMaxLength) break;
    }
    value.resize(end);
    mValue = std::move(value);
    mComposing.clear();
    ShowValue();
}

void TextInput::SetLabels(Text* value, Text* placeholder) {
    mValueLabel = value ? value->HandleAs<Text>() : Handle<Text>{};
    mPlaceholder = placeholder ? placeholder->HandleAs<Text>() : Handle<Text>{};
    ShowValue();
}

void TextInput::Focus() {
    if (!IsInteractable() || IsFocused()) return;
    if (TextInput* other = Focused()) other->Blur();
    FocusedHandle() = HandleAs<TextInput>();
    if (Engine::Running()) Engine::Instance().GetHost().StartTextInput();
    ShowValue();
}

void TextInput::Blur() {
    if (!IsFocused()) return;
    FocusedHandle() = {};
    mComposing.clear();
    if (Engine::Running()) Engine::Instance().GetHost().StopTextInput();
    ShowValue();
}

void TextInput::OnTextInput(const TextEvent& event) {
    if (event.Composing) {
        mComposing = event.Text;
        ShowValue();
        return;
    }
    mComposing.clear();
    std::string combined = mValue + event.Text;
    SetValue(std::move(combined));
}

bool TextInput::OnKeyInput(const KeyEvent& event) {
    if (event.Key == KeyEvent::Kind::Backspace) {
        if (!mComposing.empty()) return true;  // the input method edits its own text
        while (!mValue.empty() && IsContinuation(mValue.back())) mValue.pop_back();
        if (!mValue.empty()) mValue.pop_back();
        ShowValue();
        return true;
    }
    if (event.Key == KeyEvent::Kind::Enter) {
        const std::string submitted = mValue;
        Blur();
        if (mOnSubmit) mOnSubmit(submitted);
        return true;
    }
    return false;
}

void TextInput::OnPointerClick(PointerEventData& data) {
    if (data.Button == PrimaryButton) Focus();
}

void TextInput::OnDisable() {
    Selectable::OnDisable();
    Blur();
}

void TextInput::ShowValue() {
    const bool focused = IsFocused();
    const std::string shown = mValue + mComposing + (focused ? std::string(Caret) : "");
    if (Text* label = mValueLabel.Get()) label->SetText(shown);
    if (Text* placeholder = mPlaceholder.Get()) placeholder->GetNode().SetActive(shown.empty());
    if (focused) PlaceCandidates();
}

void TextInput::PlaceCandidates() const {
    if (!Engine::Running() || !UICanvas::Exists()) return;
    const Text* label = mValueLabel.Get();
    const RectTransform* area = RectTransform::Of(label ? label->GetNode() : GetNode());
    if (!area) return;
    const UICanvas& canvas = UICanvas::Instance();
    Vec3 corners[4];
    area->WorldCorners(corners);
    const Vec2 topLeft = canvas.WorldToCanvas(corners[1]), bottomRight = canvas.WorldToCanvas(corners[3]);
    // The caret ends the shown text; a label that shrinks its text only brings it closer.
    const float width = label ? std::min(label->PreferredWidth(), bottomRight.x - topLeft.x) : 0;
    float caretX = topLeft.x + width;
    if (label && label->HorizontalAlign() == HAlign::Center) caretX = (topLeft.x + bottomRight.x + width) / 2;
    else if (label && label->HorizontalAlign() == HAlign::Right) caretX = bottomRight.x;
    const Vec2 top = canvas.CanvasToWindow({caretX, topLeft.y}), bottom = canvas.CanvasToWindow({caretX, bottomRight.y});
    Engine::Instance().GetHost().SetTextInputRect({top.x, top.y, 1, std::max(1.0f, bottom.y - top.y)});
}

}  // namespace eng
