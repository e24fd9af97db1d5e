#pragma once
// The build step that takes from the glyph package only the glyphs the atlases use, so the game
// never reads the whole set. It also checks every atlas on the way: a glyph the package does not
// have, an SVG that is missing or an atlas that does not read fails the bake.

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct GlyphBake {
    bool Ok = false;
    std::string Baked;               // the text of the baked glyph file
    std::vector<std::string> Used;   // glyph names, sorted
    std::vector<std::string> Errors;
};

/// Reads every `.spriteatlas` under `assetRoot`/Assets/SpriteAtlas and the package's icon file.
GlyphBake BakeGlyphs(const std::filesystem::path& assetRoot, const std::filesystem::path& packageIcons);

}  // namespace eng
