/*
 * Parses small atlases written in the tests and looks at single pixels of what they draw, then
 * does the same for one frame from the asset folder. Text goes through Parse with the fixture's
 * own glyph set, and sprites come out through Rasterize, which keeps pictures, or Render. Faults
 * do not throw: they are collected as messages, and tests take them with TakeErrors to check the
 * wording or that there were none.
 */
#include "engine/assets/AssetPaths.h"
#include "engine/assets/GlyphSet.h"
#include "engine/assets/SpriteAtlas.h"
#include "support/HeadlessEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using testing::HasSubstr;

/// A square glyph with a square hole, in the glyph set's 512 box.
constexpr const char* SquareGlyph = "M0 0H512V512H0ZM160 160V352H352V160Z";

class SpriteAtlasTest : public testing_support::HeadlessEngineTest {
protected:
    // Gives every test the glyph "square" before its body runs. The inner square of its path is
    // drawn in the opposite direction to the outer one, so it is a hole under either the nonzero
    // or the even-odd fill rule.
    SpriteAtlasTest() { glyphs.Add("square", SquareGlyph); }

    // The name "Test" is what appears in the expected messages as Test.spriteatlas.
    std::unique_ptr<eng::SpriteAtlas> Parse(const std::string& text) { return eng::SpriteAtlas::Parse("Test", text, glyphs); }

    eng::GlyphSet glyphs;
};

// Computes the variance as the mean of the squares minus the square of the mean. A flat channel
// gives 0; one that is half 0 and half 255 gives 32512.5 - 16256.25 = 16256.25. The picture must
// hold at least one pixel, as the sums are divided by the pixel count.
double ChannelVariance(const eng::Pixmap& picture, int channel) {
    double sum = 0, squares = 0;
    const double count = double(picture.Width) * picture.Height;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            const double value = picture.Row(y)[x * 4 + channel];
            sum += value;
            squares += value * value;
        }
    const double mean = sum / count;
    return squares / count - mean * mean;
}

// Points at the red byte of the pixel, followed by green, blue and alpha. The position must lie
// inside the picture, and the pointer is good only as long as the picture is.
const uint8_t* Pixel(const eng::Pixmap& picture, int x, int y) { return picture.Row(y) + x * 4; }

