/*
 * Runs sprite lookups and asset loads against an in-memory asset source. Before each test the
 * fixture stores one good atlas and one malformed one; the tests then request by callback and step
 * the engine by frames. A first load answers on a later frame, so results are checked empty before
 * RunFrames and full after it, while an atlas already held answers inside the call. Failures reach
 * no callback, so they are read from the error log through TakeErrors.
 */
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AtlasLibrary.h"
#include "shell/assets/AssetLoader.h"
#include "shell/assets/SpriteManager.h"
#include "shell/core/LogUtil.h"
#include "support/HeadlessEngine.h"

#include <gmock/gmock.h>

namespace game {
namespace {

using testing::Contains;
using testing::HasSubstr;

// Holds the single sprite "dot", so "none" in the tests is a name missing from an atlas that did
// load.
constexpr std::string_view TestAtlas = R"({"sprites": {"dot": {"glyph": {"name": "plain-dagger", "fill": "#ffffff"}}}})";

class SpriteManagerTest : public testing_support::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        // The source belongs to the engine's loader; the fixture just borrows the pointer. It has
        // to be filled before a test asks for an atlas.
        memory = &eng::AssetLoader::Instance().UseMemory();
        memory->Put(SpriteManager::AtlasAddress("Test"), TestAtlas);
        // This text exists but does not parse, unlike "Missing", for which nothing is stored. The
        // two failures log different messages.
        memory->Put(SpriteManager::AtlasAddress("Broken"), "{ not an atlas");
        // A static switch shared by the whole program, so TearDown turns it off again; otherwise
        // it would carry over into later tests.
        LogUtil::LogErrorEnable = true;
    }
    void TearDown() override {
        LogUtil::LogErrorEnable = false;
        HeadlessEngineTest::TearDown();
    }

    static SpriteManager& sprites() { return SpriteManager::Instance(); }

    eng::MemorySource* memory = nullptr;
};

TEST_F(SpriteManagerTest, AnAtlasLoadsOnceOnALaterFrameAndAnswersAtOnceAfterwards) {
    std::vector<eng::SpriteRef> got;
    auto keep = [&](const eng::SpriteRef& sprite) { got.push_back(sprite); };
    sprites().GetSprite("Test", "dot", keep);
    sprites().GetSprite("Test", "none", keep);  // a second load of the same atlas while the first runs
    EXPECT_TRUE(got.empty());
    engine->RunFrames(3);
    // Both requests made before the first frame get their answer, in the order they were made.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (eng::SpriteRef{"Test", "dot"}));
    EXPECT_TRUE(got[1].Empty()) << "a name the atlas lacks gives no sprite";
    const eng::SpriteAtlas* held = eng::AtlasLibrary::Instance().Find("Test");
    ASSERT_NE(held, nullptr);

    sprites().GetSprite("Test", "dot", keep);
    EXPECT_EQ(got.size(), 3u) << "a held atlas answers before the call returns";
    // The same address as before the third request shows that the atlas was kept, not loaded a
    // second time.
    EXPECT_EQ(eng::AtlasLibrary::Instance().Find("Test"), held);
}

TEST_F(SpriteManagerTest, SetSpriteSetsTheSpriteOrClearsItForANameTheAtlasLacks) {
    eng::Node& node = eng::Scene::Instance().CreateRoot("icon");
    eng::Image& image = node.AddComponent<eng::Image>();
    sprites().SetSprite(image, "Test", "dot");
    engine->RunFrames(3);
    EXPECT_EQ(image.Sprite(), (eng::SpriteRef{"Test", "dot"}));
    // The atlas is held by now, so the image changes without another frame. This form, with a
    // separate name, clears the image when the name is missing.
    sprites().SetSprite(image, "Test", "none");
    EXPECT_TRUE(image.Sprite().Empty());

    // The path form puts "dot" back first, so the failed request after it has a sprite it could
    // wrongly clear.
    sprites().SetSprite(image, "Test/dot");
    sprites().SetSprite(image, "Test/none");
    EXPECT_EQ(image.Sprite(), (eng::SpriteRef{"Test", "dot"})) << "a missing sprite by path leaves the image";
    EXPECT_THAT(TakeErrors(), Contains("no sprite Test/none"));
}

TEST_F(SpriteManagerTest, AnAtlasThatFailsCallsNothingAndSaysWhy) {
    int calls = 0;
    auto count = [&](const eng::SpriteRef&) { ++calls; };
    // Two failures at different points: one atlas never loads, the other has text but yields no
    // sprite. In both cases the callback must stay silent.
    sprites().GetSprite("Missing", "dot", count);
    sprites().GetSprite("Broken", "dot", count);
    engine->RunFrames(3);
    EXPECT_EQ(calls, 0);
    const auto errors = TakeErrors();
    EXPECT_THAT(errors, Contains("asset Assets/SpriteAtlas/Missing.spriteatlas did not load"));
    EXPECT_THAT(errors, Contains("atlas Broken has no sprite dot"));
    EXPECT_FALSE(sprites().HasAtlas("Broken"));
}

TEST_F(SpriteManagerTest, TheAssetLoaderCallsBackOnlyOnSuccessAndNeverInsideTheRequest) {
    memory->Put("Assets/Configs/Probe.json", "{}");
    std::vector<std::string> got;
    // Inside namespace game the plain name is the shell's AssetLoader, not the eng::AssetLoader
    // that SetUp fills with texts.
    AssetLoader::Instance().LoadAssetAsync<std::string>("Assets/Configs/Probe.json", [&](auto text) { got.push_back(*text); });
    // Should this callback ever run, its "?" would break the comparison with the single expected
    // entry.
    AssetLoader::Instance().LoadAssetAsync<std::string>("Assets/Configs/Nothing.json", [&](auto text) { got.push_back("?"); });
    // The callback may be left out; this request must complete without adding anything to got.
    AssetLoader::Instance().LoadAssetAsync<std::string>("Assets/Configs/Probe.json");
    EXPECT_TRUE(got.empty());
    engine->RunFrames(2);
    EXPECT_EQ(got, std::vector<std::string>{"{}"});
    EXPECT_THAT(TakeErrors(), Contains("asset Assets/Configs/Nothing.json did not load"));
}

}  // namespace
}  // namespace game
