#pragma once
// Two components that act on a whole subtree of the canvas. CanvasGroup fades it (its alpha
// multiplies down the tree), can let the pointer pass through it, and can make its controls
// non-interactable. RectMask clips what its children draw, and where they can be hit, to its
// own rectangle.

#include "engine/scene/Node.h"

namespace eng {

class CanvasGroup final : public CopyableComponent<CanvasGroup> {
public:
    float Alpha() const { return mAlpha; }
    void SetAlpha(float alpha) { mAlpha = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha; }
    /// When false the subtree's graphics are not hit; the pointer reaches what lies beneath.
    bool BlocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool on) { mBlocksRaycasts = on; }
    /// When false the controls in the subtree ignore the pointer (they still block it).
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool on) { mInteractable = on; }

    /// Whether every enabled group from `node` up allows interaction.
    static bool AllowsInteraction(const Node& node);

private:
    float mAlpha = 1;
    bool mBlocksRaycasts = true;
    bool mInteractable = true;
};

class RectMask final : public CopyableComponent<RectMask> {};

inline bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (const CanvasGroup* group = n->GetComponent<CanvasGroup>(); group && group->Enabled() && !group->Interactable())
            return false;
    return true;
}

}  // namespace eng
