#include "engine/render/SpriteComposer.h"

#include "engine/assets/GlyphSet.h"
#include "engine/render/PlateShapes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

/// How far a pressed button's face sinks into its lip, and how much darker it gets.
constexpr float PressedSink = 0.75f;
constexpr float PressedShade = 0.78f;
constexpr float PressedGloss = 0.35f;
constexpr float PressedShadow = 0.45f;
constexpr float PressedShadowDepth = 0.4f;
/// The highlight covers this much of the face, from the top, inside the border.
constexpr float GlossHeight = 0.46f;
constexpr float GlossMargin = 0.05f;
/// On polygons the highlight is the shape shrunk by this much on each side, fading by this height.
constexpr float SheenInset = 0.07f;
constexpr float SheenFade = 0.55f;
/// Pixels kept clear between an outline and the edge, so smoothing does not cut it off.
constexpr float EdgeAir = 1;
/// A badge sits this far in from the corner, as a fraction of the shorter side.
constexpr float BadgeMargin = 0.02f;
/// A ground shadow is darkest in its middle and keeps this share of it halfway out.
constexpr float ShadowMidStop = 0.55f;
constexpr float ShadowMidShare = 0.7f;

PaintColor Shaded(PaintColor color, float factor) {
    unsigned r = 0, g = 0, b = 0;
    std::sscanf(color.Hex.c_str(), "#%02x%02x%02x", &r, &g, &b);
    auto scale = [&](unsigned channel) { return std::clamp(unsigned(std::lround(float(channel) * factor)), 0u, 255u); };
    color.Hex = fmt::format("#{:02x}{:02x}{:02x}", scale(r), scale(g), scale(b));
    return color;
}

Paint Shaded(Paint paint, float factor) {
    for (auto& color : paint.Colors) color = Shaded(color, factor);
    return paint;
}

/// Writes gradients into <defs> and hands out their references.
class Document {
public:
    Document(int width, int height) : mWidth(width), mHeight(height) {}

    /// A fill attribute for `paint` spread over `box` (in the coordinates of where it is used).
    std::string Fill(const Paint& paint, const Box& box, std::string_view attribute = "fill") {
        if (paint.Colors.size() == 1) {
            const auto& color = paint.Colors.front();
            return fmt::format("{0}=\"{1}\" {0}-opacity=\"{2:.3f}\"", attribute, color.Hex, color.Opacity);
        }
        const std::string id = fmt::format("g{}", mNextId++);
        std::string stops;
        for (size_t i = 0; i < paint.Colors.size(); ++i) {
            const float offset = float(i) / float(paint.Colors.size() - 1);
            stops += fmt::format("<stop offset=\"{:.3f}\" stop-color=\"{}\" stop-opacity=\"{:.3f}\"/>", offset,
                                 paint.Colors[i].Hex, paint.Colors[i].Opacity);
        }
        // Only gradients in user space come out as gradients; bounding-box units draw flat.
        if (paint.Direction == PaintDirection::Radial) {
            mDefs += fmt::format(
                "<radialGradient id=\"{}\" gradientUnits=\"userSpaceOnUse\" cx=\"{:.2f}\" cy=\"{:.2f}\" r=\"{:.2f}\">{}"
                "</radialGradient>",
                id, box.X + box.W / 2, box.Y + box.H * 0.4f, std::max(box.W, box.H) * 0.62f, stops);
        } else {
            float x2 = box.X, y2 = box.Y + box.H;
            if (paint.Direction == PaintDirection::Horizontal) x2 = box.X + box.W, y2 = box.Y;
            if (paint.Direction == PaintDirection::Diagonal) x2 = box.X + box.W;
            mDefs += fmt::format(
                "<linearGradient id=\"{}\" gradientUnits=\"userSpaceOnUse\" x1=\"{:.2f}\" y1=\"{:.2f}\" x2=\"{:.2f}\" "
                "y2=\"{:.2f}\">{}</linearGradient>",
                id, box.X, box.Y, x2, y2, stops);
        }
        return fmt::format("{}=\"url(#{})\"", attribute, id);
    }

