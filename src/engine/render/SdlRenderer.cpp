#include "engine/render/SdlRenderer.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace eng {
namespace {

constexpr Color SideBarColor{0.035f, 0.031f, 0.09f, 1};
/// Each change of a texture's blend mode costs the software renderer a new blit set-up: a texture
/// is drawn in parts only when its opaque rows hold at least this many pixels.
constexpr int MinPixelsCopiedStraight = 1 << 16;

uint8_t Channel(float value) { return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Renderer* renderer) {
    std::unique_ptr<SdlRenderer> result(new SdlRenderer);
    result->mRenderer = renderer;
    result->mBox = result->Box();
    return result;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(Vec2Int pixels) {
    std::unique_ptr<SdlRenderer> result(new SdlRenderer);
    result->Resize(pixels);
    if (!result->mRenderer) throw std::runtime_error(std::string("cannot draw offscreen: ") + SDL_GetError());
    return result;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, texture] : mTextures) SDL_DestroyTexture(texture.Handle);
    if (mSurface) {
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mSurface);
    }
}

void SdlRenderer::Resize(Vec2Int pixels) {
    if (mRenderer && !mSurface) return;  // a window's size is the window's
    if (mSurface && mSurface->w == pixels.x && mSurface->h == pixels.y) return;
    pixels.x = std::max(pixels.x, 1);
    pixels.y = std::max(pixels.y, 1);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixels.x, pixels.y, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::Error("cannot make an offscreen picture of {}x{}: {}", pixels.x, pixels.y, SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    // Textures belong to the renderer that made them: move each one over to the new renderer.
    for (auto& [id, texture] : mTextures) {
        SDL_Texture* old = texture.Handle;
        int pitch = 0;
        void* data = nullptr;
        SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, texture.Width, texture.Height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* moved = nullptr;
        if (copy && SDL_LockTexture(old, nullptr, &data, &pitch) == 0) {
            for (int y = 0; y < texture.Height; ++y)
                std::memcpy(static_cast<uint8_t*>(copy->pixels) + y * copy->pitch, static_cast<uint8_t*>(data) + y * pitch,
                            size_t(texture.Width) * 4);
            SDL_UnlockTexture(old);
            moved = SDL_CreateTextureFromSurface(renderer, copy);
            if (moved) SDL_SetTextureBlendMode(moved, SDL_BLENDMODE_BLEND);
        }
        if (copy) SDL_FreeSurface(copy);
        SDL_DestroyTexture(old);
        texture.Handle = moved;
    }
    if (mSurface) {
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mSurface);
    }
    mSurface = surface;
    mRenderer = renderer;
    mBox = Box();
}

Vec2Int SdlRenderer::TargetPixels() const {
    if (mSurface) return {mSurface->w, mSurface->h};
    Vec2Int size;
    if (mRenderer) SDL_GetRendererOutputSize(mRenderer, &size.x, &size.y);
    return size;
}

Letterbox SdlRenderer::Box() const { return Letterbox::For(TargetPixels(), CanvasWidth, ReferenceCanvasHeight); }

SdlRenderer::PixelRect SdlRenderer::ToPixels(const Rect& canvasRect) const {
    const Vec2 min = mBox.ToTarget({canvasRect.x, canvasRect.y});
    const Vec2 max = mBox.ToTarget({canvasRect.x + canvasRect.w, canvasRect.y + canvasRect.h});
    PixelRect r;
    r.x = int(std::lround(min.x));
    r.y = int(std::lround(min.y));
    r.w = int(std::lround(max.x)) - r.x;
    r.h = int(std::lround(max.y)) - r.y;
    return r;
}

void SdlRenderer::BeginFrame(Color background) {
    mBox = Box();
    mClips.clear();
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    if (mBox.Offset.x > 0 || mBox.Offset.y > 0) {
        SDL_SetRenderDrawColor(mRenderer, Channel(SideBarColor.r), Channel(SideBarColor.g), Channel(SideBarColor.b), 255);
        SDL_RenderClear(mRenderer);
    }
    // Everything drawn this frame stays on the canvas, off the side bars.
    mClips.push_back(ToPixels({0, 0, mBox.Canvas.x, mBox.Canvas.y}));
    ApplyClip();
    // Filled when the first drawing comes: a backdrop across the canvas leaves only its edges to fill.
    mPendingBackground = background;
}

