#pragma once
// Stand-in pictures for the widget sample until the atlases carry real ones: glossy plates in the
// game's stone, gold and night-indigo palette, painted from gradients and outlines alone.

#include "engine/render/Pixmap.h"
#include "engine/scene/Math.h"

#include <memory>

namespace ui {

struct PlateStyle {
    eng::Color Top;
    eng::Color Bottom;
    eng::Color Border;
    float BorderWidth = 4;
    float Radius = 24;
    float Gloss = 0.18f;  // strength of the light band across the upper half
};

/// A rounded plate of `width` x `height` pixels.
std::shared_ptr<eng::Pixmap> PaintPlate(int width, int height, const PlateStyle& style);
/// A disc with a soft glow around it, `size` pixels square.
std::shared_ptr<eng::Pixmap> PaintGlowDisc(int size, eng::Color core, eng::Color glow);
/// A vertical gradient filling `width` x `height`.
std::shared_ptr<eng::Pixmap> PaintGradient(int width, int height, eng::Color top, eng::Color bottom);

namespace palette {
constexpr eng::Color Night{0.078f, 0.07f, 0.18f, 1};
constexpr eng::Color NightDeep{0.05f, 0.045f, 0.12f, 1};
constexpr eng::Color StoneLight{0.33f, 0.31f, 0.42f, 1};
constexpr eng::Color StoneDark{0.17f, 0.16f, 0.25f, 1};
constexpr eng::Color Gold{0.93f, 0.77f, 0.36f, 1};
constexpr eng::Color GoldPale{0.98f, 0.9f, 0.62f, 1};
constexpr eng::Color Parchment{0.96f, 0.93f, 0.85f, 1};
constexpr eng::Color Ink{0.17f, 0.13f, 0.12f, 1};
constexpr eng::Color BlueLight{0.33f, 0.55f, 0.93f, 1};
constexpr eng::Color BlueDark{0.16f, 0.3f, 0.68f, 1};
constexpr eng::Color BrownLight{0.78f, 0.53f, 0.25f, 1};
constexpr eng::Color BrownDark{0.5f, 0.3f, 0.12f, 1};
constexpr eng::Color RedLight{0.86f, 0.3f, 0.3f, 1};
constexpr eng::Color RedDark{0.55f, 0.13f, 0.16f, 1};
constexpr eng::Color White{1, 1, 1, 1};
}  // namespace palette

}  // namespace ui
