#pragma once
// What a `.spriteatlas` file says about each of its sprites, read but not yet drawn: an SVG of
// ours, or a composed picture (a plate, a glyph on it, a small badge glyph, or a figure built of
// several glyph layers over a ground shadow and a back glow) with its colours.
// The format itself is described in docs/content-authoring.md.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

/// A colour as the SVG documents want it: "#rrggbb" and an opacity.
struct PaintColor {
    std::string Hex = "#000000";
    float Opacity = 1;
    bool None = true;  // not given: nothing is drawn with it
};

enum class PaintDirection { Vertical, Horizontal, Diagonal, Radial };

/// A fill: one colour, or a gradient through several from top to bottom (or the given direction).
struct Paint {
    std::vector<PaintColor> Colors;
    PaintDirection Direction = PaintDirection::Vertical;
    bool Empty() const { return Colors.empty(); }
};

/// The shape behind a glyph, or the whole picture of a button, bar or frame. Lengths are fractions
/// of the sprite's shorter side, so a plate looks the same at every size.
struct PlateLook {
    std::string Shape;  // empty: no plate
    Paint Fill;
    PaintColor Border;
    float BorderWidth = 0;
    float Radius = 0.2f;  // corner rounding
    float Gloss = 0;      // opacity of the highlight over the upper half
    PaintColor Lip;       // the darker edge below that makes it stand up
    float LipDepth = 0;
    PaintColor Rim;       // a thin inner line inside the border
    float RimWidth = 0;
};

/// A glyph of the set drawn with a fill and an outline, inside a box padded so the outline fits.
struct GlyphLook {
    std::string Name;
    Paint Fill;
    PaintColor Outline;
    float OutlineWidth = 0;
    float Padding = 0.12f;
    float OffsetX = 0, OffsetY = 0;
    float Scale = 1;  // of the box it is fitted in (badges are smaller)
    float Rotation = 0;
    bool FlipX = false;
    PaintColor Disc;  // a round backing, for badges
    // Layers only: the whole layer's opacity, and a lit edge on the side the light comes from
    // (the upper right of the unflipped picture), `RimWidth` wide.
    float Opacity = 1;
    PaintColor Rim;
    float RimWidth = 0;
};

/// The soft dark ellipse a figure stands on. Lengths are fractions of the shorter side; the
/// offset moves its centre from the middle of the sprite (y down).
struct ShadowLook {
    PaintColor Color;
    float Width = 0.7f, Height = 0.12f;
    float OffsetX = 0, OffsetY = 0.38f;
};

/// A round light behind a figure, fading out from its centre through the given colours.
struct GlowLook {
    std::vector<PaintColor> Colors;
    float Radius = 0.45f;
    float OffsetX = 0, OffsetY = 0;
};

enum class SpriteKind { Svg, Composed };

struct SpriteDefinition {
    std::string Name;
    SpriteKind Kind = SpriteKind::Composed;
    /// Native size in canvas units, for images set to their native size and for contact sheets;
    /// 0 when the file gives none (an SVG's own size is taken then, 128 x 128 for the rest).
    float Width = 0, Height = 0;

    // An SVG of ours: its address, the edges kept unstretched when drawn larger or smaller
    // (left, top, right, bottom in the document's units; all zero for a picture drawn whole), and
    // colours swapped on the way in so one document serves several looks.
    std::string SvgAddress;
    std::array<float, 4> Slice{0, 0, 0, 0};
    std::vector<std::pair<std::string, std::string>> Recolor;

    // A composed picture.
    PlateLook Plate;
    std::optional<GlyphLook> Glyph;
    std::optional<GlyphLook> Badge;
    bool Pressed = false;  // the pushed-in look of a button
    // A composed figure: drawn over the plate and the glyph, in this order.
    std::optional<ShadowLook> Shadow;
    std::optional<GlowLook> Glow;
    std::vector<GlyphLook> Layers;
    bool Flip = false;  // the whole picture mirrored, so a figure can face the other way

    /// Every glyph the sprite draws, with where it is named ("glyph", "badge", "layer 2").
    std::vector<std::pair<std::string, const GlyphLook*>> GlyphUses() const;

    bool Sliced() const { return Slice[0] > 0 || Slice[1] > 0 || Slice[2] > 0 || Slice[3] > 0; }
};

struct AtlasDefinition {
    std::string Name;
    std::vector<SpriteDefinition> Sprites;  // in the file's order

    /// Every glyph name a sprite uses, each once.
    std::vector<std::string> GlyphNames() const;
};

/// The start of every message about a sprite: `Name.spriteatlas: sprite "Sprite": `.
std::string SpriteProblemPrefix(std::string_view atlasName, std::string_view spriteName);

/// Reads an atlas file. Each problem (a malformed file, an unknown field, a bad colour, a style that
/// does not exist) is appended to `errors` naming the file and the sprite; a sprite with an error
/// is left out, the others are kept.
AtlasDefinition ParseAtlasDefinition(std::string_view atlasName, std::string_view text,
                                     std::vector<std::string>& errors);

}  // namespace eng
