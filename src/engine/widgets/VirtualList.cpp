/*
 * Maps a scroll offset to the range of rows in view and keeps pooled cells bound to just those
 * items. Resize sets the count and the content height, and Fill then hides, places and binds
 * cells; scrolling reaches Fill through OnContentMoved and Follow. SetCellPrefab has to run first,
 * since Fill does nothing until the pool is ready.
 */
#include "engine/widgets/VirtualList.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace eng {

void VirtualList::SetCellPrefab(Prefab prefab) {
    ScrollView* scroll = Scroll();
    Node* content = scroll ? scroll->Content() : nullptr;
    if (!content) {
        Log::Error("a list on '{}' needs a ScrollView with content on its node", GetNode().Name());
        return;
    }
    mPool.Setup(std::move(prefab), *content, *mContext);
    mMeasured = {};
    scroll->OnContentMoved = [this] { Follow(); };
}

void VirtualList::SetContext(std::shared_ptr<ListContext> context) {
    if (!context) return;
    mContext = std::move(context);
    ScrollView* scroll = Scroll();
    if (scroll && scroll->Content() && mPool.Ready()) {
        // Cells hold the context they were made with; a new context needs new cells.
        Log::Warning("a list on '{}' changed its context after it made cells", GetNode().Name());
    }
}

void VirtualList::OnEnable() {
    if (ScrollView* scroll = Scroll()) scroll->OnContentMoved = [this] { Follow(); };
}

Vec2 VirtualList::Cell() const {
    if (CellSize.x > 0 && CellSize.y > 0) return CellSize;
    // A measure without a positive width and height doesn't count, so it is taken again on the
    // next call.
    if (mMeasured.x <= 0 || mMeasured.y <= 0) mMeasured = const_cast<CellPool&>(mPool).MeasureCell();
    return mMeasured;
}

int VirtualList::Columns() const {
    const int wanted = ColumnsWanted();
    if (wanted > 0) return wanted;
    const RectTransform* own = RectTransform::Of(GetNode());
    const float width = (own ? own->Size().x : 0) - Padding.x - Padding.w;
    const float pitch = Cell().x + Spacing.x;
    // A row of n cells needs only n - 1 gaps, so one spacing is added to the width: 540 wide with
    // cells of 100 and spacing 10 gives 550 / 110 = 5 columns. The result is at least 1, so
    // callers can divide by it.
    return pitch > 0 ? std::max(1, int(std::floor((width + Spacing.x) / pitch))) : 1;
}

void VirtualList::Resize(int count) {
    mCount = std::max(0, count);
    ScrollView* scroll = Scroll();
    Node* content = scroll ? scroll->Content() : nullptr;
    RectTransform* rect = content ? RectTransform::Of(*content) : nullptr;
    if (!rect) return;
    // Rounds up: 10 items in 3 columns take (10 + 2) / 3 = 4 rows.
    const int rows = (mCount + Columns() - 1) / Columns();
    const float height = Padding.h + Padding.y + rows * Cell().y + std::max(0, rows - 1) * Spacing.y;
    rect->SetSize({rect->Size().x, height});
    // The caller fills the cells next; following the clamp's move would bind some of them twice.
    mResizing = true;
    scroll->Clamp();
    mResizing = false;
}

void VirtualList::Bind(ListCell& cell, int index) {
    const ListItem item{index};
    Guarded("cell UpdateContent", [&] { cell.UpdateContent(item); });
}

