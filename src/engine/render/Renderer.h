#pragma once
// Draws textured quads and filled rectangles on the 1080-wide portrait canvas. The canvas is
// letterboxed into whatever the target is: wider windows get side bars, taller ones get more
// canvas height (the canvas is always 1080 units wide). The desktop draws into its window; the
// headless host draws with a software renderer into a picture that can be written to PNG.

#include "engine/render/Pixmap.h"
#include "engine/scene/Math.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace eng {

/// A picture uploaded for drawing; 0 is none.
using TextureId = uint32_t;

constexpr float CanvasWidth = 1080;
constexpr float ReferenceCanvasHeight = 1920;
constexpr float CanvasPixelsPerUnit = 100;  // one world unit is 100 canvas pixels

struct Quad {
    TextureId Texture = 0;
    Rect Source;       // in texture pixels; empty for the whole texture
    Rect Destination;  // in canvas units, y down from the top
    Color Tint;        // multiplies the texture; alpha included
    float Rotation = 0;  // degrees, clockwise, about the destination's centre
    bool FlipX = false;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    /// The canvas for the current target size: 1080 wide, at least 1920 tall.
    virtual Vec2 CanvasSize() const = 0;
    /// Window pixels to canvas units and back.
    virtual Vec2 WindowToCanvas(Vec2 window) const = 0;
    virtual Vec2 CanvasToWindow(Vec2 canvas) const = 0;
    /// Canvas units to target pixels, for rasterising at the size shown.
    virtual float PixelsPerCanvasUnit() const = 0;

    virtual void BeginFrame(Color background) = 0;
    virtual void Draw(const Quad& quad) = 0;
    /// Fills a rectangle turned by `rotation` degrees clockwise about its centre.
    virtual void Fill(const Rect& canvasRect, Color color, float rotation = 0) = 0;
    /// Limits drawing to a canvas rectangle until the matching PopClip; clips nest by intersection.
    virtual void PushClip(const Rect& canvasRect) = 0;
    virtual void PopClip() = 0;
    virtual void EndFrame() = 0;

    virtual TextureId CreateTexture(const Pixmap& pixels) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    virtual Vec2 TextureSize(TextureId texture) const = 0;

    /// What the target shows now, for screenshots and tests.
    virtual Pixmap ReadPixels() const = 0;

    /// Gives a target that the engine sizes itself (a picture in memory) a new size; a window's
    /// target follows the window and ignores this.
    virtual void Resize(Vec2Int pixels) {}
};

}  // namespace eng
