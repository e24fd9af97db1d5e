#pragma once
// The base of everything that draws on the canvas (images, text, filled shapes): a colour that
// tints it, whether it catches the pointer, and the two operations the canvas calls while walking
// its layers. A graphic draws in its node's RectTransform.

#include "engine/render/Renderer.h"
#include "engine/widgets/RectTransform.h"

namespace eng {

/// What the canvas hands a graphic when it draws: the renderer, the alpha of the enclosing
/// canvas groups, and how canvas-local rectangles map to the target.
struct DrawContext {
    Renderer& Target;
    float GroupAlpha = 1;
};

class Graphic : public Component {
public:
    Color GetColor() const { return mColor; }
    void SetColor(Color color) { mColor = color; }
    float Alpha() const { return mColor.a; }
    void SetAlpha(float alpha) { mColor.a = alpha; }

    /// Whether the pointer stops at this graphic; an invisible one can still catch it.
    bool RaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool on) { mRaycastTarget = on; }

    virtual void Draw(DrawContext& context) = 0;
    /// Whether a world point falls on the graphic; by default its rectangle.
    virtual bool HitTest(Vec2 world) const;

    RectTransform& Rect() const { return *RectTransform::Of(GetNode()); }

private:
    Color mColor;
    bool mRaycastTarget = true;
};

}  // namespace eng