void SdlRenderer::FillPendingBackground(int skipTop, int skipBottom) {
    if (!mPendingBackground || mClips.empty()) return;
    const Color background = *mPendingBackground;
    mPendingBackground.reset();
    const PixelRect canvas = mClips.front();
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, Channel(background.r), Channel(background.g), Channel(background.b), 255);
    const int top = std::clamp(skipTop, canvas.y, canvas.y + canvas.h);
    const int bottom = std::clamp(skipBottom, top, canvas.y + canvas.h);
    const SDL_Rect above{canvas.x, canvas.y, canvas.w, top - canvas.y};
    const SDL_Rect below{canvas.x, bottom, canvas.w, canvas.y + canvas.h - bottom};
    if (above.h > 0) SDL_RenderFillRect(mRenderer, &above);
    if (below.h > 0) SDL_RenderFillRect(mRenderer, &below);
    ApplyClip();
}

void SdlRenderer::EndFrame() {
    FillPendingBackground();
    mClips.clear();
    SDL_RenderSetClipRect(mRenderer, nullptr);
    if (mSurface) SDL_RenderFlush(mRenderer);
}

void SdlRenderer::Draw(const Quad& quad) {
    auto found = mTextures.find(quad.Texture);
    if (found == mTextures.end() || !found->second.Handle || quad.Tint.a <= 0) return;
    const Texture& texture = found->second;
    const PixelRect dst = ToPixels(quad.Destination);
    if (dst.w <= 0 || dst.h <= 0) return;
    SDL_Rect source{0, 0, texture.Width, texture.Height};
    if (quad.Source.w > 0 && quad.Source.h > 0)
        source = {int(std::lround(quad.Source.x)), int(std::lround(quad.Source.y)), int(std::lround(quad.Source.w)),
                  int(std::lround(quad.Source.h))};
    if (source.w <= 0 || source.h <= 0) return;
    const uint8_t alpha = Channel(quad.Tint.a);
    SDL_SetTextureColorMod(texture.Handle, Channel(quad.Tint.r), Channel(quad.Tint.g), Channel(quad.Tint.b));
    SDL_SetTextureAlphaMod(texture.Handle, alpha);
    const SDL_Rect destination{dst.x, dst.y, dst.w, dst.h};
    const bool upright = quad.Rotation == 0 && !quad.FlipX;
    if (upright && alpha == 255 && source.w == destination.w && source.h == destination.h) {
        CopyOneToOne(texture, source, destination);
        return;
    }
    FillPendingBackground();
    SDL_SetTextureBlendMode(texture.Handle, texture.Opaque() && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (upright)
        SDL_RenderCopy(mRenderer, texture.Handle, &source, &destination);
    else
        SDL_RenderCopyEx(mRenderer, texture.Handle, &source, &destination, quad.Rotation, nullptr,
                         quad.FlipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderer::CopyOneToOne(const Texture& texture, const SDL_Rect& source, const SDL_Rect& destination) {
    // Blending an opaque pixel gives the pixel itself, so the opaque rows (all of a backdrop but
    // its rounded corners) are copied straight, and only the rows around them are blended.
    int top = std::clamp(texture.OpaqueTop, source.y, source.y + source.h);
    int bottom = std::clamp(texture.OpaqueBottom, top, source.y + source.h);
    const bool inParts = top > source.y || bottom < source.y + source.h;
    if (inParts && (bottom - top) * source.w < MinPixelsCopiedStraight) top = bottom = source.y + source.h;
    if (mPendingBackground) {
        // Opaque rows from edge to edge of an unclipped canvas hide the background: it is not filled there.
        const PixelRect& canvas = mClips.front();
        const bool across = mClips.size() == 1 && destination.x <= canvas.x &&
                            destination.x + destination.w >= canvas.x + canvas.w;
        if (across) FillPendingBackground(destination.y + (top - source.y), destination.y + (bottom - source.y));
        else FillPendingBackground();
    }
    auto copyRows = [&](int from, int to, SDL_BlendMode mode) {
        if (to <= from) return;
        const SDL_Rect part{source.x, from, source.w, to - from};
        const SDL_Rect placed{destination.x, destination.y + (from - source.y), destination.w, to - from};
        SDL_SetTextureBlendMode(texture.Handle, mode);
        SDL_RenderCopy(mRenderer, texture.Handle, &part, &placed);
    };
    copyRows(source.y, top, SDL_BLENDMODE_BLEND);
    copyRows(top, bottom, SDL_BLENDMODE_NONE);
    copyRows(bottom, source.y + source.h, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Fill(const Rect& canvasRect, Color color, float rotation) {
    if (color.a <= 0) return;
    FillPendingBackground();
    const uint8_t alpha = Channel(color.a);
    if (rotation != 0) {
        FillTurned(canvasRect, color, rotation);
        return;
    }
    const PixelRect r = ToPixels(canvasRect);
    if (r.w <= 0 || r.h <= 0) return;
    if (alpha < 255 && mSurface) {
        BlendFillOffscreen(r, color);
        return;
    }
    SDL_SetRenderDrawBlendMode(mRenderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(mRenderer, Channel(color.r), Channel(color.g), Channel(color.b), alpha);
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_RenderFillRect(mRenderer, &rect);
}

void SdlRenderer::BlendFillOffscreen(const PixelRect& rect, Color color) {
    // The software renderer blends a filled rectangle one pixel at a time; this loop gives the
    // same bytes (its premultiplied blend, divided by 255) in a form the compiler vectorises.
    const PixelRect limit = mClips.empty() ? PixelRect{0, 0, mSurface->w, mSurface->h} : mClips.back();
    const int x0 = std::max({rect.x, limit.x, 0}), y0 = std::max({rect.y, limit.y, 0});
    const int x1 = std::min({rect.x + rect.w, limit.x + limit.w, mSurface->w});
    const int y1 = std::min({rect.y + rect.h, limit.y + limit.h, mSurface->h});
    if (x1 <= x0 || y1 <= y0) return;
    SDL_RenderFlush(mRenderer);  // what was drawn before lies under this fill
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the bytes of a pixel are read in little-endian order");
    const uint16_t a = Channel(color.a), keep = 255 - a;
    // Added to each byte of an ARGB8888 pixel as it lies in memory (blue, green, red, alpha).
    const uint16_t add[4] = {uint16_t(Channel(color.b) * a / 255), uint16_t(Channel(color.g) * a / 255),
                             uint16_t(Channel(color.r) * a / 255), a};
    // keep * v / 255 for every byte, exact for products below 65536, in 16-bit lanes.
    auto scaled = [keep](uint8_t v) { const uint16_t x = uint16_t(keep * v); return uint16_t((x + 1 + (x >> 8)) >> 8); };
    for (int y = y0; y < y1; ++y) {
        uint8_t* pixel = static_cast<uint8_t*>(mSurface->pixels) + y * mSurface->pitch + x0 * 4;
        for (int x = x0; x < x1; ++x, pixel += 4)
            for (int c = 0; c < 4; ++c) pixel[c] = uint8_t(scaled(pixel[c]) + add[c]);
    }
}

void SdlRenderer::FillTurned(const Rect& canvasRect, Color color, float rotation) {
    // A turned rectangle is two triangles; its corners are turned in canvas units, where both
    // axes have the same scale, and then placed on the target.
    if (canvasRect.w <= 0 || canvasRect.h <= 0) return;
    constexpr float RadiansPerDegree = 3.14159265f / 180;
    const float radians = rotation * RadiansPerDegree;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const Vec2 centre{canvasRect.x + canvasRect.w / 2, canvasRect.y + canvasRect.h / 2};
    const SDL_Color vertexColor{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    const Vec2 corners[] = {{-canvasRect.w / 2, -canvasRect.h / 2},
                            {canvasRect.w / 2, -canvasRect.h / 2},
                            {canvasRect.w / 2, canvasRect.h / 2},
                            {-canvasRect.w / 2, canvasRect.h / 2}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        // Clockwise on screen, where y points down.
        const Vec2 turned{centre.x + corners[i].x * cosine - corners[i].y * sine,
                          centre.y + corners[i].x * sine + corners[i].y * cosine};
        const Vec2 target = mBox.ToTarget(turned);
        vertices[i] = SDL_Vertex{SDL_FPoint{target.x, target.y}, vertexColor, SDL_FPoint{0, 0}};
    }
    const int indices[] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(mRenderer, nullptr, vertices, 4, indices, 6);
}

void SdlRenderer::PushClip(const Rect& canvasRect) {
    PixelRect r = ToPixels(canvasRect);
    if (!mClips.empty()) {
        const PixelRect& outer = mClips.back();
        const int x0 = std::max(r.x, outer.x), y0 = std::max(r.y, outer.y);
        const int x1 = std::min(r.x + r.w, outer.x + outer.w), y1 = std::min(r.y + r.h, outer.y + outer.h);
        r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    mClips.push_back(r);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (mClips.size() > 1) mClips.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    if (mClips.empty()) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        return;
    }
    const PixelRect& r = mClips.back();
    // SDL reads an empty clip rectangle as "no clip"; a clip that shows nothing is a 0-wide one far off.
    const SDL_Rect rect = r.w > 0 && r.h > 0 ? SDL_Rect{r.x, r.y, r.w, r.h} : SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(mRenderer, &rect);
}

TextureId SdlRenderer::CreateTexture(const Pixmap& pixels) {
    if (pixels.Empty() || pixels.Rgba.size() < size_t(pixels.Width) * size_t(pixels.Height) * 4) {
        Log::Error("cannot make a texture from an empty or short picture ({}x{})", pixels.Width, pixels.Height);
        return 0;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.Rgba.data()), pixels.Width,
                                                              pixels.Height, 32, pixels.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("cannot make a texture: {}", SDL_GetError());
        return 0;
    }
    SDL_Texture* handle = nullptr;
    if (mSurface) {
        // The software renderer keeps a texture as a surface; one in the target's own format
        // blends without conversion and can be locked to move it to a resized target.
        handle = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pixels.Width,
                                   pixels.Height);
        if (handle) {
            void* data = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(handle, nullptr, &data, &pitch) == 0) {
                SDL_ConvertPixels(pixels.Width, pixels.Height, SDL_PIXELFORMAT_RGBA32, pixels.Rgba.data(), pixels.Width * 4,
                                  SDL_PIXELFORMAT_ARGB8888, data, pitch);
                SDL_UnlockTexture(handle);
            }
        }
    } else {
        handle = SDL_CreateTextureFromSurface(mRenderer, surface);
    }
    SDL_FreeSurface(surface);
    if (!handle) {
        Log::Error("cannot make a texture of {}x{}: {}", pixels.Width, pixels.Height, SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    Texture texture{handle, pixels.Width, pixels.Height};
    for (int y = 0, runStart = 0; y < pixels.Height; ++y) {
        const uint8_t* row = pixels.Row(y);
        bool opaque = true;
        for (int x = 0; x < pixels.Width && opaque; ++x) opaque = row[x * 4 + 3] == 255;
        if (!opaque) {
            runStart = y + 1;
        } else if (y + 1 - runStart > texture.OpaqueBottom - texture.OpaqueTop) {
            texture.OpaqueTop = runStart;
            texture.OpaqueBottom = y + 1;
        }
    }
    const TextureId id = mNextTexture++;
    mTextures[id] = texture;
    return id;
}

void SdlRenderer::DestroyTexture(TextureId texture) {
    auto found = mTextures.find(texture);
    if (found == mTextures.end()) return;
    if (found->second.Handle) SDL_DestroyTexture(found->second.Handle);
    mTextures.erase(found);
}

Vec2 SdlRenderer::TextureSize(TextureId texture) const {
    auto found = mTextures.find(texture);
    if (found == mTextures.end()) return {};
    return {float(found->second.Width), float(found->second.Height)};
}

Pixmap SdlRenderer::ReadPixels() const {
    const Vec2Int size = TargetPixels();
    Pixmap pixels(size.x, size.y);
    if (pixels.Empty()) return pixels;
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.Rgba.data(), size.x * 4) != 0) {
        Log::Error("cannot read the picture back: {}", SDL_GetError());
        return {};
    }
    return pixels;
}

}  // namespace eng
