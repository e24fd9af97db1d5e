// Checks on the atlases the game ships: that every sprite draws, that glyph icons stay inside
// their boxes, that every button has a pressed look that differs, and that the blocks on the board
// are told apart, and that the battle backdrops cover the screen and keep the board's part dark.

#include "engine/assets/AssetPaths.h"
#include "engine/assets/GlyphSet.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Storage.h"
#include "engine/widgets/UICanvas.h"
#include "support/HeadlessEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace {

// Renders the atlases from the asset folder and measures the pixels, so a change to the art can
// fail a test with no change to the code. The thresholds are loose on purpose where antialiasing
// or small design changes should pass.
class AtlasContentTest : public testing_support::HeadlessEngineTest {
protected:
    // Reports a failed load by name but still returns the null pointer, because a fatal assertion
    // cannot be used in a function that returns a value. Callers must test the result before using
    // it: the loop over many atlases skips to the next one, and the other tests stop.
    std::unique_ptr<eng::SpriteAtlas> Load(const char* name) {
        auto atlas = eng::SpriteAtlas::Load(eng::SpriteAtlas::AddressOf(name));
        EXPECT_NE(atlas, nullptr) << name;
        return atlas;
    }
};

// Counts the pixels whose red, green and blue differences add up to more than 48. A shift of 16 in
// each channel adds up to exactly 48 and is not counted, while 17 in each gives 51 and is. Alpha
// is ignored. Both pictures must have the same size, as the loop runs over the first and indexes
// the second alike.
int Differing(const eng::Pixmap& a, const eng::Pixmap& b) {
    int count = 0;
    for (size_t i = 0; i < a.Rgba.size(); i += 4)
        if (std::abs(int(a.Rgba[i]) - int(b.Rgba[i])) + std::abs(int(a.Rgba[i + 1]) - int(b.Rgba[i + 1])) +
                std::abs(int(a.Rgba[i + 2]) - int(b.Rgba[i + 2])) >
            48)
            ++count;
    return count;
}

