#pragma once
// Lists that make cells only for the items in view, over a vertical ScrollView on the same node:
// the grid view (rows of cells over a count of items, with a shared context) and the loop list (one
// column, recycled as it scrolls, with the moves its windows need: scroll to an item, read the first
// item in view with its offset, and refill from there). Cells come from the cell prefab the
// template declares; a cell is handed its item (UpdateContent) whenever it is bound or rebound.

#include "engine/widgets/ListCell.h"
#include "engine/widgets/ScrollView.h"

#include <memory>

namespace eng {

class VirtualList : public Component {
public:
    /// Cell size in canvas pixels; when zero, the size the cell prefab builds with.
    Vec2 CellSize;
    Vec2 Spacing;
    Rect Padding;  // left, bottom, right, top in x, y, w, h

    void SetCellPrefab(Prefab prefab);

    ListContext& Context() const { return *mContext; }
    void SetContext(std::shared_ptr<ListContext> context);
    void SetCellClicked(std::function<void(int)> callback) { mContext->OnCellClicked = std::move(callback); }

    /// The cell showing item `index`, when it is in view.
    ListCell* CellFor(int index) const { return mPool.Find(index); }
    const std::map<int, ListCell*>& VisibleCells() const { return mPool.Visible(); }
    size_t CellsMade() const { return mPool.MadeCount(); }
    ScrollView* Scroll() const { return GetNode().GetComponent<ScrollView>(); }

protected:
    void OnEnable() override;

    int Count() const { return mCount; }
    /// Sets the item count and the content's height; keeps the scroll inside the new bounds.
    void Resize(int count);
    /// Shows the cells now in view, hides the rest; `rebindAll` hands every shown cell its item again.
    void Fill(bool rebindAll);
    void HideCells() { mPool.HideAll(); }
    int Columns() const;
    float RowPitch() const { return Cell().y + Spacing.y; }
    float RowTop(int row) const { return Padding.h + row * RowPitch(); }
    Vec2 Cell() const;
    void Bind(ListCell& cell, int index);
    virtual int ColumnsWanted() const = 0;

    bool mFilled = true;  // false after a loop list's ClearCells until it is refilled

private:
    void Follow();
    CellPool mPool;
    std::shared_ptr<ListContext> mContext = std::make_shared<ListContext>();
    int mCount = 0;
    bool mResizing = false;
    mutable Vec2 mMeasured;
};

class GridView final : public VirtualList {
public:
    /// 0 fits as many columns as the width allows.
    int ColumnCount = 0;

    /// Items 0 to count - 1; every cell in view is handed its item again.
    void SetItemCount(int count);
    int ItemCount() const { return Count(); }
    /// Hands every cell in view its item again.
    void Refresh() { Fill(true); }
    /// Scrolls so that item `index`'s row is at the top, or as near as the bounds allow.
    void JumpTo(int index);

protected:
    int ColumnsWanted() const override { return ColumnCount; }
};

class LoopList final : public VirtualList {
public:
    struct Position {
        int Item = 0;
        float Offset = 0;  // how far the item's top is above the viewport's top, canvas pixels
    };

    /// Changes the count and the content's extent; cells already bound keep what they show.
    void SetTotalCount(int count);
    int TotalCount() const { return Count(); }
    /// Hands every cell in view its item again.
    void RefreshCells() { Fill(true); }
    /// Hides every cell; nothing shows until RefillCells.
    void ClearCells();
    /// Shows the list from `item`, its top `offset` pixels above the viewport's top.
    void RefillCells(int item = 0, float offset = 0);
    /// Scrolls until `item` is at the top (or the list's end is at the bottom) in `seconds`.
    void ScrollToCell(int item, float seconds);
    Position FirstVisible() const;

protected:
    int ColumnsWanted() const override { return 1; }
};

}  // namespace eng
