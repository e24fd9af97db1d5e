/*
 * Lays out a node's children as one block and then places that block inside the padded rectangle.
 * Apply gathers the children that take part, computes each one's place from the block's top left
 * with y down, optionally resizes the node to the block, and turns the places into anchored
 * positions with y up. It ends by storing a hash of the sizes and children it left behind. While
 * the component is enabled, a check before each draw compares that hash with the present one and
 * applies again when they differ.
 */
#include "engine/widgets/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng {

namespace {

struct Item {
    RectTransform* Rect;
    Vec2 Size;
};

// The result depends on the order of the values, so swapping two siblings changes the signature.
size_t Mix(size_t seed, size_t value) { return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2)); }

/// Gives `count` grid cells the largest size of `cell`'s proportions, not above it, at which they
/// fit in `area` with `spacing`, and the columns the width then holds. Leaves both as they are
/// when the cells already fit, or when no size does.
void ShrinkToFit(Vec2& cell, int& columns, size_t count, Vec2 area, Vec2 spacing) {
    // Rounds up, so 7 cells in 3 columns make 3 lines. The caller must pass at least one column.
    const int lines = int((count + size_t(columns) - 1) / size_t(columns));
    if (count == 0 || cell.y <= 0 || float(lines) * cell.y + float(lines - 1) * spacing.y <= area.y) return;
    // Tries one line, then two and so on, and takes the first count that holds every cell. For 5
    // cells of 100 by 100 in an area of 220 by 200 without spacing, one and two lines keep the
    // height at 100 and hold 2 and 4; three lines give a height of 66 and 3 columns, enough for 5.
    for (int tried = 1; tried <= int(count); ++tried) {
        const float cellHeight = std::min(cell.y, std::floor((area.y - float(tried - 1) * spacing.y) / float(tried)));
        // More lines only make the cells lower, so no later try could succeed.
        if (cellHeight <= 0) return;
        const Vec2 smaller{std::floor(cell.x * cellHeight / cell.y), cellHeight};
        const int fitting = std::max(1, int(std::floor((area.x + spacing.x) / (smaller.x + spacing.x))));
        if (size_t(fitting) * size_t(tried) >= count) {
            cell = smaller;
            columns = fitting;
            return;
        }
    }
}

}  // namespace

