/*
 * Turns atlas text into drawable sprites and draws them at a requested pixel size. Parse resolves
 * each sprite's glyph paths and SVG text up front and drops sprites that lack any, so the drawing
 * methods can look these up without checking. Draw is the common path for Rasterize, which caches
 * its result, and Render, which does not. Sprites with fixed edges are either stretched here by
 * DrawSliced, or described by Slices and drawn by RenderSliced, with LayoutSlices giving the same
 * geometry to both ways.
 */
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Storage.h"

#include "engine/assets/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/render/NineSlice.h"
#include "engine/render/SpriteComposer.h"
#include "engine/render/SvgRaster.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {
namespace {

/// Pixels per unit are kept in the cache key at this precision.
constexpr float ScaleKeySteps = 100;

// The cast matters: toupper is undefined for negative values, which a plain char may hold.
std::string Upper(std::string text) {
    for (auto& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Pairs are applied in order to the whole text, so a later pair also sees colours put in by an
// earlier one. The searched text must not be empty or the search would never end; ReadColor
// ensures that by accepting only keys of 7 or 9 characters.
std::string Recoloured(std::string document, const std::vector<std::pair<std::string, std::string>>& swaps) {
    for (const auto& [from, to] : swaps) {
        // Editors write hex colours in either case.
        for (const std::string& spelling : {from, Upper(from)})
            for (size_t at = document.find(spelling); at != std::string::npos; at = document.find(spelling, at + to.size()))
                document.replace(at, spelling.size(), to);
    }
    return document;
}

}  // namespace

std::string SpriteAtlas::AddressOf(std::string_view atlasName) {
    return "Assets/SpriteAtlas/" + std::string(atlasName) + ".spriteatlas";
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view address) {
    const auto path = AssetPaths::Resolve(address);
    auto text = ReadTextFile(path);
    if (!text) {
        Log::Error("the atlas {} is missing", address);
        return nullptr;
    }
    // The atlas is named after the file's stem, so Icons.spriteatlas becomes "Icons".
    return Parse(path.stem().string(), *text, GlyphSet::Baked());
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view atlasName, std::string_view text,
                                                const GlyphSet& glyphs) {
    std::vector<std::string> errors;
    AtlasDefinition definition = ParseAtlasDefinition(atlasName, text, errors);
    // Null is returned only when nothing was read and something was wrong. A file with an empty
    // sprites object gives a valid empty atlas, and one with some bad sprites goes on with the
    // rest.
    if (definition.Sprites.empty() && !errors.empty()) {
        for (const auto& error : errors) Log::Error("{}", error);
        return nullptr;
    }
    auto atlas = std::unique_ptr<SpriteAtlas>(new SpriteAtlas);
    atlas->mName = std::string(atlasName);
    for (auto& sprite : definition.Sprites) {
        bool usable = true;
        const std::string prefix = SpriteProblemPrefix(atlasName, sprite.Name);
        for (const auto& [where, look] : sprite.GlyphUses()) {
            if (const std::string* path = glyphs.Find(look->Name)) {
                // The path is copied, so the atlas does not depend on how long the glyph set
                // lives.
                atlas->mGlyphPaths.insert_or_assign(look->Name, *path);
            } else {
                errors.push_back(
                    fmt::format("{}{}: the glyph \"{}\" is not among the baked glyphs", prefix, where, look->Name));
                usable = false;
            }
        }
        if (sprite.Kind == SpriteKind::Svg) {
            auto document = ReadTextFile(AssetPaths::Resolve(sprite.SvgAddress));
            const SvgSize size = document ? MeasureSvg(*document) : SvgSize{};
            if (!document) {
                errors.push_back(fmt::format("{}the SVG {} is missing", prefix, sprite.SvgAddress));
                usable = false;
            } else if (size.Width <= 0 || size.Height <= 0) {
                errors.push_back(fmt::format("{}the SVG {} has no size or view box", prefix, sprite.SvgAddress));
                usable = false;
            } else {
                // Width and height are read from the file as a pair, so testing the width is
                // enough to know that neither was given.
                if (sprite.Width <= 0) sprite.Width = size.Width, sprite.Height = size.Height;
                atlas->mSvgDocuments.insert_or_assign(sprite.Name, Recoloured(std::move(*document), sprite.Recolor));
            }
        }
        if (sprite.Width <= 0) sprite.Width = sprite.Height = DefaultSide;
        // Skipped only after all checks have run, so each fault of the sprite is in the log.
        if (!usable) continue;
        // The index is the position the sprite is about to take, and the name must be read before
        // the move below empties it. Positions are stored because pointers would break when the
        // vector grows.
        atlas->mIndex.emplace(sprite.Name, atlas->mSprites.size());
        atlas->mSprites.push_back(std::move(sprite));
    }
    for (const auto& error : errors) Log::Error("{}", error);
    return atlas;
}

const SpriteDefinition* SpriteAtlas::Find(std::string_view spriteName) const {
    auto found = mIndex.find(spriteName);
    return found == mIndex.end() ? nullptr : &mSprites[found->second];
}

const Pixmap& SpriteAtlas::Rasterize(std::string_view spriteName, int widthPx, int heightPx, float pixelsPerUnit) {
    const SpriteDefinition* sprite = Find(spriteName);
    // Scale changes only sliced sprites, so the others use 0 and share one picture per size. A
    // sliced sprite at 1.5 pixels per unit gets key 150, while 1.0 and 1.004 both get 100 and
    // share the first one drawn.
    const int scaleKey = sprite && sprite->Sliced() ? int(std::lround(pixelsPerUnit * ScaleKeySteps)) : 0;
    auto key = std::make_tuple(std::string(spriteName), widthPx, heightPx, scaleKey);
    if (auto cached = mCache.find(key); cached != mCache.end()) return cached->second;
    Pixmap drawn;
    if (!sprite) Log::Error("atlas {} has no sprite {}", mName, spriteName);
    else drawn = Draw(*sprite, widthPx, heightPx, pixelsPerUnit);
    // Empty results are cached as well, which is why a failure is logged once per size. Map
    // entries do not move, so the returned reference survives later insertions.
    return mCache.emplace(std::move(key), std::move(drawn)).first->second;
}

Pixmap SpriteAtlas::Draw(const SpriteDefinition& sprite, int widthPx, int heightPx, float pixelsPerUnit) const {
    const std::string what = fmt::format("atlas {} sprite {}", mName, sprite.Name);
    if (sprite.Kind == SpriteKind::Svg) {
        // The lookup is not checked because Parse keeps an SVG sprite only after storing its
        // document; the glyph lookups below rely on the same rule.
        const std::string& document = mSvgDocuments.find(sprite.Name)->second;
        if (sprite.Sliced()) return DrawSliced(sprite, document, widthPx, heightPx, pixelsPerUnit);
        return RasterizeSvg(document, widthPx, heightPx, what);
    }
    auto pathOf = [&](const std::optional<GlyphLook>& look) -> const std::string* {
        return look ? &mGlyphPaths.find(look->Name)->second : nullptr;
    };
    // A null path means the sprite has no such glyph. The pointers lead into the atlas's own map,
    // which does not change during the call.
    ComposedGlyphs glyphs{pathOf(sprite.Glyph), pathOf(sprite.Badge), {}};
    for (const auto& layer : sprite.Layers) glyphs.Layers.push_back(&mGlyphPaths.find(layer.Name)->second);
    if (widthPx <= 0 || heightPx <= 0) {
        Log::Error("{}: cannot draw at {} x {} pixels", what, widthPx, heightPx);
        return {};
    }
    return RasterizeSvg(ComposeSpriteSvg(sprite, glyphs, widthPx, heightPx), widthPx, heightPx, what);
}

// Works out the size to draw the whole picture at and the edge widths within it. With edges of 20
// all round, a natural size of 100 x 100, a box of 30 x 200 and 2 pixels per unit, the width
// limits the scale to 30 / 40 = 0.75, giving a 75 x 75 picture with edges of 15.
SliceLayout SpriteAtlas::LayoutSlices(const SpriteDefinition& sprite, Vec2 natural, int widthPx, int heightPx,
                                      float pixelsPerUnit) {
    // The document is drawn whole at the scale shown, its edges shrunk only when the box is too
    // small for them.
    const auto& slice = sprite.Slice;
    float scale = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    // Slice holds left, top, right, bottom. The test avoids dividing by zero when a direction has
    // no fixed edges.
    if (slice[0] + slice[2] > 0) scale = std::min(scale, float(widthPx) / (slice[0] + slice[2]));
    if (slice[1] + slice[3] > 0) scale = std::min(scale, float(heightPx) / (slice[1] + slice[3]));
    SliceLayout layout;
    layout.Picture = {std::max(1, int(std::lround(natural.x * scale))), std::max(1, int(std::lround(natural.y * scale)))};
    layout.Edges = {int(std::lround(slice[0] * scale)), int(std::lround(slice[1] * scale)),
                    int(std::lround(slice[2] * scale)), int(std::lround(slice[3] * scale))};
    // Rounding may take the edges a pixel past the box.
    layout.Edges.Right = std::min(layout.Edges.Right, std::max(0, widthPx - layout.Edges.Left));
    layout.Edges.Bottom = std::min(layout.Edges.Bottom, std::max(0, heightPx - layout.Edges.Top));
    return layout;
}

std::optional<SliceLayout> SpriteAtlas::Slices(std::string_view spriteName, int widthPx, int heightPx,
                                               float pixelsPerUnit) {
    const SpriteDefinition* sprite = Find(spriteName);
    if (!sprite || !sprite->Sliced() || sprite->Kind != SpriteKind::Svg || widthPx <= 0 || heightPx <= 0)
        return std::nullopt;
    auto natural = mNaturalSizes.find(spriteName);
    // The document is measured instead of using the sprite's Width and Height, which the atlas
    // file may set to something else. The answer is kept so that repeated layout requests do not
    // parse the SVG again.
    if (natural == mNaturalSizes.end()) {
        const SvgSize size = MeasureSvg(mSvgDocuments.find(sprite->Name)->second);
        natural = mNaturalSizes.emplace(sprite->Name, Vec2{size.Width, size.Height}).first;
    }
    if (natural->second.x <= 0 || natural->second.y <= 0) return std::nullopt;
    const SliceLayout layout = LayoutSlices(*sprite, natural->second, widthPx, heightPx, pixelsPerUnit);
    const Insets& e = layout.Edges;
    // The fixed edges must leave at least one pixel between them both ways. A picture 40 wide with
    // edges of 20 and 20 has no middle, so there is no layout.
    if (layout.Picture.x - e.Left - e.Right <= 0 || layout.Picture.y - e.Top - e.Bottom <= 0) return std::nullopt;
    return layout;
}

Pixmap SpriteAtlas::RenderSliced(std::string_view spriteName, Vec2Int picture) const {
    const SpriteDefinition* sprite = Find(spriteName);
    if (!sprite || !sprite->Sliced() || sprite->Kind != SpriteKind::Svg) {
        Log::Error("atlas {} has no sprite {} with fixed edges", mName, spriteName);
        return {};
    }
    // The size should be the Picture of a layout from Slices, or its edges will not fit these
    // pixels.
    return RasterizeSvg(mSvgDocuments.find(sprite->Name)->second, picture.x, picture.y,
                        fmt::format("atlas {} sprite {}", mName, sprite->Name));
}

Pixmap SpriteAtlas::DrawSliced(const SpriteDefinition& sprite, const std::string& document, int widthPx,
                               int heightPx, float pixelsPerUnit) const {
    const std::string what = fmt::format("atlas {} sprite {}", mName, sprite.Name);
    if (widthPx <= 0 || heightPx <= 0) {
        Log::Error("{}: cannot draw at {} x {} pixels", what, widthPx, heightPx);
        return {};
    }
    // The whole picture, its middle then stretched to the box: for a frame that is turned or
    // partly filled, which cannot be drawn as nine parts.
    const SvgSize natural = MeasureSvg(document);
    const SliceLayout layout = LayoutSlices(sprite, {natural.Width, natural.Height}, widthPx, heightPx, pixelsPerUnit);
    const Pixmap whole = RasterizeSvg(document, layout.Picture.x, layout.Picture.y, what);
    return StretchNineSlice(whole, layout.Edges, widthPx, heightPx);
}

Pixmap SpriteAtlas::Render(std::string_view spriteName, int widthPx, int heightPx, float pixelsPerUnit) const {
    const SpriteDefinition* sprite = Find(spriteName);
    if (!sprite) {
        Log::Error("atlas {} has no sprite {}", mName, spriteName);
        return {};
    }
    return Draw(*sprite, widthPx, heightPx, pixelsPerUnit);
}

size_t SpriteAtlas::CachedBytes() const {
    size_t bytes = 0;
    // Counts pixel data only, without keys or map overhead. Pictures from Render and RenderSliced
    // never enter the cache and so are not included.
    for (const auto& [key, pixmap] : mCache) bytes += pixmap.Rgba.size();
    return bytes;
}

}  // namespace eng