    /// A radial gradient centred at (cx, cy) in the coordinates where it is used.
    std::string RadialFill(const std::vector<std::pair<float, PaintColor>>& stops, float cx, float cy, float r) {
        const std::string id = fmt::format("g{}", mNextId++);
        std::string written;
        for (const auto& [offset, color] : stops)
            written += fmt::format("<stop offset=\"{:.3f}\" stop-color=\"{}\" stop-opacity=\"{:.3f}\"/>", offset,
                                   color.Hex, color.Opacity);
        mDefs += fmt::format(
            "<radialGradient id=\"{}\" gradientUnits=\"userSpaceOnUse\" cx=\"{:.2f}\" cy=\"{:.2f}\" r=\"{:.2f}\">{}"
            "</radialGradient>",
            id, cx, cy, r, written);
        return fmt::format("fill=\"url(#{})\"", id);
    }

    void Add(std::string element) { mBody += element; }

    /// Puts everything drawn so far inside a group with this transform.
    void Wrap(std::string_view transform) { mBody = fmt::format("<g transform=\"{}\">{}</g>", transform, mBody); }

    std::string Text() const {
        return fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\">"
                           "<defs>{2}</defs>{3}</svg>",
                           mWidth, mHeight, mDefs, mBody);
    }

private:
    int mWidth, mHeight;
    int mNextId = 0;
    std::string mDefs, mBody;
};

std::string Stroke(const PaintColor& color, float width) {
    return fmt::format("stroke=\"{}\" stroke-opacity=\"{:.3f}\" stroke-width=\"{:.2f}\" stroke-linejoin=\"round\"",
                       color.Hex, color.Opacity, width);
}

/// The plate; returns the box its glyph goes in.
Box DrawPlate(Document& document, const PlateLook& plate, bool pressed, const Box& whole, float side) {
    const float lip = plate.Lip.None ? 0.0f : plate.LipDepth * side;
    const float sink = pressed ? lip * PressedSink : 0.0f;
    const Box face{whole.X, whole.Y + sink, whole.W, whole.H - lip};
    const float radius = plate.Radius * side;
    if (plate.Shape.empty()) return face;

    if (lip > 0) {
        const Box under{whole.X, whole.Y + lip, whole.W, whole.H - lip};
        document.Add(fmt::format("<path d=\"{}\" fill=\"{}\" fill-opacity=\"{:.3f}\"/>",
                                 ShapePath(plate.Shape, under, radius), plate.Lip.Hex, plate.Lip.Opacity));
    }

    const float border = plate.Border.None ? 0.0f : plate.BorderWidth * side;
    // A stroke is centred on the outline; inset by half of it so the whole border stays in the box.
    const Box outline = face.Inset(border / 2);
    const Paint fill = pressed ? Shaded(plate.Fill, PressedShade) : plate.Fill;
    std::string stroke = border > 0 ? Stroke(plate.Border, border) : std::string();
    document.Add(fmt::format("<path d=\"{}\" {} {}/>", ShapePath(plate.Shape, outline, radius),
                             document.Fill(fill, face), stroke));

    const Box inside = face.Inset(border);
    if (pressed) {
        // Pushed in: a shadow falls from the top edge into the face.
        Paint shadow;
        shadow.Colors = {PaintColor{"#000000", PressedShadow, false}, PaintColor{"#000000", 0, false}};
        Box fade = inside;
        fade.H = inside.H * PressedShadowDepth;
        document.Add(fmt::format("<path d=\"{}\" {}/>", ShapePath(plate.Shape, inside, std::max(0.0f, radius - border)),
                                 document.Fill(shadow, fade)));
    }
    if (!plate.Rim.None && plate.RimWidth > 0) {
        const float rim = plate.RimWidth * side;
        const Box rimBox = inside.Inset(rim * 1.5f);
        document.Add(fmt::format("<path d=\"{}\" fill=\"none\" {}/>",
                                 ShapePath(plate.Shape, rimBox, std::max(0.0f, radius - border - rim)),
                                 Stroke(plate.Rim, rim)));
    }
    const float gloss = pressed ? plate.Gloss * PressedGloss : plate.Gloss;
    if (gloss > 0) {
        Paint highlight;
        highlight.Colors = {PaintColor{"#ffffff", std::min(gloss, 1.0f), false}, PaintColor{"#ffffff", 0, false}};
        const float margin = GlossMargin * side;
        if (GlossFollowsShape(plate.Shape)) {
            // Measured on the body, not the box: a capsule fills only a band across its box, and
            // a highlight over the box's upper part would stand out above it.
            const ShapeBody body = BodyOf(plate.Shape, inside);
            Box shine = body.Body.Inset(margin, margin * 0.6f, margin, 0);
            shine.H = body.Body.H * GlossHeight;
            document.Add(fmt::format("<path d=\"{}\" {}/>",
                                     ShapePath(body.Shape, shine, std::max(0.0f, radius - border - margin)),
                                     document.Fill(highlight, shine)));
        } else {
            // A squashed polygon would poke out of its corners; a smaller copy of the whole shape
            // stays inside, and its gradient fades out before the middle.
            const Box shine = inside.Inset(inside.W * SheenInset, inside.H * SheenInset, inside.W * SheenInset, inside.H * SheenInset);
            Box fade = shine;
            fade.H = shine.H * SheenFade;
            document.Add(fmt::format("<path d=\"{}\" {}/>", ShapePath(plate.Shape, shine, radius * 0.8f),
                                     document.Fill(highlight, fade)));
        }
    }
    return ShapeContent(plate.Shape, inside);
}

