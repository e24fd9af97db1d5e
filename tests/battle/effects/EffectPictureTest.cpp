/*
 * Plays nine named particle effects and the destroy-block effect in a grid on an offscreen canvas,
 * runs the engine for a few frames and captures one picture. The picture is saved as effects.png
 * and sampled around each place. One slot function gives the positions for both playing and
 * sampling, so the two stay in step.
 */
#include "battle/effects/EntityManager.h"
#include "engine/assets/AtlasLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/widgets/UICanvas.h"
#include "support/HeadlessEngine.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace {

using game::EntityManager;

using EffectPictureTest = testing_support::HeadlessEngineTest;

/// Every effect the game names, played on the canvas and drawn a little after it started; the
/// picture is written beside the test program so that it can be looked at.
TEST_F(EffectPictureTest, EveryEffectTemplateLoadsAndDraws) {
    constexpr int Width = 540, Height = 960;
    constexpr std::array<std::string_view, 9> Effects = {
        "DestroyParticle", "StunStarExplosion", "CureParticle", "BloodExplosion", "PoisonSkullExplosion",
        "PoisonExplosion", "GoldParticle", "DiamondParticle", "ShuffleCardParticle",
    };
    headless->SetWindowPixels({Width, Height});
    eng::UICanvas& canvas = eng::UICanvas::Install(eng::SdlRenderer::Offscreen({Width, Height}));
    ASSERT_NE(eng::AtlasLibrary::Instance().LoadNow("Effect"), nullptr);
    auto& manager = eng::Scene::Instance().CreateRoot("EntityManager").AddComponent<EntityManager>();

    // Two columns filled row by row, as i / 2 is an integer division: i = 5 lands at x 2.7 and y
    // 7.5 - 7.2 = 0.3.
    auto slot = [](size_t i) { return eng::Vec3{i % 2 == 0 ? -2.7f : 2.7f, 7.5f - 3.6f * float(i / 2), 0}; };
    for (size_t i = 0; i < Effects.size(); ++i) manager.PlayLinkParticle(std::string(Effects[i]), slot(i));
    eng::Node& target = eng::UICanvas::Instance().Root().AddChild("Target");
    target.SetPosition({5, -9, 0});
    manager.TransTarget = target.GetHandle();
    // Takes index 9, the place after the named effects, which is why the check below runs to i <=
    // Effects.size().
    manager.PlayDestroyBlockParticle(slot(Effects.size()));
    engine->RunFrames(16);

    const eng::Pixmap picture = canvas.Capture();
    ASSERT_EQ(picture.Width, Width);
    EXPECT_TRUE(eng::SavePng(picture, (std::filesystem::current_path() / "effects.png").string()));
    // Something other than the background is drawn around every effect's place.
    for (size_t i = 0; i <= Effects.size(); ++i) {
        const eng::Vec2 centre = canvas.CanvasToWindow(canvas.WorldToCanvas(slot(i)));
        int lit = 0;
        // 31 by 31 sample points, of which at least five must be lit.
        for (int dy = -60; dy <= 60; dy += 4)
            for (int dx = -60; dx <= 60; dx += 4) {
                // Four bytes per pixel; the offsets are not clamped, so a centre must lie at least
                // 60 pixels inside the picture.
                const unsigned char* pixel = picture.Row(int(centre.y) + dy) + (int(centre.x) + dx) * 4;
                if (pixel[0] + pixel[1] + pixel[2] > 200) ++lit;
            }
        EXPECT_GT(lit, 4) << (i < Effects.size() ? Effects[i] : EntityManager::DestroyBlock);
    }
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