TEST_F(SpriteAtlasTest, FaultySpritesAreReportedByNameAndLeftOutWhileTheRestLoads) {
    struct Case {
        const char* Sprite;
        const char* Expected;
    };
    // Each expected text may be a whole message or just the telling part of one, as it is matched
    // as a substring.
    const Case cases[] = {
        {R"("bad": {"glyph": {"name": "no-such-glyph", "fill": "#ffffff"}})",
         "Test.spriteatlas: sprite \"bad\": glyph: the glyph \"no-such-glyph\" is not among the baked glyphs"},
        {R"("bad": {"svg": "Assets/Art/NoSuchPicture.svg"})",
         "Test.spriteatlas: sprite \"bad\": the SVG Assets/Art/NoSuchPicture.svg is missing"},
        {R"("bad": {"style": "nowhere", "glyph": {"name": "square", "fill": "#ffffff"}})",
         "Test.spriteatlas: sprite \"bad\": style \"nowhere\" does not exist"},
        {R"("bad": {"plate": {"shape": "roundRect", "fill": "red"}})",
         "Test.spriteatlas: sprite \"bad\": plate.fill should be a colour"},
        {R"("bad": {"plate": {"shape": "blob", "fill": "#ff0000"}})", "plate shape \"blob\" is not one of"},
        {R"("bad": {"plate": {"shape": 7, "fill": "#ff0000"}})", "plate shape \"\" is not one of"},
        {R"("bad": {"glyph": {"name": "square", "fill": "#ffffff", "colour": "#000000"}})",
         "Test.spriteatlas: sprite \"bad\": glyph: unknown field \"colour\""},
        {R"("bad": {"plate": {"shape": "circle", "fill": "#ffffff", "borderWidth": 0.9}})",
         "plate.borderWidth is a fraction of the shorter side"},
        // Figures built of layers.
        {R"("bad": {"layers": [{"name": "square", "fill": "#ffffff"}, {"name": "square", "fil": "#ffffff"}]})",
         "Test.spriteatlas: sprite \"bad\": layer 2: unknown field \"fil\""},
        {R"("bad": {"layers": [{"name": "square", "fill": "#ffffff"}, {"name": "dragon", "fill": "#ffffff"}]})",
         "Test.spriteatlas: sprite \"bad\": layer 2: the glyph \"dragon\" is not among the baked glyphs"},
        {R"("bad": {"layers": [{"name": "square", "fill": "#ffffff", "disc": "#000000"}]})",
         "layer 1: unknown field \"disc\""},
        {R"("bad": {"layers": [{"name": 3, "fill": "#ffffff", "opacity": 2, "flip": "yes"}]})", "layer 1 has no name"},
        {R"("bad": {"layers": [{"name": "square", "fill": "#ffffff", "opacity": 2}]})", "layer 1.opacity should be 0 to 1"},
        {R"("bad": {"layers": "square"})", "layers should be a list of glyph layers"},
        {R"("bad": {"layers": ["square"]})", "layer 1 should be an object"},
        {R"("bad": {"shadow": {"size": [0, 0.1]}, "layers": [{"name": "square", "fill": "#ffffff"}]})",
         "shadow.size is [width, height]"},
        {R"("bad": {"glow": {"radius": 0.3}, "layers": [{"name": "square", "fill": "#ffffff"}]})", "glow has no colors"},
        {R"("bad": {"flip": 1, "layers": [{"name": "square", "fill": "#ffffff"}]})", "flip should be true or false"},
        {R"("bad": {"shadow": {"color": "#000000"}})", "has neither an svg, a plate, a glyph nor layers"},
        {R"("bad": {"svg": "Assets/Art/Common/panel_stone.svg", "layers": []})", "an SVG sprite takes no layers"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Sprite);
        // The faulty sprite is spliced in after a good one, so each case also shows that one bad
        // entry does not cost the atlas its other sprites. Every case must define a sprite named
        // "bad".
        auto atlas = Parse(std::string(R"({"sprites": {"good": {"glyph": {"name": "square", "fill": "#ffffff"}}, )") +
                           test.Sprite + "}}");
        ASSERT_NE(atlas, nullptr);
        EXPECT_NE(atlas->Find("good"), nullptr);
        EXPECT_EQ(atlas->Find("bad"), nullptr);
        // Contains lets a case raise further messages beside the expected one.
        EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr(test.Expected)));
    }
}

TEST_F(SpriteAtlasTest, AnUnreadableOrMissingAtlasLoadsAsNothing) {
    EXPECT_EQ(Parse("{ not json"), nullptr);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("Test.spriteatlas: the file is not a JSON object")));
    EXPECT_EQ(eng::SpriteAtlas::Load(eng::SpriteAtlas::AddressOf("NoSuchAtlas")), nullptr);
    // ElementsAre allows exactly one message, so the error of the first half must have been taken
    // before this load.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("Assets/SpriteAtlas/NoSuchAtlas.spriteatlas is missing")));
}

TEST_F(SpriteAtlasTest, AnUnknownSpriteDrawsNothingAndSaysSoOncePerSize) {
    auto atlas = Parse(R"({"sprites": {"good": {"glyph": {"name": "square", "fill": "#ffffff"}}}})");
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(atlas->Rasterize("missing", 64, 64).Empty());
    // Asking again at the same size must stay silent, as the check below accepts a single message
    // for both calls.
    EXPECT_TRUE(atlas->Rasterize("missing", 64, 64).Empty());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("atlas Test has no sprite missing"));
}

TEST_F(SpriteAtlasTest, TheSameSpriteDrawsTheSamePixelsAndIsKeptPerSize) {
    const std::string text = R"({"sprites": {"block": {
        "plate": {"shape": "hexagon", "fill": ["#ff8a78", "#d22f3c"], "border": "#6e1019", "gloss": 0.5,
                  "lip": "#6e1019"},
        "glyph": {"name": "square", "fill": ["#ffffff", "#ffd0c0"], "outline": "#000000"}}}})";
    auto first = Parse(text);
    auto second = Parse(text);
    const eng::Pixmap& drawn = first->Rasterize("block", 96, 96);
    ASSERT_FALSE(drawn.Empty());
    // Comparing addresses shows that the second request got the kept picture and not an equal
    // redraw.
    EXPECT_EQ(&first->Rasterize("block", 96, 96), &drawn);
    // The second atlas has drawn nothing yet, so equal bytes mean the drawing itself is
    // repeatable.
    EXPECT_EQ(second->Rasterize("block", 96, 96).Rgba, drawn.Rgba);
    EXPECT_EQ(first->Rasterize("block", 48, 48).Width, 48);
    // One picture for 96 by 96 and one for 48 by 48; the repeated request added none.
    EXPECT_EQ(first->CachedCount(), 2u);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(SpriteAtlasTest, AGradientPlateShadesFromItsTopColourToItsBottomColour) {
    auto atlas = Parse(R"({"sprites": {"bar": {"plate": {"shape": "roundRect", "radius": 0,
                       "fill": ["#ff0000", "#0000ff"]}}}})");
    const eng::Pixmap& bar = atlas->Rasterize("bar", 40, 100);
    ASSERT_FALSE(bar.Empty());
    // An even ramp from 255 to 0 has a variance of about 255 * 255 / 12, or 5419, well above the
    // limit.
    EXPECT_GT(ChannelVariance(bar, 0), 1000.0);  // a flat fill has none
    // Row 2 of 100 is about 2.5 percent of the way down, where an even ramp has red near 249 and
    // blue near 6. Row 97 mirrors this with the colours exchanged.
    EXPECT_GT(Pixel(bar, 20, 2)[0], 230);
    EXPECT_LT(Pixel(bar, 20, 2)[2], 25);
    EXPECT_GT(Pixel(bar, 20, 97)[2], 230);
    EXPECT_LT(Pixel(bar, 20, 97)[0], 25);
}