/// The glyph fitted in `box`: outline first, stroked twice as wide as asked since the fill over it
/// covers the inner half; holes in the glyph keep the plate showing through. A lit rim is the
/// glyph in the rim colour with the body drawn over it moved away from the light, so the rim
/// shows along the edges that face the upper right.
void DrawGlyph(Document& document, const GlyphLook& look, const std::string& path, Box box, float side) {
    const float outline = look.Outline.None ? 0.0f : look.OutlineWidth * side;
    if (!look.Disc.None) {
        const float cx = box.X + box.W / 2, cy = box.Y + box.H / 2, r = std::min(box.W, box.H) / 2;
        const float ring = std::max(outline, side * 0.01f);
        document.Add(fmt::format("<circle cx=\"{:.2f}\" cy=\"{:.2f}\" r=\"{:.2f}\" fill=\"{}\" fill-opacity=\"{:.3f}\"{}/>",
                                 cx, cy, r - ring / 2, look.Disc.Hex, look.Disc.Opacity,
                                 look.Outline.None ? std::string() : " " + Stroke(look.Outline, ring)));
        box = box.Inset(std::min(box.W, box.H) * 0.16f);
    }
    // Glyphs touch the edges of their square, so the outline needs room of its own.
    box = box.Inset(look.Padding * side + outline + EdgeAir);
    const float fitted = std::max(0.0f, std::min(box.W, box.H)) * look.Scale;
    if (fitted <= 0) return;
    const float scale = fitted / GlyphSet::Box;
    const float cx = box.X + box.W / 2 + look.OffsetX * side;
    const float cy = box.Y + box.H / 2 + look.OffsetY * side;
    auto placed = [&](float dx, float dy) {
        std::string transform = fmt::format("translate({:.3f} {:.3f})", cx + dx, cy + dy);
        if (look.Rotation != 0) transform += fmt::format(" rotate({:.2f})", look.Rotation);
        transform += fmt::format(" scale({:.5f} {:.5f}) translate({:.1f} {:.1f})", look.FlipX ? -scale : scale, scale,
                                 -GlyphSet::Box / 2, -GlyphSet::Box / 2);
        return transform;
    };
    const Box glyphBox{0, 0, GlyphSet::Box, GlyphSet::Box};
    // A faded layer fades each of its shapes; the rasteriser has no group compositing.
    const bool faded = look.Opacity < 1;
    std::string group = faded ? fmt::format("<g opacity=\"{:.3f}\">", look.Opacity) : std::string();
    group += fmt::format("<g transform=\"{}\">", placed(0, 0));
    if (outline > 0) {
        // Stroke widths are in the group's units, which the scale shrinks.
        group += fmt::format("<path d=\"{}\" fill=\"none\" {}/>", path, Stroke(look.Outline, 2 * outline / scale));
    }
    const float rim = look.Rim.None ? 0.0f : look.RimWidth * side;
    if (rim > 0) {
        group += fmt::format("<path d=\"{}\" fill=\"{}\" fill-opacity=\"{:.3f}\"/></g><g transform=\"{}\">", path,
                             look.Rim.Hex, look.Rim.Opacity, placed(-rim, rim));
    }
    group += fmt::format("<path d=\"{}\" {}/></g>{}", path, document.Fill(look.Fill, glyphBox), faded ? "</g>" : "");
    document.Add(std::move(group));
}

