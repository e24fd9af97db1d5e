#pragma once
// The shapes a tween or a keyframe segment can follow from its start value to its end value. The
// UI moves by Ease::OutQuad unless told otherwise; Step holds the start value until the very end.

#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    Step,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

/// The ease a tween takes when none is given.
constexpr Ease DefaultEase = Ease::OutQuad;

/// The eased progress for a linear progress `t` in 0..1; 0 and 1 map to themselves.
float Evaluate(Ease ease, float t);

/// An ease by the name layout authors write ("OutQuad", "linear", "in-out-back"), ignoring case,
/// dashes and underscores; none for a name that is not an ease.
std::optional<Ease> EaseByName(std::string_view name);

}  // namespace eng