TEST_F(SpriteAtlasTest, AnOutlinedGlyphIsPaddedInsideItsBoxAndItsHoleShowsThrough) {
    auto atlas = Parse(R"({"sprites": {"icon": {"glyph": {"name": "square", "fill": "#ffffff",
                       "outline": "#000000", "outlineWidth": 0.06, "padding": 0}}}})");
    const eng::Pixmap& icon = atlas->Rasterize("icon", 100, 100);
    ASSERT_FALSE(icon.Empty());
    // The glyph touches its own box; the outline around it must still fit in the sprite.
    int edgeAlpha = 0;
    // One loop covers all four borders and keeps the strongest alpha found on them.
    for (int i = 0; i < 100; ++i)
        edgeAlpha = std::max({edgeAlpha, int(Pixel(icon, i, 0)[3]), int(Pixel(icon, 0, i)[3]),
                              int(Pixel(icon, i, 99)[3]), int(Pixel(icon, 99, i)[3])});
    EXPECT_LT(edgeAlpha, 40);
    EXPECT_EQ(Pixel(icon, 3, 50)[3], 255);  // the outline, just inside the edge
    EXPECT_LT(Pixel(icon, 3, 50)[0], 30);
    EXPECT_GT(Pixel(icon, 25, 50)[0], 225);  // the fill
    // The hole runs from 160 to 352 of the glyph's 512 units, about 31 to 69 percent across, so
    // the middle of the sprite stays clear even though the outline also takes some of the hole.
    EXPECT_EQ(Pixel(icon, 50, 50)[3], 0);    // the hole
}