void LayoutGroup::Apply() {
    RectTransform* own = RectTransform::Of(GetNode());
    if (!own) return;

    std::vector<Item> items;
    Node& node = GetNode();
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = *node.Child(i);
        RectTransform* rect = RectTransform::Of(child);
        if (!child.ActiveSelf() || !rect) continue;
        if (auto* element = child.GetComponent<LayoutElement>(); element && element->Ignore) continue;
        // Set before the size is read, so the items are measured at the size they are given.
        if (ChildSize) rect->SetSize(*ChildSize);
        items.push_back({rect, rect->Size()});
    }

    // The block's size, and each item's place in it measured from the block's top left, y down.
    Vec2 block;
    std::vector<Vec2> places(items.size());
    if (Kind == LayoutKind::Row) {
        for (auto& item : items) block.y = std::max(block.y, item.Size.y);
        float x = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            // Places run downwards while Align.y runs upwards, hence 1 - Align.y: an item 20 high
            // in a row 60 high sits at 0 for Align.y 1 and at 40 for 0.
            places[i] = {x, (block.y - items[i].Size.y) * (1 - Align.y)};
            x += items[i].Size.x + Spacing.x;
        }
        // The loop adds a gap after the last item too, which is taken off here.
        block.x = items.empty() ? 0 : x - Spacing.x;
    } else if (Kind == LayoutKind::Column) {
        for (auto& item : items) block.x = std::max(block.x, item.Size.x);
        // A column without a vertical spacing uses the horizontal one, so a single spacing value
        // serves rows and columns alike.
        const float step = Spacing.y != 0 ? Spacing.y : Spacing.x;
        float y = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            places[i] = {(block.x - items[i].Size.x) * Align.x, y};
            y += items[i].Size.y + step;
        }
        block.y = items.empty() ? 0 : y - step;
    } else {
        Vec2 cell = ChildSize.value_or(Vec2{});
        if (!ChildSize)
            for (auto& item : items) cell = {std::max(cell.x, item.Size.x), std::max(cell.y, item.Size.y)};
        const float innerWidth = own->Size().x - Padding.x - Padding.w;
        int columns = Columns;
        // A line of n cells has n - 1 gaps, so one gap is added to the width before dividing:
        // width 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns.
        if (columns <= 0) columns = cell.x + Spacing.x > 0 ? int(std::floor((innerWidth + Spacing.x) / (cell.x + Spacing.x))) : 1;
        columns = std::max(1, columns);
        if (Shrink && ChildSize) {
            ShrinkToFit(cell, columns, items.size(), {innerWidth, own->Size().y - Padding.y - Padding.h}, Spacing);
            for (auto& item : items) item.Size = cell;
        }
        const int rows = int((items.size() + columns - 1) / columns);
        // With fewer items than columns the block is only as wide as the cells in use, so that it
        // aligns by what is seen.
        const int used = std::min<int>(columns, int(items.size()));
        block = {used * cell.x + std::max(0, used - 1) * Spacing.x, rows * cell.y + std::max(0, rows - 1) * Spacing.y};
        for (size_t i = 0; i < items.size(); ++i) {
            const int column = int(i) % columns, row = int(i) / columns;
            places[i] = {column * (cell.x + Spacing.x) + (cell.x - items[i].Size.x) * Align.x,
                         row * (cell.y + Spacing.y) + (cell.y - items[i].Size.y) * (1 - Align.y)};
        }
    }

    // Must come before the rectangle is read below, since the alignment works with the fitted
    // size.
    if (Fit.Width || Fit.Height) {
        Vec2 size = own->Size();
        if (Fit.Width) size.x = block.x + Padding.x + Padding.w;
        if (Fit.Height) size.y = block.y + Padding.y + Padding.h;
        own->SetSize(size);
    }

    // Children are anchored at this node's pivot, which is the origin of its own rectangle.
    const Rect rect = own->LocalRect();
    const Rect inner{rect.x + Padding.x, rect.y + Padding.y, rect.w - Padding.x - Padding.w, rect.h - Padding.y - Padding.h};
    // The room left over is shared out by Align: an inner width of 300 and a block of 200 leave
    // 100, so Align.x 0.5 moves the block 50 to the right. A block larger than the rectangle gives
    // a negative rest and sticks out.
    const float left = inner.x + (inner.w - block.x) * Align.x;
    const float top = inner.y + inner.h - (inner.h - block.y) * (1 - Align.y);
    const Vec2 anchor = own->Pivot();
    for (size_t i = 0; i < items.size(); ++i) {
        RectTransform& child = *items[i].Rect;
        const Vec2 pivot = child.Pivot();
        child.SetAnchors(anchor, anchor);
        // With both anchors at one point, the size no longer depends on the parent's. The anchors
        // are therefore set first.
        child.SetSize(items[i].Size);
        // The anchored position is that of the child's pivot, so the pivot's share of the size is
        // added from the left edge and the rest taken from the top.
        child.SetAnchoredPosition({left + places[i].x + pivot.x * items[i].Size.x,
                                   top - places[i].y - (1 - pivot.y) * items[i].Size.y});
    }
    // Taken after the children were resized, so that the layout's own changes don't trigger it
    // again.
    mApplied = Signature();
}

// Covers this node's size and each child's identity, active state and size. Settings such as Kind,
// Spacing and Align are not part of it, so a change to them alone needs a call to Apply.
size_t LayoutGroup::Signature() const {
    size_t seed = 0;
    const Node& node = GetNode();
    auto hashFloat = [](float v) { return std::hash<float>()(v); };
    if (auto* own = RectTransform::Of(node)) seed = Mix(Mix(seed, hashFloat(own->Size().x)), hashFloat(own->Size().y));
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        const Node& child = *node.Child(i);
        seed = Mix(seed, std::hash<const void*>()(&child));
        seed = Mix(seed, child.ActiveSelf());
        if (auto* rect = RectTransform::Of(child)) seed = Mix(Mix(seed, hashFloat(rect->Size().x)), hashFloat(rect->Size().y));
    }
    return seed;
}

void LayoutGroup::OnEnable() {
    // Checked just before drawing, so that a child a window's show hid or showed during the
    // frame's waits never draws one frame in its old place.
    mWatch = Scheduler::Instance().BeforeDraw([this] {
        if (Signature() != mApplied) Apply();
    });
}

// The last signature is kept, so changes made while disabled are noticed at the first check after
// enabling.
void LayoutGroup::OnDisable() { mWatch.Cancel(); }

}  // namespace eng
