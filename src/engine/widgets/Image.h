#pragma once
// A picture in a rectangle: a sprite from an atlas, a picture in memory or an uploaded texture,
// tinted by the graphic's colour. It can fill horizontally from the left (bars) or the right
// (overlays), take its picture's native size, and show a greyed copy. A plain image is a solid
// rectangle of its colour (a dimmer, a backdrop); an image with no picture draws nothing but still
// catches the pointer, which makes it an invisible hit target.
//
// Pictures are prepared at the pixel size they are shown at and kept in the canvas's texture
// cache, so an unchanged image costs one copy per frame. A frame with fixed edges keeps only its
// picture at the scale shown and is drawn as nine parts of it, however large its box.

#include "engine/render/Pixmap.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Graphic.h"

#include <memory>
#include <string>

namespace eng {

enum class FillOrigin { None, Left, Right };

class Image : public Graphic {
public:
    const SpriteRef& Sprite() const { return mSprite; }
    void SetSprite(SpriteRef sprite);
    void SetSprite(std::string_view path) { SetSprite(SpriteRef::Parse(path)); }
    /// Shown in place of the sprite while set (a control's pressed picture); empty to stop.
    void SetOverrideSprite(SpriteRef sprite) { mOverride = std::move(sprite); }
    /// A picture in memory; `key` names it in the texture cache and must change with its content.
    void SetPicture(std::shared_ptr<const Pixmap> picture, std::string key);
    /// An uploaded texture, drawn scaled to the rectangle (it cannot be greyed).
    void SetTexture(TextureId texture);
    /// A solid rectangle of the image's colour.
    void SetPlain();
    void ClearPicture();
    bool HasPicture() const { return mKind != Kind::None; }

    FillOrigin Fill() const { return mFill; }
    void SetFill(FillOrigin origin) { mFill = origin; }
    float FillAmount() const { return mFillAmount; }
    void SetFillAmount(float amount) { mFillAmount = amount < 0 ? 0 : amount > 1 ? 1 : amount; }

    bool Greyed() const { return mGreyed; }
    void SetGreyed(bool greyed) { mGreyed = greyed; }

    /// Sizes the rectangle to the picture's own size (a sprite's authored size, a picture's
    /// pixels); nothing when that is not known.
    void SetNativeSize();

    void Draw(DrawContext& context) override;

private:
    enum class Kind { None, Sprite, Picture, Texture, Plain };

    /// The texture at `pixels` for what the image shows now; 0 when there is none.
    TextureId Prepare(DrawContext& context, Vec2Int pixels);
    /// Draws a frame with fixed edges as nine parts of its picture; false when it is not one.
    bool DrawSliced(DrawContext& context, const Placement& place, Vec2Int pixels, Color color);

    Kind mKind = Kind::None;
    SpriteRef mSprite;
    SpriteRef mOverride;
    std::shared_ptr<const Pixmap> mPicture;
    std::string mPictureKey;
    TextureId mTexture = 0;
    FillOrigin mFill = FillOrigin::None;
    float mFillAmount = 1;
    bool mGreyed = false;
};

}  // namespace eng