TEST_F(AtlasContentTest, EverySpriteDrawsAndOutlinedGlyphsStayInsideTheirBoxes) {
    for (const char* name : {"BlockIcon", "Common", "Intent", "BuffIcon", "CardIcon", "Charactor"}) {
        auto atlas = Load(name);
        if (!atlas) continue;
        for (const auto& sprite : atlas->Sprites()) {
            SCOPED_TRACE(std::string(name) + "/" + sprite.Name);
            const int width = int(std::lround(sprite.Width)), height = int(std::lround(sprite.Height));
            const eng::Pixmap picture = atlas->Render(sprite.Name, width, height);
            // Fatal, because the loops below index rows by this width.
            ASSERT_EQ(picture.Width, width);
            int opaque = 0;
            // Alpha is the fourth byte of each pixel, so the walk starts at 3 and steps by 4.
            for (size_t i = 3; i < picture.Rgba.size(); i += 4) opaque += picture.Rgba[i] > 128;
            // More than a tenth of the box must be mostly opaque; a 100 by 50 sprite needs over
            // 500 such pixels.
            EXPECT_GT(opaque, width * height / 10) << "hardly anything is drawn";
            // Only sprites without a plate are held to clear edges, since a plate may fill its box
            // right up to the border.
            if (sprite.Plate.Shape.empty() && (sprite.Glyph || !sprite.Layers.empty())) {
                int top = 0, bottom = 0, left = 0, right = 0;
                for (int x = 0; x < width; ++x) {
                    top = std::max(top, int(picture.Row(0)[x * 4 + 3]));
                    bottom = std::max(bottom, int(picture.Row(height - 1)[x * 4 + 3]));
                }
                for (int y = 0; y < height; ++y) {
                    left = std::max(left, int(picture.Row(y)[3]));
                    right = std::max(right, int(picture.Row(y)[(width - 1) * 4 + 3]));
                }
                // The strongest alpha on the four border lines decides. Faint antialiasing up to
                // 63 passes, while a shape cut off by the box leaves higher values there.
                EXPECT_LT(std::max({top, bottom, left, right}), 64)
                    << "the glyph, a layer or an outline is cut by the box (alpha at the top " << top << ", bottom "
                    << bottom << ", left " << left << ", right " << right << ")";
            }
        }
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(AtlasContentTest, EveryButtonHasAPressedLookThatShows) {
    auto atlas = Load("Common");
    ASSERT_NE(atlas, nullptr);
    int buttons = 0;
    for (const auto& sprite : atlas->Sprites()) {
        // The rfind call with position 0 is a prefix test. Pressed sprites are skipped because
        // they are themselves the counterparts looked up below; without the skip, the test would
        // ask for a name ending in "_pressed_pressed".
        if (sprite.Name.rfind("btn_", 0) != 0 || sprite.Pressed) continue;
        SCOPED_TRACE(sprite.Name);
        const auto* pressed = atlas->Find(sprite.Name + "_pressed");
        ASSERT_NE(pressed, nullptr);
        EXPECT_TRUE(pressed->Pressed);
        const auto normal = atlas->Render(sprite.Name, 150, 55);
        const auto down = atlas->Render(pressed->Name, 150, 55);
        // At 150 by 55 there are 8250 pixels, and more than 1650 of them must change visibly.
        EXPECT_GT(Differing(normal, down), 150 * 55 / 5);
        ++buttons;
    }
    // Without this count the test would pass on an atlas where the loop matched no button at all.
    EXPECT_GE(buttons, 4);
    for (const char* name : {"btn_color_blue", "btn_color_gold", "btn_color_red", "btn_color_brown", "icon_gold",
                             "icon_gem", "icon_hp", "icon_shield", "icon_energy", "bar_hp", "bar_shield", "bar_exp",
                             "panelHeart", "lock", "dimmer"})
        EXPECT_NE(atlas->Find(name), nullptr) << name;
}

TEST_F(AtlasContentTest, BlocksAndIntentionsCoverEveryKindTheGameNames) {
    auto blocks = Load("BlockIcon");
    auto intents = Load("Intent");
    ASSERT_TRUE(blocks && intents);
    const char* blockTypes[] = {"Attack", "Shield", "Power",  "Energy", "Poison", "Sacrifice", "Cure",
                                "Wound",  "Nothing", "Burn",  "Weak",   "Slime",  "Web",       "Bomb",
                                "Column", "Row",    "Same",   "Point",  "Choose", "HurtBomb"};
    std::set<std::pair<std::string, std::string>> looks;  // shape and top colour
    std::set<std::string> glyphNames, colours;
    for (const char* type : blockTypes) {
        const auto* sprite = blocks->Find(type);
        ASSERT_NE(sprite, nullptr) << type;
        ASSERT_TRUE(sprite->Glyph) << type;
        looks.emplace(sprite->Plate.Shape, sprite->Plate.Fill.Colors.front().Hex);
        glyphNames.insert(sprite->Glyph->Name);
        colours.insert(sprite->Plate.Fill.Colors.front().Hex);
    }
    // A set drops duplicates, so its size equals the number of block types only if no two blocks
    // share a glyph. The colour check on the next line works the same way, on the hex text of the
    // first fill colour of each plate.
    EXPECT_EQ(glyphNames.size(), std::size(blockTypes));
    EXPECT_EQ(colours.size(), std::size(blockTypes));
    std::set<std::string> basicShapes;
    // Find can be dereferenced directly here, as these seven names are among the block types
    // already asserted to exist above.
    for (const char* type : {"Attack", "Shield", "Power", "Energy", "Poison", "Sacrifice", "Cure"})
        basicShapes.insert(blocks->Find(type)->Plate.Shape);
    EXPECT_EQ(basicShapes.size(), 7u) << "the blocks linked every turn differ in shape";

    for (int tier = 1; tier <= 7; ++tier) EXPECT_NE(intents->Find("attack_" + std::to_string(tier)), nullptr) << tier;
    for (const char* group : {"attackShield", "attackBuff", "attackDebuff", "shieldBuff", "shield", "power", "cure",
                              "poison", "sacrifice", "buff", "debuff1"})
        EXPECT_NE(intents->Find(group), nullptr) << group;
}

TEST_F(AtlasContentTest, EveryBlocksShineStaysOnItsPlate) {
    // The raw text is read instead of loading the atlas, so that one value can be changed before
    // both versions are parsed.
    const auto text = eng::ReadTextFile(eng::AssetPaths::Resolve(eng::SpriteAtlas::AddressOf("BlockIcon")));
    ASSERT_TRUE(text);
    // The same atlas with the highlight taken off every plate: what the shine adds must fall on it.
    const std::string shine = "\"gloss\": ";
    const size_t at = text->find(shine);
    ASSERT_NE(at, std::string::npos);
    std::string matteText = *text;
    // Swaps the number after the first gloss key for 0; the value ends at the next comma, newline
    // or brace. For "gloss": 0.5, the key and its space take 9 characters and the comma is 12
    // after the start, so 3 characters are replaced. Only this one occurrence is edited, so it has
    // to be the value the sprites share.
    matteText.replace(at + shine.size(), matteText.find_first_of(",\n}", at) - at - shine.size(), "0");
    auto glossy = eng::SpriteAtlas::Parse("BlockIcon", *text, eng::GlyphSet::Baked());
    auto matte = eng::SpriteAtlas::Parse("BlockIcon", matteText, eng::GlyphSet::Baked());
    ASSERT_TRUE(glossy && matte);
    constexpr int Side = 128;
    for (const auto& sprite : glossy->Sprites()) {
        SCOPED_TRACE(sprite.Name);
        ASSERT_GT(sprite.Plate.Gloss, 0);
        // Confirms that the single edit reached this sprite. A sprite with a gloss value of its
        // own would keep it and stop the test here.
        ASSERT_EQ(matte->Find(sprite.Name)->Plate.Gloss, 0);
        const eng::Pixmap lit = glossy->Render(sprite.Name, Side, Side);
        const eng::Pixmap plain = matte->Render(sprite.Name, Side, Side);
        int outside = 0;
        // Counts pixels that are almost clear without the shine but visible with it. The gap
        // between 16 and 48 leaves room for soft edges: alpha going from 10 to 40 passes, from 10
        // to 60 counts as a fault.
        for (size_t i = 3; i < lit.Rgba.size(); i += 4) outside += plain.Rgba[i] < 16 && lit.Rgba[i] > 48;
        EXPECT_EQ(outside, 0) << "pixels of shine where the plate is not";
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(AtlasContentTest, BackdropsCoverTheScreenLightTheSkyAndKeepTheBoardDark) {
    // Drawn at a quarter of the canvas; rows below are in canvas units.
    constexpr int Scale = 4, Width = 1080 / Scale, Height = 1920 / Scale;
    // Sky rows run from 140 up to but not including 520, and the board's part from 800 to the
    // bottom, which is row 200 of the 480 drawn.
    constexpr int SkyTop = 140, SkyBottom = 520, BoardTop = 800;
    // All four are on the 0 to 255 scale of the pixel bytes.
    constexpr int DarkLimit = 64, MoonLeast = 200, EdgeSlack = 3, PaletteGap = 24;
    auto atlas = Load("Backdrop");
    ASSERT_NE(atlas, nullptr);
    const eng::Color night = eng::UICanvas::Background;
    // The canvas colour is held as floats from 0 to 1, so it is scaled to bytes before being
    // compared with pixels.
    const std::array<int, 3> nightRgb{int(std::lround(night.r * 255)), int(std::lround(night.g * 255)),
                                      int(std::lround(night.b * 255))};
    std::vector<std::array<double, 3>> skies;
    for (const char* name : {"Map1", "Map2", "Map3"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(atlas->Find(name), nullptr);
        const eng::Pixmap picture = atlas->Render(name, Width, Height);
        ASSERT_EQ(picture.Width, Width);
        ASSERT_EQ(picture.Height, Height);
        // Three of these count faulty pixels, while moon keeps the brightest value met in the sky.
        int holes = 0, brightBelow = 0, moon = 0, edgeOff = 0;
        std::array<double, 3> sky{};
        for (int y = 0; y < Height; ++y) {
            const int canvasY = y * Scale;
            for (int x = 0; x < Width; ++x) {
                const uint8_t* px = picture.Row(y) + x * 4;
                holes += px[3] != 255;
                // The largest channel is used, not an average, so a saturated tone counts as
                // bright too: a pixel of 70, 0, 0 breaks the limit of 64.
                const int brightest = std::max({px[0], px[1], px[2]});
                if (canvasY >= BoardTop) brightBelow += brightest >= DarkLimit;
                if (canvasY >= SkyTop && canvasY < SkyBottom) {
                    moon = std::max(moon, brightest);
                    for (int c = 0; c < 3; ++c) sky[c] += px[c];
                }
                // Taller screens show the canvas colour above and below the picture.
                if (y == 0 || y == Height - 1)
                    for (int c = 0; c < 3; ++c) edgeOff += std::abs(px[c] - nightRgb[c]) > EdgeSlack;
            }
        }
        EXPECT_EQ(holes, 0) << "the backdrop leaves the screen uncovered";
        EXPECT_EQ(brightBelow, 0) << "light tones behind the board and the hand";
        EXPECT_GE(moon, MoonLeast) << "the sky holds no light";
        EXPECT_EQ(edgeOff, 0) << "the top and bottom rows do not meet the canvas colour";
        // Turns the sums into averages over the sky: 270 pixels across times 380 / 4 = 95 rows, or
        // 25650 samples. Changing the scale or the sky's limits must keep this equal to the number
        // of pixels summed.
        for (double& c : sky) c /= double(Width) * (SkyBottom - SkyTop) / Scale;
        skies.push_back(sky);
    }
    for (size_t a = 0; a < skies.size(); ++a)
        for (size_t b = a + 1; b < skies.size(); ++b) {
            // Adds up the distances of the average channels. Skies averaging 20, 30, 60 and 30,
            // 30, 70 are only 20 apart and would fail the required 24.
            double gap = 0;
            for (int c = 0; c < 3; ++c) gap += std::abs(skies[a][c] - skies[b][c]);
            EXPECT_GT(gap, PaletteGap) << "maps " << a + 1 << " and " << b + 1 << " share a palette";
        }
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
