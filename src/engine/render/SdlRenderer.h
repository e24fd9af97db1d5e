#pragma once
// The renderer on SDL: into the desktop window through the window's SDL renderer, or into a
// picture in memory through SDL's software renderer, which is how the headless host, the tests and
// the gallery draw. Destinations are snapped to whole target pixels, so a texture made at the size
// it is shown is copied one to one (the fast path of the software renderer).

#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class SdlRenderer final : public Renderer {
public:
    /// Draws through a window's renderer, which stays the window's.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Renderer* renderer);
    /// Draws into a picture of `pixels`; throws when SDL cannot make one.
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

private:
    struct Texture {
        SDL_Texture* Handle = nullptr;
        int Width = 0, Height = 0;
        // The longest run of rows whose every pixel is fully opaque, [OpaqueTop, OpaqueBottom):
        // copied straight, without blending, when drawn one to one at full alpha.
        int OpaqueTop = 0, OpaqueBottom = 0;
        bool Opaque() const { return OpaqueTop == 0 && OpaqueBottom == Height; }
    };
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    SdlRenderer() = default;
    Letterbox Box() const;
    PixelRect ToPixels(const Rect& canvasRect) const;
    void FillTurned(const Rect& canvasRect, Color color, float rotation);
    /// Fills the canvas with the frame's background, if not yet done, except rows [skipTop, skipBottom).
    void FillPendingBackground(int skipTop = 0, int skipBottom = 0);
    void BlendFillOffscreen(const PixelRect& rect, Color color);
    void CopyOneToOne(const Texture& texture, const SDL_Rect& source, const SDL_Rect& destination);
    void ApplyClip();

    SDL_Renderer* mRenderer = nullptr;
    SDL_Surface* mSurface = nullptr;  // set when drawing offscreen; owned
    Letterbox mBox;  // of the frame being drawn
    std::unordered_map<TextureId, Texture> mTextures;
    TextureId mNextTexture = 1;
    std::vector<PixelRect> mClips;
    std::optional<Color> mPendingBackground;  // the frame's background until something is drawn
};

}  // namespace eng
