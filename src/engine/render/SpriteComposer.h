#pragma once
// Writes the SVG document of a composed sprite at the pixel size it is shown: the plate in its
// shape with gradient, border, rim, gloss and lip, the glyph fitted inside and padded so its
// outline stays in the box, a figure's ground shadow, back glow and glyph layers in their order,
// and an optional badge glyph on a disc in a corner. The document is laid out in pixels, so
// corners and outlines are as crisp at 40 pixels as at 400.

#include "engine/assets/SpriteDefinition.h"

#include <string>
#include <vector>

namespace eng {

/// The glyph paths the sprite names (null when it names none), in the glyph set's square box.
struct ComposedGlyphs {
    const std::string* Glyph = nullptr;
    const std::string* Badge = nullptr;
    std::vector<const std::string*> Layers;  // one per layer, in the sprite's order
};

std::string ComposeSpriteSvg(const SpriteDefinition& sprite, const ComposedGlyphs& glyphs, int width, int height);

}  // namespace eng
