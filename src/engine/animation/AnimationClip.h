#pragma once
// The data of a key-framed clip: tracks that drive one property of the animated node or of a
// descendant found by path, timed events that call code, a length and whether it loops. Window
// templates fill clips from their XML; an Animator plays them as states, a ClipPlayer by name.
//
// Times are seconds from the clip's start. Values are read per property:
//   Position  x, y, z  the anchored position (canvas pixels) of a node with a RectTransform,
//                      else its local position
//   Scale     x, y, z  the local scale
//   Rotation  x        degrees about the view axis
//   Alpha     x        the alpha of the node's canvas group when it has one, else of its graphic
//   Color     x, y, z, w  the colour of the node's graphic (r, g, b, a)
//   Active    x        the node's active flag: on when x >= 0.5 (always held, never blended)

#include "engine/animation/Ease.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class TrackProperty { Position, Scale, Rotation, Alpha, Color, Active };

struct KeyValue {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(const KeyValue&, const KeyValue&) = default;
};

struct Keyframe {
    double Time = 0;
    KeyValue Value;
    /// How the value goes from this key to the next one.
    Ease ToNext = Ease::Linear;
};

/// One property of one node over time. Keys are kept sorted by time; before the first key the
/// first value holds, after the last the last.
struct AnimationTrack {
    /// A path of child names from the animated node ("Panel/Icon"); empty for the node itself.
    std::string Path;
    TrackProperty Property = TrackProperty::Position;
    std::vector<Keyframe> Keys;

    KeyValue Sample(double time) const;
};

/// A call into code at a moment of the clip. An event at the clip's length fires once when the
/// clip reaches its end.
struct AnimationEvent {
    double Time = 0;
    /// The handler's name, as bound on the player ("OnAnimEnd").
    std::string Function;
    /// An optional argument handed to the handler.
    std::string Argument;
};

struct AnimationClip {
    std::string Name;
    double Length = 0;
    bool Loop = false;
    std::vector<AnimationTrack> Tracks;
    std::vector<AnimationEvent> Events;

    /// Sorts keys and events by time and makes the length cover the last key and event; call it
    /// once the clip has been filled.
    void Normalise();
};

using ClipRef = std::shared_ptr<const AnimationClip>;

/// A comparison of an animator's int parameter with a value, as a transition's condition.
struct IntCondition {
    enum class Compare { Equal, NotEqual, Greater, Less };
    std::string Parameter;
    Compare Test = Compare::Equal;
    int Value = 0;

    bool Holds(int actual) const;
};

/// A way from one state to another: on a trigger, when int conditions hold, or when the state's
/// clip has played to its end. Every condition given must hold.
struct AnimatorTransition {
    /// The state it leaves; empty for any state.
    std::string From;
    std::string To;
    /// A trigger it needs, consumed when it is taken; empty for none.
    std::string Trigger;
    std::vector<IntCondition> Conditions;
    /// Taken only when the From state's clip has ended (non-looping clips), or has completed a
    /// loop (looping clips).
    bool AtEnd = false;
};

struct AnimatorState {
    std::string Name;
    ClipRef Clip;  // none: a state that holds the pose
    float Speed = 1;
};

/// What an Animator plays: its states, the state it starts in and returns to on a rebind, its
/// transitions (checked in order, the first that holds is taken) and its int parameters.
struct AnimatorController {
    std::vector<AnimatorState> States;
    std::string DefaultState;  // empty: the first state
    std::vector<AnimatorTransition> Transitions;
    /// Int parameters and their values after a rebind.
    std::vector<std::pair<std::string, int>> IntParameters;

    const AnimatorState* FindState(std::string_view name) const;
    const AnimatorState* Default() const;
};

using ControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace eng
