/*
 * Draws the current picture as a solid fill, nine slices or a single textured quad. The setters
 * only record the picture and its kind; Draw works out the placement and pixel size, tries slices
 * for upright sprites and otherwise asks Prepare for a texture. Textures made here come from the
 * cache in the draw context, under keys that hold source, size and greying, so a change in one of
 * these selects another entry.
 */
#include "engine/widgets/Image.h"

#include "engine/render/TextureCache.h"

#include <fmt/format.h>

#include <cmath>

namespace eng {

void Image::SetSprite(SpriteRef sprite) {
    mSprite = std::move(sprite);
    mKind = mSprite.Empty() ? Kind::None : Kind::Sprite;
}

void Image::SetPicture(std::shared_ptr<const Pixmap> picture, std::string key) {
    mPicture = std::move(picture);
    mPictureKey = std::move(key);
    // A null or empty pixmap gives None, so code that runs under Kind::Picture dereferences
    // mPicture without a check.
    mKind = mPicture && !mPicture->Empty() ? Kind::Picture : Kind::None;
}

void Image::SetTexture(TextureId texture) {
    mTexture = texture;
    mKind = texture ? Kind::Texture : Kind::None;
}

void Image::SetPlain() { mKind = Kind::Plain; }

void Image::ClearPicture() {
    mKind = Kind::None;
    mSprite = {};
    mPicture.reset();
    mTexture = 0;
}

void Image::SetNativeSize() {
    RectTransform* rect = RectTransform::Of(GetNode());
    if (!rect) return;
    std::optional<Vec2> size;
    if (mKind == Kind::Sprite) size = SpriteHooks::NativeSize(mSprite);
    if (mKind == Kind::Picture) size = Vec2{float(mPicture->Width), float(mPicture->Height)};
    if (size) rect->SetSize(*size);
}

TextureId Image::Prepare(DrawContext& context, Vec2Int pixels) {
    // An uploaded texture needs no cache, so this comes before the test for one.
    if (mKind == Kind::Texture) return mTexture;
    if (!context.Textures) return 0;
    const char* grey = mGreyed ? "#grey" : "";
    if (mKind == Kind::Sprite) {
        // The override is read only on the sprite paths, here and in DrawSliced, so it has no
        // effect while the image shows another kind.
        const SpriteRef& shown = mOverride.Empty() ? mSprite : mOverride;
        const std::string key = fmt::format("sprite:{}@{}x{}{}", shown.Path(), pixels.x, pixels.y, grey);
        return context.Textures->Get(key, [&] {
            std::optional<Pixmap> pixmap = SpriteHooks::Rasterise(shown, pixels, context.Target.PixelsPerCanvasUnit());
            if (!pixmap || pixmap->Empty()) return Pixmap{};
            // The rasterised size may differ from the one asked for; resampling makes the texture
            // match its box pixel for pixel.
            Pixmap sized = pixmap->Width == pixels.x && pixmap->Height == pixels.y ? std::move(*pixmap)
                                                                                    : Resample(*pixmap, pixels.x, pixels.y);
            return mGreyed ? Greyscale(sized) : sized;
        });
    }
    if (mKind == Kind::Picture) {
        const std::string key = fmt::format("picture:{}@{}x{}{}", mPictureKey, pixels.x, pixels.y, grey);
        return context.Textures->Get(key, [&] {
            Pixmap sized = Resample(*mPicture, pixels.x, pixels.y);
            return mGreyed ? Greyscale(sized) : sized;
        });
    }
    return 0;
}

bool Image::DrawSliced(DrawContext& context, const Placement& place, Vec2Int pixels, Color color) {
    if (!context.Textures) return false;
    const SpriteRef& shown = mOverride.Empty() ? mSprite : mOverride;
    const float pixelsPerUnit = context.Target.PixelsPerCanvasUnit();
    const std::optional<SliceLayout> layout = SpriteHooks::MeasureSlices(shown, pixels, pixelsPerUnit);
    if (!layout) return false;
    // Keyed by the picture's size, not the box's, so frames with different boxes share one texture
    // when their layouts agree on it.
    const std::string key =
        fmt::format("slices:{}@{}x{}{}", shown.Path(), layout->Picture.x, layout->Picture.y, mGreyed ? "#grey" : "");
    const TextureId texture = context.Textures->Get(key, [&] {
        std::optional<Pixmap> picture = SpriteHooks::PaintSlices(shown, layout->Picture);
        if (!picture || picture->Empty()) return Pixmap{};
        return mGreyed ? Greyscale(*picture) : std::move(*picture);
    });
    if (!texture) return true;  // the fault is logged; drawing it stretched would fail alike
    // Columns and rows of the parts, in texture pixels and in canvas units, from the pixel-aligned box.
    const eng::Rect box = context.PixelAligned({place.Area.x, place.Area.y}, pixels);
    const Insets& e = layout->Edges;
    const float toCanvas = 1 / pixelsPerUnit;
    // Four cut lines bound three parts on each axis. For a picture 30 wide with Left 10 and Right
    // 8, sourceX is 0, 10, 22, 30. In a box 100 units wide at x 0, at 2 pixels per unit, placedX
    // is 0, 5, 96, 100: the corners keep their pixel size and the middle stretches.
    const float sourceX[4] = {0, float(e.Left), float(layout->Picture.x - e.Right), float(layout->Picture.x)};
    const float sourceY[4] = {0, float(e.Top), float(layout->Picture.y - e.Bottom), float(layout->Picture.y)};
    const float placedX[4] = {box.x, box.x + float(e.Left) * toCanvas, box.x + box.w - float(e.Right) * toCanvas, box.x + box.w};
    const float placedY[4] = {box.y, box.y + float(e.Top) * toCanvas, box.y + box.h - float(e.Bottom) * toCanvas, box.y + box.h};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            Quad quad;
            quad.Texture = texture;
            quad.Tint = color;
            quad.Source = {sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column], sourceY[row + 1] - sourceY[row]};
            quad.Destination = {placedX[column], placedY[row], placedX[column + 1] - placedX[column],
                                placedY[row + 1] - placedY[row]};
            // A part is empty where an edge is 0, and its width turns negative where the box is
            // narrower than both edges together; neither is drawn.
            if (quad.Source.w > 0 && quad.Source.h > 0 && quad.Destination.w > 0 && quad.Destination.h > 0)
                context.Target.Draw(quad);
        }
    return true;
}

