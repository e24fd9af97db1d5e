#pragma once
// A horizontal slider between a minimum and a maximum. Its own rectangle is the track: a press
// on it jumps the value to the pointer and a drag follows the pointer. An optional fill image
// shows the value as a fill from the left and an optional handle node rides along the track.

#include "engine/widgets/Selectable.h"

#include <functional>
#include <vector>

namespace eng {

class Image;

class Slider : public Selectable {
public:
    float MinValue() const { return mMin; }
    float MaxValue() const { return mMax; }
    void SetRange(float min, float max);
    float Value() const { return mValue; }
    /// Sets the value, clamped to the range; listeners hear of a change unless `notify` is false.
    void SetValue(float value, bool notify = true);
    /// The value as a share of the range, 0 to 1.
    float NormalizedValue() const;

    void AddChangeListener(std::function<void(float)> listener) { mListeners.push_back(std::move(listener)); }
    void SetFill(Image* fill);
    /// A node whose anchored x follows the value across the track (anchored at the track's middle).
    void SetHandle(Node* handle);

    bool WantsDrag() const override { return true; }
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void FollowPointer(const PointerEventData& data);
    void ShowValue();

    float mMin = 0, mMax = 1, mValue = 0;
    Handle<Image> mFill;
    Handle<Node> mHandle;
    std::vector<std::function<void(float)>> mListeners;
};

}  // namespace eng