void VirtualList::Fill(bool rebindAll) {
    ScrollView* scroll = Scroll();
    if (!scroll || !mPool.Ready()) return;
    if (!mFilled || mCount == 0) {
        mPool.HideAll();
        return;
    }
    const Vec2 cell = Cell();
    const int columns = Columns();
    const int rows = (mCount + columns - 1) / columns;
    const float scrolled = scroll->ScrollOffset().y;
    const float view = scroll->ViewportSize().y;
    const float pitch = RowPitch();
    if (pitch <= 0) return;
    // Row r spans [RowTop(r), RowTop(r) + cell height]; it shows when that meets the viewport.
    const int firstRow = std::clamp(int(std::floor((scrolled - Padding.h - cell.y) / pitch)) + 1, 0, rows);
    // The range excludes lastRow. With cells 100 high, spacing 10, top padding 20, an offset of
    // 250 and a view of 400, firstRow is floor(130 / 110) + 1 = 2, as row 1 ends at 230, and
    // lastRow is ceil(630 / 110) = 6, as row 6 starts at 680.
    const int lastRow = std::clamp(int(std::ceil((scrolled + view - Padding.h) / pitch)), 0, rows);
    const int first = firstRow * columns;
    const int last = std::min(mCount, lastRow * columns);
    mPool.HideOutside(first, last);
    for (int index = first; index < last; ++index) {
        // Asked before Show, which would make the answer true for every cell.
        const bool wasShown = mPool.Find(index) != nullptr;
        ListCell* shown = mPool.Show(index);
        if (!shown) return;
        if (!wasShown) {
            RectTransform* rect = RectTransform::Of(shown->GetNode());
            if (rect) {
                const int row = index / columns, column = index % columns;
                const Vec2 pivot = rect->Pivot();
                rect->SetAnchors({0, 1}, {0, 1});
                rect->SetSize(cell);
                // Measured from the content's top left to the cell's pivot, y negative downward:
                // with the sizes above and a centred pivot, row 2 lies at -240 - 50 = -290.
                rect->SetAnchoredPosition({Padding.x + column * (cell.x + Spacing.x) + pivot.x * cell.x,
                                           -RowTop(row) - (1 - pivot.y) * cell.y});
            }
        }
        if (!wasShown || rebindAll) Bind(*shown, index);
    }
}

void VirtualList::Follow() {
    if (!mResizing) Fill(false);
}

// --- GridView ------------------------------------------------------------------------------------

void GridView::SetItemCount(int count) {
    Resize(count);
    Fill(true);
}

void GridView::JumpTo(int index) {
    ScrollView* scroll = Scroll();
    if (!scroll) return;
    // Given enough items, index 7 in 3 columns is row 2; an empty grid gives row 0.
    const int row = std::clamp(index, 0, std::max(0, ItemCount() - 1)) / Columns();
    scroll->StopMovement();
    scroll->SetScrollOffset({0, RowTop(row)});
    Fill(false);
}

// --- LoopList ------------------------------------------------------------------------------------

void LoopList::SetTotalCount(int count) {
    Resize(count);
    Fill(false);
}

void LoopList::ClearCells() {
    mFilled = false;
    HideCells();
}

void LoopList::RefillCells(int item, float offset) {
    // Set before the scroll moves, since Fill hides everything while this is false.
    mFilled = true;
    HideCells();
    if (ScrollView* scroll = Scroll()) {
        scroll->StopMovement();
        const int clamped = std::clamp(item, 0, std::max(0, TotalCount() - 1));
        scroll->SetScrollOffset({0, RowTop(clamped) + offset});
    }
    Fill(true);
}

void LoopList::ScrollToCell(int item, float seconds) {
    ScrollView* scroll = Scroll();
    if (!scroll || TotalCount() == 0) return;
    const int clamped = std::clamp(item, 0, TotalCount() - 1);
    // Near the end a row's top can lie past the last reachable offset, so the target stops there:
    // with a maximum of 1400, a row at 1800 animates to 1400.
    const float target = std::min(RowTop(clamped), scroll->MaxScrollOffset().y);
    scroll->AnimateTo({0, target}, seconds);
}

LoopList::Position LoopList::FirstVisible() const {
    ScrollView* scroll = Scroll();
    if (!scroll || TotalCount() == 0) return {};
    const float scrolled = scroll->ScrollOffset().y;
    const float pitch = RowPitch();
    if (pitch <= 0) return {};
    const int item = std::clamp(int(std::floor((scrolled - Padding.h - Cell().y) / pitch)) + 1, 0, TotalCount() - 1);
    // With the sizes used in Fill, an offset of 235 lies in the gap after row 1, so item 2 is
    // reported with 235 - 240 = -5. RefillCells adds the two up again to the same scroll.
    return {item, scrolled - RowTop(item)};
}

}  // namespace eng
