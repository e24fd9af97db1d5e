/*
 * Builds the pointer marker and keeps it under the pointer. Create makes a space node with the
 * marker inside and requests its look, whose arrival fills in Anim. While the component is enabled
 * the scheduler calls Follow, which fits the space to the window, places the marker in it by
 * MarkerPosition and restarts the animation on a press.
 */
#include "battle/board/PlayMouse.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/InputRouter.h"
#include "engine/widgets/UICanvas.h"

#include <string>

namespace game {

PlayMouse& PlayMouse::Create(eng::Node& parent) {
    eng::Node& space = parent.AddChild("PointerSpace");
    auto& marker = space.AddChild("PlayMouse").AddComponent<PlayMouse>();
    // The look may arrive after the marker is gone, so the callback holds a handle that it can
    // test, not the reference.
    const eng::Handle<PlayMouse> self = marker.HandleAs<PlayMouse>();
    eng::Templates::Instantiate(std::string(TemplateName), marker.GetNode(), [self](eng::Node* look) {
        PlayMouse* owner = self.Get();
        if (!look || !owner) return;  // a failed load has been logged with its file
        owner->Anim = look->GetComponent<eng::Animator>();
        if (!owner->Anim) eng::Log::Error("template {} has no <Animator>: the pointer marker plays nothing", TemplateName);
    });
    return marker;
}

eng::Vec3 PlayMouse::MarkerPosition(eng::Vec2 pointer, eng::SizeInt screen) {
    // On a 1921 by 1081 screen the pointer (960, 541) gives x = 960 - 960 = 0 and y = 540 - 540 =
    // 0. That is the pixel FitScreenSpace takes as its origin, (960, 1081 - 540), so both must
    // halve the screen in the same way.
    const float fromBottom = float(screen.h) - pointer.y;
    return {pointer.x - float(screen.w / 2), fromBottom - float(screen.h / 2), 0};
}

void PlayMouse::OnEnable() {
    mFrameUpdate = eng::Scheduler::Instance().EveryFrame([this](float) { Follow(); });
}

void PlayMouse::OnDisable() { mFrameUpdate.Cancel(); }

void PlayMouse::Follow() {
    if (!eng::UICanvas::Exists()) return;
    const eng::SizeInt screen = eng::Engine::Instance().GetHost().WindowPixels();
    if (screen.w <= 0 || screen.h <= 0) return;
    FitScreenSpace(screen);
    const eng::InputRouter& input = eng::UICanvas::Instance().Input();
    GetNode().SetLocalPosition(MarkerPosition(input.PointerPosition(), screen));
    if (input.PrimaryPressedThisFrame() && Anim) {
        Anim->Rebind();
        Anim->SetTrigger(PlayTrigger);
    }
}

void PlayMouse::FitScreenSpace(eng::SizeInt screen) {
    eng::Node* space = GetNode().Parent();
    if (!space) return;
    const eng::UICanvas& canvas = eng::UICanvas::Instance();
    // The origin is the window pixel whose offset the marker's place counts from (y down here).
    const eng::Vec2 centre{float(screen.w / 2), float(screen.h - screen.h / 2)};
    const eng::Vec2 origin = canvas.ScreenToWorld(centre);
    const float worldPerPixel = canvas.ScreenToWorld({centre.x + 1, centre.y}).x - origin.x;
    // Without a positive scale the last fit stays, and the divisions below never meet a zero.
    if (worldPerPixel <= 0) return;
    const eng::Vec3 above = space->Parent() ? space->Parent()->LossyScale() : eng::Vec3{1, 1, 1};
    // Dividing by the scale above the space cancels it, so that one unit inside is one window
    // pixel.
    space->SetLocalScale({worldPerPixel / above.x, worldPerPixel / above.y, 1});
    space->SetPosition({origin.x, origin.y, space->Position().z});
    const float pixelsPerCanvasPixel = 1 / (eng::CanvasPixelsPerUnit * worldPerPixel);
    GetNode().SetLocalScale({pixelsPerCanvasPixel, pixelsPerCanvasPixel, 1});
}

}  // namespace game
