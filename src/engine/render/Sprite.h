#pragma once
// How widgets name pictures from atlases and how the atlas code plugs in. A widget holds a
// SpriteRef; when it is drawn the canvas asks the sprite hooks for a picture at the pixel size it is
// shown at, keeps it as a texture and draws the SpriteFrame it got. Until an atlas hook is set, a
// sprite draws nothing and says so once in the log.

#include "engine/render/NineSlice.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <optional>
#include <string>

namespace eng {

/// A sprite named within an atlas ("Common", "btn_blue").
struct SpriteRef {
    std::string Atlas;
    std::string Name;

    /// "Atlas/Name" or just a name with no atlas.
    static SpriteRef Parse(std::string_view path);
    bool Empty() const { return Name.empty(); }
    std::string Path() const { return Atlas.empty() ? Name : Atlas + "/" + Name; }
    friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

/// A picture ready to draw: a texture and the part of it that holds the sprite.
struct SpriteFrame {
    TextureId Texture = 0;
    Rect Source;  // texture pixels; empty for the whole texture
    Vec2 Size;    // texture pixels of the source
    bool Valid() const { return Texture != 0; }
};

/// How a frame with fixed edges is drawn as nine parts of one picture: the corners one to one,
/// the sides stretched along their length and the middle both ways, all by the renderer.
struct SliceLayout {
    Vec2Int Picture;  // pixels of the whole picture at the scale shown
    Insets Edges;     // its fixed edges, in those pixels; the middle between them is never empty
};

/// The hooks through which atlases answer for their sprites.
class SpriteHooks {
public:
    /// Paints a sprite at exactly `pixels`, where one canvas unit is `pixelsPerUnit` pixels (frames
    /// keep their edges at that scale); none when the atlas has no such sprite.
    using Rasteriser = std::function<std::optional<Pixmap>(const SpriteRef& sprite, Vec2Int pixels, float pixelsPerUnit)>;
    /// The size a sprite is authored at, in canvas units.
    using NativeSizer = std::function<std::optional<Vec2>(const SpriteRef& sprite)>;
    /// The nine-part layout of a frame shown at `pixels`; none for a sprite drawn whole.
    using SliceMeasurer =
        std::function<std::optional<SliceLayout>(const SpriteRef& sprite, Vec2Int pixels, float pixelsPerUnit)>;
    /// The whole picture of a frame at `picture` pixels, as its layout asks.
    using SlicePainter = std::function<std::optional<Pixmap>(const SpriteRef& sprite, Vec2Int picture)>;

    static void SetRasteriser(Rasteriser rasteriser);
    static void SetNativeSizer(NativeSizer sizer);
    static void SetSlicers(SliceMeasurer measurer, SlicePainter painter);
    static std::optional<Pixmap> Rasterise(const SpriteRef& sprite, Vec2Int pixels, float pixelsPerUnit = 1);
    static std::optional<Vec2> NativeSize(const SpriteRef& sprite);
    static std::optional<SliceLayout> MeasureSlices(const SpriteRef& sprite, Vec2Int pixels, float pixelsPerUnit);
    static std::optional<Pixmap> PaintSlices(const SpriteRef& sprite, Vec2Int picture);
};

/// A grey copy of a picture by luminance, alpha kept: the greyed look of an image.
Pixmap Greyscale(const Pixmap& source);
/// The picture resampled to a new size (box filter when shrinking, bilinear when growing).
Pixmap Resample(const Pixmap& source, int width, int height);

}  // namespace eng
