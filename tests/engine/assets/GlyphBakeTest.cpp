/*
 * Runs the glyph bake on small atlases written to a temporary folder, then checks the glyphs built
 * into the program against the atlases in the asset folder. BakeGlyphs reads the atlases under a
 * root plus an icon package, and returns a result flag, the names used, the errors and the baked
 * text, which GlyphSet can parse again. In the fixture tests the atlases must be written before
 * the bake is called.
 */
#include "engine/assets/AssetPaths.h"
#include "engine/assets/GlyphBake.h"
#include "engine/assets/GlyphSet.h"
#include "engine/assets/SpriteDefinition.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// A throwaway asset tree with atlases and a small glyph package beside it.
class GlyphBakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, so tests of this fixture do not write into each
        // other's tree.
        root = fs::temp_directory_path() /
               ("glyphbake-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, since a stale atlas would add its glyphs
        // to the bake.
        fs::remove_all(root);
        fs::create_directories(root / "Assets" / "SpriteAtlas");
        Write(root / "icons.json", R"({"prefix": "p", "icons": {
            "sword": {"body": "<path fill=\"currentColor\" d=\"M1 1h2v2z\"/>"},
            "shield": {"body": "<path fill=\"currentColor\" d=\"M5 5h2v2z\"/>"},
            "skull": {"body": "<path fill=\"currentColor\" d=\"M9 9h2v2z\"/>"},
            "lamp": {"body": "<path fill=\"currentColor\" d=\"M7 7h2v2z\"/>"}},
            "aliases": {"old-sword": {"parent": "sword"}}})");
    }
    void TearDown() override { fs::remove_all(root); }

    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a bake can read it.
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    void Atlas(const std::string& name, const std::string& text) {
        Write(root / "Assets" / "SpriteAtlas" / (name + ".spriteatlas"), text);
    }

    fs::path root;
};

// Glyph names come from glyphs, badges and layers here, and a sprite with only a plate adds none.
TEST_F(GlyphBakeTest, KeepsOnlyTheGlyphsTheAtlasesUse) {
    Atlas("A", R"({"styles": {"s": {"badge": "shield"}},
                   "sprites": {"one": {"style": "s", "glyph": {"name": "old-sword", "fill": "#ffffff"},
                                       "badge": {"fill": "#ffffff"}}}})");
    Atlas("B", R"({"sprites": {"two": {"glyph": {"name": "shield", "fill": "#ffffff"}},
                               "three": {"plate": {"shape": "circle", "fill": "#ffffff"}},
                               "four": {"layers": [{"name": "lamp", "fill": "#ffffff"}]}}})");
    const auto bake = eng::BakeGlyphs(root, root / "icons.json");
    ASSERT_TRUE(bake.Ok) << testing::PrintToString(bake.Errors);
    // ElementsAre also checks the order and the count: shield is used in both atlases but listed
    // once.
    EXPECT_THAT(bake.Used, testing::ElementsAre("lamp", "old-sword", "shield"));
    const auto baked = eng::GlyphSet::Parse(bake.Baked, "baked");
    EXPECT_EQ(baked.Count(), 3u);
    ASSERT_NE(baked.Find("old-sword"), nullptr);
    // The alias is baked under its own name with the path of its parent, sword, so a sprite can go
    // on using the old name.
    EXPECT_EQ(*baked.Find("old-sword"), "M1 1h2v2z");
    EXPECT_EQ(baked.Find("skull"), nullptr);
}

TEST_F(GlyphBakeTest, AGlyphTheSetLacksOrAMissingPictureFailsTheBakeNamingIt) {
    Atlas("A", R"({"sprites": {"one": {"glyph": {"name": "dragon", "fill": "#ffffff"}},
                               "two": {"svg": "Assets/Art/gone.svg"},
                               "three": {"layers": [{"name": "sword", "fill": "#ffffff"},
                                                    {"name": "dragon", "fill": "#ffffff"}]}}})");
    const auto bake = eng::BakeGlyphs(root, root / "icons.json");
    EXPECT_FALSE(bake.Ok);
    // Layers are counted from 1, and sword in the first layer is found, so only layer 2 is
    // reported. The missing dragon is reported for each sprite that uses it, and the bake goes on
    // past the first error.
    EXPECT_THAT(bake.Errors, testing::UnorderedElementsAre(
                                 "A.spriteatlas: sprite \"one\": glyph: the glyph \"dragon\" is not in the glyph set",
                                 "A.spriteatlas: sprite \"three\": layer 2: the glyph \"dragon\" is not in the glyph set",
                                 "A.spriteatlas: sprite \"two\": the SVG Assets/Art/gone.svg is missing"));
}

TEST(BakedGlyphs, TheBuildBakedExactlyTheGlyphsOfTheShippedAtlases) {
    std::set<std::string> used;
    for (const auto& entry : fs::directory_iterator(eng::AssetPaths::Resolve("Assets/SpriteAtlas"))) {
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        std::vector<std::string> errors;
        auto atlas = eng::ParseAtlasDefinition(entry.path().stem().string(), text.str(), errors);
        EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
        for (auto& name : atlas.GlyphNames()) used.insert(name);
    }
    std::set<std::string> baked;
    for (const auto& [name, path] : eng::GlyphSet::Baked().Paths()) baked.insert(name);
    // Equality works both ways: a glyph used but not baked fails, and so does one baked but no
    // longer used.
    EXPECT_EQ(baked, used);
}

}  // namespace
