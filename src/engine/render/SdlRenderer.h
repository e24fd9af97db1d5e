#pragma once
// The renderer on SDL. A frame is first written down as a list of drawings, each placed in whole
// target pixels with its clip; at the end of the frame the list is compared with the last one, and
// only the pixels that a changed drawing covered, before or now, are drawn again. A frame in which
// nothing changed draws nothing and shows nothing new.
//
// Three targets: a picture in memory (the headless host, the tests, the gallery and the
// benchmarks), a window without a graphics device (the same picture, whose changed parts are
// handed to the window) and a window with one, through the window's SDL renderer, which has no
// picture to keep and draws a changed frame whole. The first two draw with the software blitter;
// destinations are snapped to whole target pixels, so a texture made at the size it is shown is
// copied one to one.

#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftRaster.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

class SdlRenderer final : public Renderer {
public:
    /// Draws through a window's renderer, which stays the window's.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Renderer* renderer);
    /// Draws into a picture of the window's size and hands its changed parts to the window.
    static std::unique_ptr<SdlRenderer> ForWindowSurface(SDL_Window* window);
    /// Draws into a picture of `pixels`; throws when it cannot be made.
    static std::unique_ptr<SdlRenderer> Offscreen(Vec2Int pixels);
    ~SdlRenderer() override;

    Vec2 CanvasSize() const override { return Box().Canvas; }
    Vec2 WindowToCanvas(Vec2 window) const override { return Box().ToCanvas(window); }
    Vec2 CanvasToWindow(Vec2 canvas) const override { return Box().ToTarget(canvas); }
    float PixelsPerCanvasUnit() const override { return Box().Scale; }

    void BeginFrame(Color background) override;
    void Draw(const Quad& quad) override;
    void Fill(const Rect& canvasRect, Color color, float rotation = 0) override;
    void PushClip(const Rect& canvasRect) override;
    void PopClip() override;
    void EndFrame() override;

    TextureId CreateTexture(const Pixmap& pixels) override;
    void DestroyTexture(TextureId texture) override;
    Vec2 TextureSize(TextureId texture) const override;

    Pixmap ReadPixels() const override;
    void Resize(Vec2Int pixels) override;

    Vec2Int TargetPixels() const;
    size_t TextureCount() const { return mTextures.size(); }

    /// What the last frame drew again, in target pixels: empty when nothing changed.
    const std::vector<PixelRect>& Redrawn() const { return mRedrawn; }
    /// Draws the next frame whole, whatever it keeps of the last (the window was uncovered).
    void Invalidate() { mWhole = true; }

private:
    enum class Target { Picture, WindowSurface, WindowRenderer };

    struct Texture {
        SDL_Texture* Handle = nullptr;  // for a window's renderer
        SoftPicture Soft;               // for the software blitter
        int Width = 0, Height = 0;
    };

    /// One drawing of the frame, placed in target pixels, with the clip it was drawn in.
    struct Drawing {
        enum class Kind : uint8_t { Fill, Copy, Turned };
        Kind What = Kind::Fill;
        TextureId Texture = 0;  // none for a fill
        PixelRect Source;       // texture pixels
        PixelRect Destination;  // upright drawings
        Rect Area;              // turned drawings: target pixels before turning
        float Rotation = 0;
        bool FlipX = false;
        Rgba8 Colour;  // a fill's colour or a copy's tint
        PixelRect Clip;
        PixelRect Bounds;  // every pixel it can touch, inside its clip
        friend bool operator==(const Drawing&, const Drawing&) = default;
    };

    SdlRenderer() = default;
    Letterbox Box() const;
    PixelRect ToPixels(const Rect& canvasRect) const;
    SoftTarget Soft() const;
    void Record(Drawing drawing);
    /// The parts of the target to draw again: where this frame's list differs from the last.
    std::vector<PixelRect> Changes() const;
    void DrawSoft(const PixelRect& area);
    /// A rectangle the drawing surely covers with opaque pixels; empty when it knows of none.
    PixelRect OpaquePart(const Drawing& drawing) const;
    void DrawOnWindowRenderer();
    void PresentToWindow(const std::vector<PixelRect>& parts);

    Target mTarget = Target::Picture;
    SDL_Renderer* mRenderer = nullptr;  // a window's; not owned
    SDL_Window* mWindow = nullptr;      // for a window surface; not owned
    SDL_Surface* mSurface = nullptr;    // the picture drawn into, for the two software targets; owned
    Letterbox mBox;  // of the frame being drawn
    std::unordered_map<TextureId, Texture> mTextures;
    TextureId mNextTexture = 1;
    std::vector<PixelRect> mClips;
    Color mBackground;
    std::vector<Drawing> mFrame, mShown;  // the frame being written down and the one on the target
    Color mShownBackground;
    bool mWhole = true;  // the next frame is drawn whole
    std::vector<PixelRect> mRedrawn;
};

}  // namespace eng
