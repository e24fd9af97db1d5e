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
    if (mKind == Kind::Texture) return mTexture;
    if (!context.Textures) return 0;
    const char* grey = mGreyed ? "#grey" : "";
    if (mKind == Kind::Sprite) {
        const SpriteRef& shown = mOverride.Empty() ? mSprite : mOverride;
        const std::string key = fmt::format("sprite:{}@{}x{}{}", shown.Path(), pixels.x, pixels.y, grey);
        return context.Textures->Get(key, [&] {
            std::optional<Pixmap> pixmap = SpriteHooks::Rasterise(shown, pixels, context.Target.PixelsPerCanvasUnit());
            if (!pixmap || pixmap->Empty()) return Pixmap{};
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

void Image::Draw(DrawContext& context) {
    if (mKind == Kind::None) return;
    const Placement place = Place(context);
    Color color = DrawColor(context);
    if (color.a <= 0 || place.Area.w <= 0 || place.Area.h <= 0) return;
    const float amount = mFill == FillOrigin::None ? 1.0f : mFillAmount;
    if (amount <= 0) return;

    if (mKind == Kind::Plain) {
        eng::Rect area = place.Area;
        area.w *= amount;
        if (mFill == FillOrigin::Right) area.x += place.Area.w - area.w;
        if (mGreyed) {
            const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
            color = {luma, luma, luma, color.a};
        }
        context.Target.Fill(area, color, place.Rotation);
        return;
    }

    const Vec2Int pixels = context.PixelSize(place.Area);
    if (pixels.x <= 0 || pixels.y <= 0) return;
    const TextureId texture = Prepare(context, pixels);
    if (!texture) return;
    Quad quad;
    quad.Texture = texture;
    quad.Tint = color;
    quad.Rotation = place.Rotation;
    quad.FlipX = place.FlipX;
    const Vec2 textureSize = context.Target.TextureSize(texture);
    if (mKind != Kind::Texture) quad.Destination = context.PixelAligned({place.Area.x, place.Area.y}, pixels);
    else quad.Destination = place.Area;
    if (amount < 1) {
        // Fill in whole texture pixels so the visible part is copied one to one.
        const float shownTexels = std::round(textureSize.x * amount);
        if (shownTexels <= 0) return;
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
