#pragma once
// Keeps the windows inside the part of the screen that nothing covers (a notch, rounded corners,
// a system bar), and fits them again in the frame after that part changes. The fitting itself is
// the canvas's, which knows how the screen maps onto it; on the desktop the safe area is the whole
// drawable, and a window with no size (minimised) is left as it was.

#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/tasks/Scheduler.h"

namespace eng {
class UICanvas;
class RectTransform;
}  // namespace eng

namespace game {

class SafeArea : public eng::Component {
public:
    /// Takes the canvas and this node's rectangle, fits them, and watches for changes.
    void Start();
    void ApplySaftArea();

    eng::Rect CurrentSafeArea() const { return mCurrentSafeArea; }

private:
    void OnDestroy() override { mWatch.Cancel(); }

    eng::UICanvas* mCanvas = nullptr;
    eng::RectTransform* mRectTransform = nullptr;
    eng::Rect mCurrentSafeArea;
    eng::Pending mWatch;
};

}  // namespace game