/// A soft ellipse: the colour in the middle fading to nothing at its edge.
void DrawShadow(Document& document, const ShadowLook& shadow, const Box& whole, float side) {
    const float rx = shadow.Width * side / 2, ry = shadow.Height * side / 2;
    const float cx = whole.X + whole.W / 2 + shadow.OffsetX * side;
    const float cy = whole.Y + whole.H / 2 + shadow.OffsetY * side;
    PaintColor middle = shadow.Color, edge = shadow.Color;
    middle.Opacity *= ShadowMidShare;
    edge.Opacity = 0;
    // The circle and its gradient are squashed together, which keeps the fade even all round.
    const std::string fill = document.RadialFill({{0.0f, shadow.Color}, {ShadowMidStop, middle}, {1.0f, edge}}, 0, 0, rx);
    document.Add(fmt::format("<g transform=\"translate({:.2f} {:.2f}) scale(1 {:.4f})\"><circle cx=\"0\" cy=\"0\" "
                             "r=\"{:.2f}\" {}/></g>",
                             cx, cy, rx > 0 ? ry / rx : 1.0f, rx, fill));
}

void DrawGlow(Document& document, const GlowLook& glow, const Box& whole, float side) {
    const float r = glow.Radius * side;
    const float cx = whole.X + whole.W / 2 + glow.OffsetX * side;
    const float cy = whole.Y + whole.H / 2 + glow.OffsetY * side;
    std::vector<std::pair<float, PaintColor>> stops;
    for (size_t i = 0; i < glow.Colors.size(); ++i)
        stops.emplace_back(float(i) / float(std::max<size_t>(1, glow.Colors.size() - 1)), glow.Colors[i]);
    document.Add(fmt::format("<circle cx=\"{:.2f}\" cy=\"{:.2f}\" r=\"{:.2f}\" {}/>", cx, cy, r,
                             document.RadialFill(stops, cx, cy, r)));
}

}  // namespace

std::string ComposeSpriteSvg(const SpriteDefinition& sprite, const ComposedGlyphs& glyphs, int width, int height) {
    Document document(width, height);
    const float side = float(std::min(width, height));
    const Box whole{0, 0, float(width), float(height)};
    const Box content = DrawPlate(document, sprite.Plate, sprite.Pressed, whole, side);
    if (sprite.Shadow) DrawShadow(document, *sprite.Shadow, whole, side);
    if (sprite.Glow) DrawGlow(document, *sprite.Glow, whole, side);
    if (sprite.Glyph && glyphs.Glyph) DrawGlyph(document, *sprite.Glyph, *glyphs.Glyph, content, side);
    for (size_t i = 0; i < sprite.Layers.size() && i < glyphs.Layers.size(); ++i)
        if (glyphs.Layers[i]) DrawGlyph(document, sprite.Layers[i], *glyphs.Layers[i], content, side);
    if (sprite.Badge && glyphs.Badge) {
        const float badgeSide = sprite.Badge->Scale * side;
        const float margin = BadgeMargin * side;
        GlyphLook look = *sprite.Badge;
        look.Scale = 1;
        const Box corner{whole.X + whole.W - badgeSide - margin + look.OffsetX * side,
                         whole.Y + whole.H - badgeSide - margin + look.OffsetY * side, badgeSide, badgeSide};
        look.OffsetX = look.OffsetY = 0;
        DrawGlyph(document, look, *glyphs.Badge, corner, side);
    }
    if (sprite.Flip) document.Wrap(fmt::format("translate({} 0) scale(-1 1)", width));
    return document.Text();
}

}  // namespace eng