TEST_F(SpriteAtlasTest, AFigureIsLitFromTheUpperRightStandsOnASoftShadowAndFlipMirrorsIt) {
    // Must come before the Parse below, because a sprite naming an unknown glyph is left out of
    // the atlas.
    glyphs.Add("solid", "M0 0H512V512H0Z");
    // Both sprites are built from this same text, so the differences checked on the figure come
    // from the flip. White rim on black fill makes the red channel enough to tell them apart.
    const std::string layer = R"({"name": "solid", "fill": "#000000", "rim": "#ffffff", "rimWidth": 0.05, "scale": 0.6,
                                  "offset": [0, -0.1]})";
    auto atlas = Parse(R"({"sprites": {
        "lit": {"shadow": {"color": "#000000", "size": [0.8, 0.1], "offset": [0, 0.42]}, "layers": [)" + layer + R"(]},
        "mirrored": {"flip": true, "layers": [)" + layer + "]}}}");
    const eng::Pixmap& lit = atlas->Rasterize("lit", 100, 100);
    const eng::Pixmap& mirrored = atlas->Rasterize("mirrored", 100, 100);
    ASSERT_FALSE(lit.Empty());
    ASSERT_FALSE(mirrored.Empty());
    EXPECT_TRUE(TakeErrors().empty());
    // The square spans about 21..79 across and 11..69 down; its body is moved 5 pixels away from
    // the light, which leaves the rim along its top and right edges.
    EXPECT_GT(Pixel(lit, 77, 40)[0], 200);
    EXPECT_GT(Pixel(lit, 50, 13)[0], 200);
    EXPECT_LT(Pixel(lit, 23, 40)[0], 40);
    EXPECT_LT(Pixel(lit, 50, 67)[0], 40);
    EXPECT_LT(Pixel(mirrored, 77, 40)[0], 40);
    // Mirroring sends column x to 99 - x, so the lit edge at 77 moves to 22, and the dark side now
    // lies at 77.
    EXPECT_GT(Pixel(mirrored, 22, 40)[0], 200);
    // The shadow is darkest under the middle and fades out before its ends.
    EXPECT_GT(Pixel(lit, 50, 92)[3], 150);
    // An offset of 0.42 from the middle puts the shadow's centre at row 92, and a width of 0.8
    // spans columns 10 to 90. Column 12 is therefore just inside the left end, where less than a
    // quarter of the middle's alpha may remain.
    EXPECT_LT(Pixel(lit, 12, 92)[3], Pixel(lit, 50, 92)[3] / 4);
}

TEST_F(SpriteAtlasTest, ASlicedFrameKeepsItsCornersWhenStretched) {
    auto atlas = eng::SpriteAtlas::Load(eng::SpriteAtlas::AddressOf("Common"));
    ASSERT_NE(atlas, nullptr);
    const eng::Pixmap square = atlas->Render("panel_stone", 200, 200);
    const eng::Pixmap wide = atlas->Render("panel_stone", 520, 200);
    ASSERT_EQ(wide.Width, 520);
    // Compares the top left corner from the same origin, and the bottom right one counted back
    // from the far edges: x = 0 there is column 199 of the square and 519 of the wide picture.
    // Scaling the whole frame would move the corner pixels and fail.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // Fatal, so a broken corner stops at its first wrong pixel and does not report up to
            // 1600 of them.
            ASSERT_EQ(0, std::memcmp(Pixel(square, x, y), Pixel(wide, x, y), 4)) << x << "," << y;
            ASSERT_EQ(0, std::memcmp(Pixel(square, 199 - x, 199 - y), Pixel(wide, 519 - x, 199 - y), 4))
                << x << "," << y;
        }
    EXPECT_GT(ChannelVariance(square, 2), 100.0);  // its stone is a gradient, not a flat fill
}

}  // namespace
