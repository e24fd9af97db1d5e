#include "engine/widgets/Slider.h"

#include "engine/widgets/Image.h"

#include <algorithm>

namespace eng {

void Slider::SetRange(float min, float max) {
    mMin = std::min(min, max);
    mMax = std::max(min, max);
    SetValue(mValue);
}

float Slider::NormalizedValue() const { return mMax > mMin ? (mValue - mMin) / (mMax - mMin) : 0; }

void Slider::SetValue(float value, bool notify) {
    value = std::clamp(value, mMin, mMax);
    const bool changed = value != mValue;
    mValue = value;
    ShowValue();
    if (!changed || !notify) return;
    const auto listeners = mListeners;
    for (const auto& listener : listeners) listener(mValue);
}

void Slider::SetFill(Image* fill) {
    mFill = fill ? fill->HandleAs<Image>() : Handle<Image>{};
    ShowValue();
}

void Slider::SetHandle(Node* handle) {
    mHandle = handle ? handle->GetHandle() : Handle<Node>{};
    ShowValue();
}

void Slider::ShowValue() {
    const float share = NormalizedValue();
    if (Image* fill = mFill.Get()) {
        if (fill->Fill() == FillOrigin::None) fill->SetFill(FillOrigin::Left);
        fill->SetFillAmount(share);
    }
    Node* handle = mHandle.Get();
    const RectTransform* track = RectTransform::Of(GetNode());
    if (!handle || !track) return;
    if (RectTransform* rect = RectTransform::Of(*handle)) {
        const Vec2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({(share - 0.5f) * track->Size().x, at.y});
    }
}

void Slider::FollowPointer(const PointerEventData& data) {
    const RectTransform* track = RectTransform::Of(GetNode());
    if (!track || track->Size().x <= 0) return;
    const Vec3 local = GetNode().InverseTransformPoint({data.WorldPosition.x, data.WorldPosition.y, 0});
    const Rect r = track->LocalRect();
    const float share = std::clamp((local.x - r.x) / r.w, 0.0f, 1.0f);
    SetValue(mMin + share * (mMax - mMin));
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.Button == PrimaryButton && IsInteractable()) FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.Button == PrimaryButton && IsInteractable()) FollowPointer(data);
}

}  // namespace eng
