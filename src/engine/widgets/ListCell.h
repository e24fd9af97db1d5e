#pragma once
// The cells of the list widgets (grid view, loop list, carousel) and what they share: the item a
// cell shows, the list's context with its selection and tap callback, and a pool that makes cells
// from the list's cell prefab only when they come into view and keeps them for reuse. A cell is
// shown (enabled) while it is in view and hidden (disabled) otherwise, so cells that follow events
// bind them in OnEnable and unbind in OnDisable.

#include "engine/templates/Prefab.h"
#include "engine/widgets/RectTransform.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace eng {

struct ListItem {
    int Index = 0;
};

/// One per list, reachable from every cell; a game may derive its own.
class ListContext {
public:
    virtual ~ListContext() = default;
    int SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
};

class ListCell : public Component {
public:
    /// The item the cell shows now; -1 before it is given one.
    int Index() const { return mIndex; }
    ListContext& Context() const { return *mContext; }

    /// Once, after the cell is made and before it is first shown.
    virtual void Initialize() {}
    /// Each time the cell is handed an item: when it comes into view, and when the list refreshes.
    virtual void UpdateContent(const ListItem&) {}
    /// Carousel cells: where the cell is in the view, 0.5 in the middle, 0 and 1 at the edges.
    virtual void UpdatePosition(float) {}

    /// Reports a tap on this cell to the context's callback, when one is set.
    void NotifyClicked() const {
        if (mContext && mContext->OnCellClicked) mContext->OnCellClicked(mIndex);
    }

private:
    friend class CellPool;
    int mIndex = -1;
    ListContext* mContext = nullptr;
};

/// The cells of one list: those in view by item index, and the hidden ones waiting for reuse.
class CellPool {
public:
    void Setup(Prefab prefab, Node& parent, ListContext& context);
    bool Ready() const { return mPrefab.Valid() && mParent; }

    /// The cell showing `index`, made or taken from the hidden ones and shown; none when the
    /// prefab does not build.
    ListCell* Show(int index);
    void Hide(int index);
    void HideAll();
    /// Hides every cell whose index is not in [first, last).
    void HideOutside(int first, int last);

    ListCell* Find(int index) const;
    const std::map<int, ListCell*>& Visible() const { return mVisible; }
    size_t MadeCount() const { return mMade; }
    /// A cell's size as its prefab builds it, for lists whose template gives none.
    Vec2 MeasureCell();

private:
    ListCell* Make();
    Prefab mPrefab;
    Node* mParent = nullptr;
    ListContext* mContext = nullptr;
    std::map<int, ListCell*> mVisible;
    std::vector<ListCell*> mHidden;
    size_t mMade = 0;
    bool mBroken = false;  // the prefab failed once; reported then, not on every frame
};

}  // namespace eng
