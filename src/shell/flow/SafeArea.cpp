/*
 * Fits the canvas once at start, then compares the host's safe area with the stored one every
 * frame and fits again when they differ.
 */
#include "shell/flow/SafeArea.h"

#include "engine/host/Engine.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UICanvas.h"

namespace game {

void SafeArea::Start() {
    mCanvas = eng::UICanvas::Exists() ? &eng::UICanvas::Instance() : nullptr;
    mRectTransform = eng::RectTransform::Of(GetNode());
    mCurrentSafeArea = eng::Engine::Instance().GetHost().SafeArea();
    ApplySaftArea();
    auto self = HandleAs<SafeArea>();
    mWatch = eng::Scheduler::Instance().EveryFrame([self](float) {
        SafeArea* area = self.Get();
        if (area && !(eng::Engine::Instance().GetHost().SafeArea() == area->mCurrentSafeArea)) area->ApplySaftArea();
    });
}

void SafeArea::ApplySaftArea() {
    if (!mRectTransform || !mCanvas) return;
    const eng::Host& host = eng::Engine::Instance().GetHost();
    const eng::SizeInt window = host.WindowPixels();
    // Leaving before the new area is stored keeps the difference, so the watch tries again each
    // frame until the window has a size.
    if (window.w <= 0 || window.h <= 0) return;
    mCanvas->Refresh();
    mCurrentSafeArea = host.SafeArea();
}

}  // namespace game
