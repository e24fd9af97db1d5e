/*
 * Keeps a list's cells in two sets, visible by item index and hidden for reuse, and builds a new
 * one from the prefab only when no hidden cell is left. Setup must come first, as nothing is made
 * without a valid prefab and a parent.
 */
#include "engine/widgets/ListCell.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace eng {

void CellPool::Setup(Prefab prefab, Node& parent, ListContext& context) {
    HideAll();
    mPrefab = std::move(prefab);
    mParent = &parent;
    mContext = &context;
    mBroken = false;
}

ListCell* CellPool::Make() {
    if (!Ready() || mBroken) return nullptr;
    Node* node = mPrefab.Instantiate(*mParent, false);
    if (!node) {
        // Stops further tries until Setup is called again.
        mBroken = true;
        Log::Error("{}: the list's cell does not build; the list stays empty", mPrefab.Where());
        return nullptr;
    }
    ListCell* cell = node->GetComponent<ListCell>();
    if (!cell) cell = &node->AddComponent<ListCell>();  // a cell without a script of its own
    // Set before Initialize, which may already use the context.
    cell->mContext = mContext;
    ++mMade;
    Guarded("cell Initialize", [&] { cell->Initialize(); });
    return cell;
}

ListCell* CellPool::Show(int index) {
    if (ListCell* shown = Find(index)) return shown;
    ListCell* cell = nullptr;
    if (!mHidden.empty()) {
        cell = mHidden.back();
        mHidden.pop_back();
    } else {
        cell = Make();
    }
    if (!cell) return nullptr;
    cell->mIndex = index;
    // Index and map entry are in place before the node is activated, so code run by the activation
    // can already rely on them.
    mVisible[index] = cell;
    cell->GetNode().SetActive(true);
    return cell;
}

void CellPool::Hide(int index) {
    auto found = mVisible.find(index);
    if (found == mVisible.end()) return;
    ListCell* cell = found->second;
    mVisible.erase(found);
    cell->GetNode().SetActive(false);
    mHidden.push_back(cell);
}

void CellPool::HideAll() {
    while (!mVisible.empty()) Hide(mVisible.begin()->first);
}

void CellPool::HideOutside(int first, int last) {
    // Hide erases from mVisible, so the indices are collected first instead of hiding during the
    // iteration.
    std::vector<int> leaving;
    for (const auto& [index, cell] : mVisible)
        if (index < first || index >= last) leaving.push_back(index);
    for (int index : leaving) Hide(index);
}

ListCell* CellPool::Find(int index) const {
    auto found = mVisible.find(index);
    return found == mVisible.end() ? nullptr : found->second;
}

Vec2 CellPool::MeasureCell() {
    if (mHidden.empty() && mVisible.empty()) {
        // The cell made for measuring is not wasted: it waits among the hidden ones for the first
        // Show.
        if (ListCell* cell = Make()) mHidden.push_back(cell);
    }
    ListCell* any = !mHidden.empty() ? mHidden.back() : (!mVisible.empty() ? mVisible.begin()->second : nullptr);
    if (!any) return {};
    RectTransform* rect = RectTransform::Of(any->GetNode());
    return rect ? rect->Size() : Vec2{};
}

}  // namespace eng
