#pragma once
// The board's pointer marker. Every frame it moves to the pointer, and when the primary button
// goes down it restarts its animator and sets the trigger "play", so that a press answers at once
// with a small ring under the finger. It only watches the pointer: the press still goes to
// whatever lies under it.
//
// The marker stands in screen pixels. Its node's parent is a space that the marker fits to the
// screen every frame, one unit a window pixel with y up, its origin at the screen's centre as the
// marker's place counts it (the halves of the screen by integer division), so the place lands
// right under the pointer whatever the window's size and the world's scale. The marker's own
// scale turns what it shows back into canvas pixels, the units of every template.

#include "engine/host/Host.h"
#include "engine/scene/Node.h"
#include "engine/tasks/Scheduler.h"

#include <string_view>

namespace eng {
class Animator;
}

namespace game {

class PlayMouse final : public eng::Component {
public:
    static constexpr std::string_view TemplateName = "Particles/PlayMouse";
    static constexpr std::string_view PlayTrigger = "play";

    /// Makes the screen space under `parent` and the marker in it; the marker's look and its
    /// animator come from its template on a later frame.
    static PlayMouse& Create(eng::Node& parent);

    /// The marker's animator; none until the look is built.
    eng::Animator* Anim = nullptr;

    /// The marker's place for a pointer at `pointer` (window pixels, y down, as the host gives
    /// them) on a screen of `screen` pixels: the pointer's offset in pixels from the screen's
    /// centre, y up, the halves of the screen taken by integer division.
    static eng::Vec3 MarkerPosition(eng::Vec2 pointer, eng::SizeInt screen);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { mFrameUpdate.Cancel(); }

private:
    void Follow();
    void FitScreenSpace(eng::SizeInt screen);

    eng::Pending mFrameUpdate;
};

}  // namespace game
