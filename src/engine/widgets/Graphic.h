#pragma once
// The base of everything that draws on the canvas (images, text, filled shapes): a colour that
// tints it, whether it catches the pointer, and the two operations the canvas calls while walking
// its layers. A graphic draws in its node's RectTransform.

#include "engine/render/Renderer.h"
#include "engine/widgets/RectTransform.h"

namespace eng {

class TextureCache;

/// Where a graphic lands on the canvas: an upright rectangle in canvas units (y down from the
/// top) turned by `Rotation` degrees clockwise about its centre.
struct Placement {
    Rect Area;
    float Rotation = 0;
    bool FlipX = false;
};

/// What the canvas hands a graphic when it draws: the renderer, the alpha of the enclosing
/// canvas groups, the canvas size and the texture cache of the frame.
struct DrawContext {
    Renderer& Target;
    float GroupAlpha = 1;
    Vec2 CanvasSize{CanvasWidth, ReferenceCanvasHeight};
    TextureCache* Textures = nullptr;

    /// World units to canvas units (y down from the top).
    Vec2 ToCanvas(Vec3 world) const {
        return {world.x * CanvasPixelsPerUnit + CanvasSize.x / 2, CanvasSize.y / 2 - world.y * CanvasPixelsPerUnit};
    }
    /// The whole target pixels a canvas rectangle covers, rounded as the renderer rounds.
    Vec2Int PixelSize(const Rect& area) const;
    /// The rectangle of exactly `pixels` whose top-left corner is the target pixel nearest `topLeft`:
    /// a texture of that size drawn there is copied one to one.
    Rect PixelAligned(Vec2 topLeft, Vec2Int pixels) const;
};

class Graphic : public Component {
public:
    Color GetColor() const { return mColor; }
    void SetColor(Color color) { mColor = color; }
    float Alpha() const { return mColor.a; }
    void SetAlpha(float alpha) { mColor.a = alpha; }

    /// A second colour multiplied in by controls (a button's pressed or disabled look), so that
    /// the graphic's own colour stays the author's.
    Color StateTint() const { return mStateTint; }
    void SetStateTint(Color tint) { mStateTint = tint; }

    /// Whether the pointer stops at this graphic; an invisible one can still catch it.
    bool RaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool on) { mRaycastTarget = on; }

    virtual void Draw(DrawContext& context) = 0;
    /// Whether a world point falls on the graphic; by default its rectangle.
    virtual bool HitTest(Vec2 world) const;

    RectTransform& Rect() const { return *RectTransform::Of(GetNode()); }

    /// Where the node's rectangle lands on the canvas.
    Placement Place(const DrawContext& context) const;
    /// The graphic's colour with the state tint and the group alpha applied.
    Color DrawColor(const DrawContext& context) const;

private:
    Color mColor;
    Color mStateTint;
    bool mRaycastTarget = true;
};

}  // namespace eng
