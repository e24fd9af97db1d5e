#pragma once
// A horizontal strip that shows one item at a time and snaps to it: dragging moves between items,
// the release settles on the nearest one (or the next one after a quick swipe), and code selects
// an item with SelectCell. The selection is set before the selection-changed callback runs, and
// the callback runs only once it has been set. Each cell in view is told its place, 0.5 in the
// middle, so an animator can drive its look from it.

#include "engine/tasks/Scheduler.h"
#include "engine/widgets/ListCell.h"
#include "engine/widgets/PointerHandler.h"

#include <functional>
#include <memory>

namespace eng {

class Carousel final : public PointerHandler {
public:
    /// Distance between neighbouring cells' centres, canvas pixels; 0 is the viewport's width.
    float CellSpacing = 0;
    /// How far a cell's place moves per item: neighbours sit at 0.5 ± this.
    float CellInterval = 0.5f;
    float SnapDuration = 0.25f;
    /// Items a second at the release above which the strip moves on to the next item.
    float SwipeSpeed = 1.5f;

    std::function<void(int)> OnSelectionChanged;

    void SetCellPrefab(Prefab prefab);
    ListContext& Context() const { return *mContext; }
    void SetContext(std::shared_ptr<ListContext> context);
    void SetCellClicked(std::function<void(int)> callback) { mContext->OnCellClicked = std::move(callback); }

    /// Items 0 to count - 1; the selection is kept inside them.
    void SetItemCount(int count);
    int ItemCount() const { return mCount; }
    /// Selects `index` and slides there.
    void SelectCell(int index);
    int SelectedIndex() const { return mSelected; }
    /// Where the strip is, in items: 2.5 is halfway between items 2 and 3.
    float ScrollPosition() const { return mPosition; }
    bool Snapping() const { return mSnapping; }

    ListCell* CellFor(int index) const { return mPool.Find(index); }
    const std::map<int, ListCell*>& VisibleCells() const { return mPool.Visible(); }
    size_t CellsMade() const { return mPool.MadeCount(); }

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float Spacing() const;
    void SetPosition(float position);
    void SetSelection(int index);
    void SnapTo(int index);
    void Layout();
    void Tick(float delta);

    CellPool mPool;
    std::shared_ptr<ListContext> mContext = std::make_shared<ListContext>();
    Pending mTick;
    int mCount = 0;
    int mSelected = -1;
    float mPosition = 0;
    bool mDragging = false;
    float mVelocity = 0;  // items a second
    bool mSnapping = false;
    float mSnapFrom = 0, mSnapTo = 0;
    Nanos mSnapStart = 0;
};

}  // namespace eng
