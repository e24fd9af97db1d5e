#include "engine/render/SpriteComposer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

eng::GlyphLook Layer(const char* name, const char* color) {
    eng::GlyphLook layer;
    layer.Name = name;
    layer.Fill.Colors = {eng::PaintColor{color, 1, false}};
    return layer;
}

/// Where `part` first appears in `text`, failing the test when it does not.
size_t At(const std::string& text, const std::string& part) {
    const size_t at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    return at;
}

TEST(SpriteComposerTest, AFigureDrawsItsShadowThenItsGlowThenItsLayersInOrderAllMirroredWhenFlipped) {
    eng::SpriteDefinition figure;
    figure.Shadow = eng::ShadowLook{eng::PaintColor{"#000000", 0.6f, false}};
    figure.Glow = eng::GlowLook{{eng::PaintColor{"#ffd080", 0.5f, false}, eng::PaintColor{"#ffd080", 0, false}}};
    figure.Layers = {Layer("back", "#111111"), Layer("body", "#222222"), Layer("crown", "#333333")};
    figure.Layers[2].Opacity = 0.5f;
    figure.Flip = true;
    const std::string back = "M1 1H9Z", body = "M2 2H8Z", crown = "M3 3H7Z";
    eng::ComposedGlyphs glyphs;
    glyphs.Layers = {&back, &body, &crown};
    const std::string svg = eng::ComposeSpriteSvg(figure, glyphs, 320, 320);

    const size_t drawing = At(svg, "</defs>");
    EXPECT_TRUE(svg.substr(drawing).starts_with("</defs><g transform=\"translate(320 0) scale(-1 1)\">"))
        << svg.substr(drawing, 80);
    // The shadow is a squashed disc low in the picture, the glow a round one.
    const size_t shadow = At(svg, "scale(1 0.1714)\"><circle");
    const size_t glow = At(svg, "<circle cx=\"160.00\"");
    const size_t first = At(svg, "d=\"" + back + "\""), second = At(svg, "d=\"" + body + "\"");
    const size_t third = At(svg, "d=\"" + crown + "\"");
    EXPECT_LT(drawing, shadow);
    EXPECT_LT(shadow, glow);
    EXPECT_LT(glow, first);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_LT(At(svg, "<g opacity=\"0.500\">"), third);
    EXPECT_GT(At(svg, "<g opacity=\"0.500\">"), second);
    // Both discs fade through gradients in user space, the only kind the rasteriser draws.
    EXPECT_THAT(svg, testing::Not(testing::HasSubstr("objectBoundingBox")));
    EXPECT_THAT(svg, testing::Not(testing::HasSubstr("filter")));
}

}  // namespace
