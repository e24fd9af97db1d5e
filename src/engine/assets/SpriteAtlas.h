#pragma once
// A loaded sprite atlas: its sprites by name, each drawn at the pixel size it is shown the first
// time that size is asked for and kept from then on. Sprites are SVGs of ours or glyphs of the
// glyph set composed with a plate and colours (see SpriteDefinition.h).

#include "engine/assets/GlyphSet.h"
#include "engine/assets/SpriteDefinition.h"
#include "engine/render/Pixmap.h"
#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace eng {

class SpriteAtlas {
public:
    /// Side of a composed sprite that gives no size of its own, in canvas units.
    static constexpr float DefaultSide = 128;

    /// "Assets/SpriteAtlas/" + name + ".spriteatlas".
    static std::string AddressOf(std::string_view atlasName);

    /// Reads an atlas file with the baked glyphs. Null, with the reason logged, when the file is
    /// missing or unreadable; a sprite with a fault (an unknown glyph, a missing SVG) is logged and
    /// left out, and the rest of the atlas loads.
    static std::unique_ptr<SpriteAtlas> Load(std::string_view address);
    static std::unique_ptr<SpriteAtlas> Parse(std::string_view atlasName, std::string_view text,
                                              const GlyphSet& glyphs);

    const std::string& Name() const { return mName; }
    const std::vector<SpriteDefinition>& Sprites() const { return mSprites; }
    /// Null for a name the atlas does not hold; nothing is logged.
    const SpriteDefinition* Find(std::string_view spriteName) const;

    /// The sprite's pixels at `widthPx` x `heightPx`, kept for the next request of that size. A
    /// sprite with fixed edges (a sliced frame) keeps them at `pixelsPerUnit` pixels per canvas
    /// unit. Empty when the atlas has no such sprite, with an error naming atlas and sprite,
    /// logged once per size.
    const Pixmap& Rasterize(std::string_view spriteName, int widthPx, int heightPx, float pixelsPerUnit = 1);

    /// How a sprite with fixed edges shown at `widthPx` x `heightPx` is drawn as nine parts of one
    /// picture; none for a sprite drawn whole, or one whose picture has no middle to stretch.
    std::optional<SliceLayout> Slices(std::string_view spriteName, int widthPx, int heightPx, float pixelsPerUnit = 1);
    /// The whole picture of a sprite with fixed edges at `picture` pixels (its layout's), uncached;
    /// empty, with the error logged, on failure.
    Pixmap RenderSliced(std::string_view spriteName, Vec2Int picture) const;

    /// Draws the sprite afresh, bypassing the cache; empty, with the error logged, on failure.
    Pixmap Render(std::string_view spriteName, int widthPx, int heightPx, float pixelsPerUnit = 1) const;

    size_t CachedCount() const { return mCache.size(); }
    size_t CachedBytes() const;

private:
    Pixmap Draw(const SpriteDefinition& sprite, int widthPx, int heightPx, float pixelsPerUnit) const;
    Pixmap DrawSliced(const SpriteDefinition& sprite, const std::string& document, int widthPx, int heightPx,
                      float pixelsPerUnit) const;
    static SliceLayout LayoutSlices(const SpriteDefinition& sprite, Vec2 natural, int widthPx, int heightPx,
                                    float pixelsPerUnit);

    std::string mName;
    std::vector<SpriteDefinition> mSprites;
    std::map<std::string, size_t, std::less<>> mIndex;
    std::map<std::string, std::string, std::less<>> mSvgDocuments;  // by sprite, recoloured
    std::map<std::string, std::string, std::less<>> mGlyphPaths;    // only those this atlas uses
    std::map<std::string, Vec2, std::less<>> mNaturalSizes;          // of sliced documents, once measured
    std::map<std::tuple<std::string, int, int, int>, Pixmap, std::less<>> mCache;
};

}  // namespace eng
