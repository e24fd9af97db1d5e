#pragma once
// The outlines a plate can take, as SVG path data fitted to a box, and for each the part of the
// box a glyph fits in without crossing the outline.

#include <string>
#include <string_view>

namespace eng {

struct Box {
    float X = 0, Y = 0, W = 0, H = 0;
    Box Inset(float left, float top, float right, float bottom) const {
        return {X + left, Y + top, W - left - right, H - top - bottom};
    }
    Box Inset(float all) const { return Inset(all, all, all, all); }
};

/// Path data of `shape` filling `box`, corners rounded by `radius` pixels.
std::string ShapePath(std::string_view shape, const Box& box, float radius);

/// Whether a squashed copy of the shape makes a highlight that stays inside it; for the others
/// the highlight is an ellipse over the glyph's area.
bool GlossFollowsShape(std::string_view shape);

/// The rectangle a shape really fills inside `box`, and the shape that fills that rectangle: a
/// capsule lies in a band across its box as a pill; every other shape fills its box itself.
struct ShapeBody {
    std::string_view Shape;
    Box Body;
};
ShapeBody BodyOf(std::string_view shape, const Box& box);

/// The part of a shape's box that lies well inside the shape, for the glyph.
Box ShapeContent(std::string_view shape, const Box& box);

}  // namespace eng
