#pragma once
// Keyframe clips as a template declares them, ready for an animator to play: tracks of keys on a
// node below the clip's owner (its local position, scale, rotation, alpha, colour or active flag)
// and timed events that call the template's class. The template builder fills them; it does not
// play them.
//
//     <Clip name="show" length="0.5">
//       <Track target="Panel" property="scale"> <Key t="0" v="0.8"/> <Key t="0.5" v="1" ease="out"/> </Track>
//       <Event t="0.5" call="OnShowEnd"/>
//     </Clip>

#include "engine/scene/Node.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class ClipProperty {
    Position,  // anchored position, canvas pixels: x y
    Scale,     // local scale: x y (one number scales both)
    Rotation,  // degrees
    Alpha,     // of the target's graphic or canvas group
    Color,     // r g b a of the target's graphic
    Active,    // 0 or 1; held until the next key
};

/// How a key eases into the next one. The names follow the tweens' easing names; an animator
/// maps the name to its own curve and treats an unknown one as linear.
struct ClipKey {
    float Time = 0;
    std::array<float, 4> Value{};
    std::string Ease;  // "" is linear
};

struct ClipTrack {
    std::string Target;  // a path of node names below the clip's owner; "" is the owner itself
    ClipProperty Property = ClipProperty::Position;
    int Components = 1;  // how many numbers of each key's value are used
    std::vector<ClipKey> Keys;  // in time order
};

struct ClipEvent {
    float Time = 0;
    std::string Name;            // the handler's name, for logs
    std::function<void()> Call;  // bound to the owner of the template the clip is in
};

struct ClipData {
    std::string Name;
    float Length = 0;  // seconds; the last key's time when the template gives none
    bool Loop = false;
    std::vector<ClipTrack> Tracks;
    std::vector<ClipEvent> Events;  // in time order
};

/// The clips a template declared on a node, by name, for the node's animator to take.
class ClipSet final : public Component {
public:
    void Add(ClipData clip) { mClips.push_back(std::make_shared<ClipData>(std::move(clip))); }
    std::shared_ptr<const ClipData> Find(std::string_view name) const {
        for (const auto& clip : mClips)
            if (clip->Name == name) return clip;
        return nullptr;
    }
    const std::vector<std::shared_ptr<ClipData>>& Clips() const { return mClips; }

private:
    std::vector<std::shared_ptr<ClipData>> mClips;
};

}  // namespace eng