void Image::Draw(DrawContext& context) {
    if (mKind == Kind::None) return;
    const Placement place = Place(context);
    Color color = DrawColor(context);
    // Leaves before any texture is prepared for something that would not show.
    if (color.a <= 0 || place.Area.w <= 0 || place.Area.h <= 0) return;
    const float amount = mFill == FillOrigin::None ? 1.0f : mFillAmount;
    if (amount <= 0) return;

    if (mKind == Kind::Plain) {
        eng::Rect area = place.Area;
        area.w *= amount;
        // Keeps the right edge fixed: 200 wide at x 50 with amount 0.25 becomes 50 wide at x 200.
        if (mFill == FillOrigin::Right) area.x += place.Area.w - area.w;
        if (mGreyed) {
            // A solid fill has no pixels to grey, so the colour itself is reduced. The weights add
            // up to 1, which keeps white white.
            const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
            color = {luma, luma, luma, color.a};
        }
        context.Target.Fill(area, color, place.Rotation);
        return;
    }

    const Vec2Int pixels = context.PixelSize(place.Area);
    if (pixels.x <= 0 || pixels.y <= 0) return;
    // DrawSliced places its parts without rotation, flip or partial fill, so sprites needing one
    // of these take the single quad below.
    const bool upright = place.Rotation == 0 && !place.FlipX && amount >= 1;
    if (mKind == Kind::Sprite && upright && DrawSliced(context, place, pixels, color)) return;
    const TextureId texture = Prepare(context, pixels);
    if (!texture) return;
    Quad quad;
    quad.Texture = texture;
    quad.Tint = color;
    quad.Rotation = place.Rotation;
    quad.FlipX = place.FlipX;
    const Vec2 textureSize = context.Target.TextureSize(texture);
    // Prepared textures have exactly `pixels` texels and are snapped to the pixel grid; an
    // uploaded one has its own size and is scaled to the area.
    if (mKind != Kind::Texture) quad.Destination = context.PixelAligned({place.Area.x, place.Area.y}, pixels);
    else quad.Destination = place.Area;
    if (amount < 1) {
        // Fill in whole texture pixels so the visible part is copied one to one.
        const float shownTexels = std::round(textureSize.x * amount);
        if (shownTexels <= 0) return;
        // The rounded share, not the amount, sizes the destination, so both sides cover the same
        // texels: 101 texels at 0.5 show 51, and the width becomes 51/101 of the box.
        const float share = shownTexels / textureSize.x;
        const bool fromRight = mFill == FillOrigin::Right;
        quad.Source = {fromRight ? textureSize.x - shownTexels : 0, 0, shownTexels, textureSize.y};
        const float width = quad.Destination.w * share;
        if (fromRight) quad.Destination.x += quad.Destination.w - width;
        quad.Destination.w = width;
    }
    context.Target.Draw(quad);
}

}  // namespace eng
