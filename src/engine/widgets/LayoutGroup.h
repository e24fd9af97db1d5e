#pragma once
// Places a node's active children in a row, a column or a grid, with spacing, padding and an
// alignment of the whole block inside the padded rectangle, and can size the node to fit them.
// Templates declare it (`layout="row" spacing="20"`); it re-applies by itself when a child is shown,
// hidden or resized. A child marked with LayoutElement{Ignore} keeps its own place.

#include "engine/tasks/Scheduler.h"
#include "engine/widgets/RectTransform.h"

#include <optional>
#include <vector>

namespace eng {

enum class LayoutKind { Row, Column, Grid };

struct LayoutFit {
    bool Width = false;
    bool Height = false;
};

class LayoutElement final : public CopyableComponent<LayoutElement> {
public:
    bool Ignore = true;
};

class LayoutGroup final : public Component {
public:
    LayoutKind Kind = LayoutKind::Column;
    Vec2 Spacing;
    Rect Padding;                    // left, bottom, right, top in x, y, w, h
    Vec2 Align{0.5f, 1};             // where the block sits: 0 0 bottom left, 0.5 1 top centre
    std::optional<Vec2> ChildSize;   // every child is given this size
    int Columns = 0;                 // grid only; 0 fits as many as the width allows
    /// Grid only, with a child size: children that would run past the padded rectangle's foot
    /// take the largest smaller size of the same proportions, with the same spacing, at which
    /// they all fit, as many to a line as the width then holds.
    bool Shrink = false;
    LayoutFit Fit;

    /// Places the children now.
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    size_t Signature() const;
    Pending mWatch;
    size_t mApplied = 0;
};

}  // namespace eng
