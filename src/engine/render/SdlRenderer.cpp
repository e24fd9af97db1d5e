/*
 * Turns the canvas calls between BeginFrame and EndFrame into a list of drawings, and that list
 * into pixels. Draw and Fill place a shape through mBox; Record cuts it to the top of mClips and
 * appends it to mFrame, so the target stays untouched until EndFrame. There Changes compares
 * mFrame with mShown and DrawSoft replays the list for each changed part, while a window's SDL
 * renderer replays it whole. BeginFrame has to come first, as it sets the letterbox, the bottom
 * clip and the background that the later calls rely on. EndFrame then swaps the two lists, so the
 * next comparison is with what was drawn last.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace eng {
namespace {

// Painted where the target reaches past the canvas. Recorded drawings are clipped to the canvas,
// so they cannot cover it.
constexpr Color SideBarColor{0.035f, 0.031f, 0.09f, 1};
/// Changed parts are gathered into at most this many rectangles; each costs one pass over the
/// frame's list, and more of them would rarely save pixels.
constexpr size_t MostRedrawnParts = 8;

// Adding 0.5 before the cast rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. Values
// outside 0..1 are clamped first, so the cast cannot wrap.
uint8_t Channel(float value) { return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }
// Drawings and backgrounds are compared in this form, so two colours that round to the same bytes
// count as unchanged.
Rgba8 Bytes(Color color) { return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}; }

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

/// Folds `rect` into `parts`: into the part it grows least when that costs no more than drawing
/// it apart, or when there are parts enough already; otherwise it becomes a part of its own.
void AddPart(std::vector<PixelRect>& parts, const PixelRect& rect) {
    if (rect.Empty()) return;
    // An index equal to parts.size() stands for "none found yet", which also covers an empty list.
    size_t best = parts.size();
    long long bestGrowth = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const long long growth = parts[i].Union(rect).Area() - parts[i].Area();
        if (best == parts.size() || growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    // With a 10x10 part at x 0, a 10x10 rectangle at x 10 makes a 20x10 union: growth 100 is no
    // more than its own area of 100, so they merge. At x 20 the union is 30x10, growth 200, and it
    // stays apart unless the list is full.
    if (best < parts.size() && (bestGrowth <= rect.Area() || parts.size() >= MostRedrawnParts)) {
        parts[best] = parts[best].Union(rect);
        // A part that grew may now overlap another; drawing the overlap twice is wasted work.
        for (size_t i = 0; i < parts.size(); ++i)
            if (i != best && !parts[i].Intersect(parts[best]).Empty()) {
                parts[best] = parts[best].Union(parts[i]);
                parts.erase(parts.begin() + long(i));
                // Erasing an earlier entry shifts the grown part down by one, so its index must
                // follow.
                if (i < best) --best;
                // The loop's ++i wraps this to 0. The part has grown again and may now reach parts
                // already passed, so the search restarts; it ends because every merge removes a
                // part.
                i = size_t(-1);
            }
        return;
    }
    parts.push_back(rect);
}

// Runs from SDL's event watch with the renderer as `data`, so the renderer must outlive the watch;
// the destructor removes it.
int SDLCALL WatchWindow(void* data, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 0;
    switch (event->window.event) {
        // After these events the window may no longer hold the last frame, though mShown still
        // says so. Without the call an unchanged frame would draw nothing and leave the window
        // stale.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED: static_cast<SdlRenderer*>(data)->Invalidate(); break;
        default: break;
    }
    return 0;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Renderer* renderer) {
    std::unique_ptr<SdlRenderer> result(new SdlRenderer);
    result->mTarget = Target::WindowRenderer;
    result->mRenderer = renderer;
    result->mBox = result->Box();
    // The watch keeps the bare address. That stays valid when the unique_ptr is moved, because the
    // object itself does not move.
    SDL_AddEventWatch(WatchWindow, result.get());
    return result;
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindowSurface(SDL_Window* window) {
    std::unique_ptr<SdlRenderer> result(new SdlRenderer);
    result->mTarget = Target::WindowSurface;
    result->mWindow = window;
    // The target kind and the window must be set before this, since TargetPixels reads both.
    // Resize only logs a failure, so the null check on the next line turns it into an exception.
    result->Resize(result->TargetPixels());
    if (!result->mSurface) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_AddEventWatch(WatchWindow, result.get());
    return result;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(Vec2Int pixels) {
    std::unique_ptr<SdlRenderer> result(new SdlRenderer);
    // The target kind keeps its default, Picture, so no event watch is needed here and the
    // destructor removes none.
    result->Resize(pixels);
    if (!result->mSurface) throw std::runtime_error(std::string("cannot draw offscreen: ") + SDL_GetError());
    return result;
}

SdlRenderer::~SdlRenderer() {
    if (mTarget != Target::Picture) SDL_DelEventWatch(WatchWindow, this);
    // SDL_DestroyRenderer frees the textures of its renderer too, so this object has to go before
    // the window's renderer does. Handles are null for the software targets.
    for (auto& [id, texture] : mTextures)
        if (texture.Handle) SDL_DestroyTexture(texture.Handle);
    if (mSurface) SDL_FreeSurface(mSurface);
}

void SdlRenderer::Resize(Vec2Int pixels) {
    if (mTarget == Target::WindowRenderer) return;  // a window's size is the window's
    // A size of 0x0, as a window may report, becomes 1x1, so there is still a surface to draw
    // into.
    pixels.x = std::max(pixels.x, 1);
    pixels.y = std::max(pixels.y, 1);
    // BeginFrame comes through here every frame for a window surface. Leaving early at an
    // unchanged size keeps the picture, and with it the chance to redraw only the changes.
    if (mSurface && mSurface->w == pixels.x && mSurface->h == pixels.y) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixels.x, pixels.y, 32, SDL_PIXELFORMAT_ARGB8888);
    // On failure the old picture, if there is one, stays in use at its old size.
    if (!surface) {
        Log::Error("cannot make a picture of {}x{}: {}", pixels.x, pixels.y, SDL_GetError());
        return;
    }
    // SDL gives a surface with alpha the blend mode by default. Turning it off makes the blit in
    // PresentToWindow copy pixels as they are.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    if (mSurface) SDL_FreeSurface(mSurface);
    mSurface = surface;
    mBox = Box();
    // The new surface holds nothing of the last frame, so comparing with mShown would leave most
    // of it blank.
    mWhole = true;
}

Vec2Int SdlRenderer::TargetPixels() const {
    Vec2Int size;
    switch (mTarget) {
        case Target::Picture:
            if (mSurface) size = {mSurface->w, mSurface->h};
            break;
        // Asks the window and not mSurface, which is how BeginFrame notices that the window was
        // resized.
        case Target::WindowSurface: SDL_GetWindowSizeInPixels(mWindow, &size.x, &size.y); break;
        case Target::WindowRenderer:
            if (mRenderer) SDL_GetRendererOutputSize(mRenderer, &size.x, &size.y);
            break;
    }
    return size;
}

// Worked out afresh from the current size on each call. mBox is the copy held for a frame, so all
// its drawings share one scale even if the window changes midway.
Letterbox SdlRenderer::Box() const { return Letterbox::For(TargetPixels(), CanvasWidth, ReferenceCanvasHeight); }

// Rounds the two edges and takes the size from their difference, so neighbours share an edge
// without gap or overlap. At scale 0.5 with no offset, 0..5 becomes 0..3 and 5..10 becomes 3..5;
// rounding the widths would make both 3.
PixelRect SdlRenderer::ToPixels(const Rect& canvasRect) const {
    const Vec2 min = mBox.ToTarget({canvasRect.x, canvasRect.y});
    const Vec2 max = mBox.ToTarget({canvasRect.x + canvasRect.w, canvasRect.y + canvasRect.h});
    PixelRect r;
    r.x = int(std::lround(min.x));
    r.y = int(std::lround(min.y));
    r.w = int(std::lround(max.x)) - r.x;
    r.h = int(std::lround(max.y)) - r.y;
    return r;
}

SoftTarget SdlRenderer::Soft() const {
    if (!mSurface) return {};
    // The pitch is in bytes and a pixel takes four, so this gives the row step in pixels, which
    // can exceed the width.
    return {static_cast<uint32_t*>(mSurface->pixels), mSurface->w, mSurface->h, mSurface->pitch / 4};
}

void SdlRenderer::BeginFrame(Color background) {
    // Must come before Box and the first clip, which are both derived from the new size.
    if (mTarget == Target::WindowSurface) Resize(TargetPixels());  // the picture follows the window
    mBox = Box();
    mFrame.clear();
    mClips.clear();
    // Everything drawn this frame stays on the canvas, off the side bars.
    mClips.push_back(ToPixels({0, 0, mBox.Canvas.x, mBox.Canvas.y}));
    mBackground = background;
}

// Cutting Bounds to the clip keeps hidden drawings out of the list, so a change to them redraws
// nothing. With no clip set, as after EndFrame, the drawing is dropped.
void SdlRenderer::Record(Drawing drawing) {
    drawing.Clip = mClips.empty() ? PixelRect{} : mClips.back();
    drawing.Bounds = drawing.Bounds.Intersect(drawing.Clip);
    if (!drawing.Bounds.Empty()) mFrame.push_back(drawing);
}

void SdlRenderer::Draw(const Quad& quad) {
    auto found = mTextures.find(quad.Texture);
    // Ids start at 1, so texture 0 is not found here and a recorded drawing with texture 0 can
    // only be a fill.
    if (found == mTextures.end() || quad.Tint.a <= 0) return;
    const Texture& texture = found->second;
    Drawing drawing;
    drawing.Texture = quad.Texture;
    drawing.Source = {0, 0, texture.Width, texture.Height};
    if (quad.Source.w > 0 && quad.Source.h > 0)
        drawing.Source = {int(std::lround(quad.Source.x)), int(std::lround(quad.Source.y)), int(std::lround(quad.Source.w)),
                          int(std::lround(quad.Source.h))};
    // A source narrower or lower than half a pixel rounds to nothing and is dropped.
    if (drawing.Source.Empty()) return;
    drawing.Colour = Bytes(quad.Tint);
    // Upright copies are snapped to whole pixels. A flip takes the other path even without
    // rotation, because Copy carries no flip.
    if (quad.Rotation == 0 && !quad.FlipX) {
        drawing.What = Drawing::Kind::Copy;
        drawing.Destination = drawing.Bounds = ToPixels(quad.Destination);
        if (drawing.Destination.Empty()) return;
    } else {
        const Vec2 min = mBox.ToTarget({quad.Destination.x, quad.Destination.y});
        const Vec2 max = mBox.ToTarget({quad.Destination.x + quad.Destination.w, quad.Destination.y + quad.Destination.h});
        drawing.What = Drawing::Kind::Turned;
        drawing.Area = {min.x, min.y, max.x - min.x, max.y - min.y};
        if (drawing.Area.w <= 0 || drawing.Area.h <= 0) return;
        drawing.Rotation = quad.Rotation;
        drawing.FlipX = quad.FlipX;
        drawing.Bounds = soft::TurnedBounds(drawing.Area.x, drawing.Area.y, drawing.Area.w, drawing.Area.h, quad.Rotation);
    }
    Record(drawing);
}

void SdlRenderer::Fill(const Rect& canvasRect, Color color, float rotation) {
    if (color.a <= 0) return;
    Drawing drawing;
    drawing.Colour = Bytes(color);
    if (rotation == 0) {
        drawing.What = Drawing::Kind::Fill;
        drawing.Destination = drawing.Bounds = ToPixels(canvasRect);
    } else {
        // The letterbox scales both axes alike, so the rectangle turns the same on the target.
        if (canvasRect.w <= 0 || canvasRect.h <= 0) return;
        const Vec2 min = mBox.ToTarget({canvasRect.x, canvasRect.y});
        drawing.What = Drawing::Kind::Turned;
        // Scaling the size gives the same as mapping the far corner, since the letterbox offset
        // cancels out. The area stays unrounded, so a slowly turning rectangle does not jump
        // between pixels.
        drawing.Area = {min.x, min.y, canvasRect.w * mBox.Scale, canvasRect.h * mBox.Scale};
        drawing.Rotation = rotation;
        drawing.Bounds = soft::TurnedBounds(drawing.Area.x, drawing.Area.y, drawing.Area.w, drawing.Area.h, rotation);
    }
    Record(drawing);
}

void SdlRenderer::PushClip(const Rect& canvasRect) {
    PixelRect r = ToPixels(canvasRect);
    // Each entry is already cut to the one below it, so the top alone is the clip in force.
    if (!mClips.empty()) r = r.Intersect(mClips.back());
    mClips.push_back(r);
}

void SdlRenderer::PopClip() {
    // The bottom entry is the canvas itself; a PopClip too many leaves it in place.
    if (mClips.size() > 1) mClips.pop_back();
}

std::vector<PixelRect> SdlRenderer::Changes() const {
    std::vector<PixelRect> parts;
    const size_t shared = std::min(mShown.size(), mFrame.size());
    // Equal drawings at the start and the end of both lists are skipped, so a change in the middle
    // costs only its own pixels.
    size_t prefix = 0;
    while (prefix < shared && mShown[prefix] == mFrame[prefix]) ++prefix;
    // The limit of shared - prefix keeps a drawing from being counted at both ends. Going from A A
    // to A A A, the prefix is 2, the suffix stays 0 and only the third A is redrawn.
    size_t suffix = 0;
    while (suffix < shared - prefix && mShown[mShown.size() - 1 - suffix] == mFrame[mFrame.size() - 1 - suffix]) ++suffix;
    const size_t shownEnd = mShown.size() - suffix, frameEnd = mFrame.size() - suffix;
    if (shownEnd - prefix == frameEnd - prefix) {
        // As many drawings as before: each one that differs covers its old and its new pixels.
        for (size_t i = prefix; i < frameEnd; ++i)
            if (!(mShown[i] == mFrame[i])) {
                AddPart(parts, mShown[i].Bounds);
                AddPart(parts, mFrame[i].Bounds);
            }
    } else {
        // With differing counts the middles cannot be paired, so all of both count. Going from A B
        // C to A X B C, the prefix is 1 and the suffix 2, which leaves just X.
        for (size_t i = prefix; i < shownEnd; ++i) AddPart(parts, mShown[i].Bounds);
        for (size_t i = prefix; i < frameEnd; ++i) AddPart(parts, mFrame[i].Bounds);
    }
    return parts;
}

void SdlRenderer::EndFrame() {
    mRedrawn.clear();
    const PixelRect whole{0, 0, TargetPixels().x, TargetPixels().y};
    const Rgba8 background = Bytes(mBackground);
    // A new background shows wherever drawings leave it open, which the lists cannot tell, so it
    // forces a whole redraw.
    if (mWhole || !(Bytes(mShownBackground) == background)) mRedrawn.push_back(whole);
    else mRedrawn = Changes();
    if (!mRedrawn.empty()) {
        if (mTarget == Target::WindowRenderer) {
            DrawOnWindowRenderer();
            mRedrawn = {whole};
        } else {
            for (PixelRect& part : mRedrawn) {
                // Cuts the entry in place, so Redrawn and PresentToWindow see the rectangle inside
                // the target.
                part = part.Intersect(whole);
                DrawSoft(part);
            }
        }
    }
    if (mTarget == Target::WindowSurface) PresentToWindow(mRedrawn);
    // Has to follow the drawing, which reads mFrame. Swapping also keeps the old list's memory for
    // the next frame.
    mShown.swap(mFrame);
    mShownBackground = mBackground;
    mClips.clear();
    mWhole = false;
}

namespace {

/// Calls `draw` with the parts of `visible` outside `cover`: up to four strips around it.
template <class Draw>
void OutsideOf(const PixelRect& visible, const PixelRect& cover, Draw draw) {
    const PixelRect hidden = visible.Intersect(cover);
    if (hidden.Empty()) {
        draw(visible);
        return;
    }
    // Top and bottom strips take the full width, the side strips just the hidden rows, so no pixel
    // is drawn twice and blending stays right. For 10x10 at 0,0 with 4x5 hidden at 2,3 the areas
    // are 30 + 20 + 10 + 20 = 80.
    const PixelRect strips[] = {{visible.x, visible.y, visible.w, hidden.y - visible.y},
                                {visible.x, hidden.Bottom(), visible.w, visible.Bottom() - hidden.Bottom()},
                                {visible.x, hidden.y, hidden.x - visible.x, hidden.h},
                                {hidden.Right(), hidden.y, visible.Right() - hidden.Right(), hidden.h}};
    for (const PixelRect& strip : strips)
        if (!strip.Empty()) draw(strip);
}

}  // namespace

// Must err on the small side: earlier drawings skip these pixels, so a pixel claimed wrongly would
// lose what lies beneath it.
PixelRect SdlRenderer::OpaquePart(const Drawing& drawing) const {
    if (drawing.What == Drawing::Kind::Fill) return drawing.Colour.a == 255 ? drawing.Bounds : PixelRect{};
    if (drawing.What != Drawing::Kind::Copy || !drawing.Colour.White() || drawing.Colour.a != 255) return {};
    auto found = mTextures.find(drawing.Texture);
    if (found == mTextures.end()) return {};
    const SoftPicture& picture = found->second.Soft;
    const PixelRect& source = drawing.Source;
    if (source.x < 0 || source.y < 0 || source.Right() > picture.Width || source.Bottom() > picture.Height) return {};
    // The picture's opaque rows, cut to the rows being copied; the bottom is exclusive.
    const int top = std::max(source.y, picture.OpaqueTop), bottom = std::min(source.Bottom(), picture.OpaqueBottom);
    if (bottom <= top) return {};
    // Unscaled, texture rows match target rows. With source rows 0..100, opaque rows 10..90 and
    // the destination at y 200, the result is 80 rows from y 210.
    if (source.w == drawing.Destination.w && source.h == drawing.Destination.h) {
        const PixelRect rows{drawing.Destination.x, drawing.Destination.y + (top - source.y), drawing.Destination.w,
                             bottom - top};
        return rows.Intersect(drawing.Bounds);
    }
    // When scaled, rows no longer match one to one, so the copy counts only if every source row is
    // opaque.
    return top == source.y && bottom == source.Bottom() ? drawing.Bounds : PixelRect{};
}

void SdlRenderer::DrawSoft(const PixelRect& area) {
    const SoftTarget target = Soft();
    if (!target.Pixels || area.Empty()) return;
    // A pixel that a later drawing covers with opaque ones is never seen, so each drawing skips
    // the largest such rectangle drawn after it, and drawing starts at the last one that covers
    // the whole area (the background is filled only when none does).
    const size_t count = mFrame.size();
    std::vector<PixelRect> opaque(count);
    for (size_t i = 0; i < count; ++i) opaque[i] = OpaquePart(mFrame[i]).Intersect(area);
    // Searches from the end and stops one past the last drawing that covers the whole area, or at
    // 0 when none does. If drawing 3 of 5 covers it, this stops at 4 and the step below makes it
    // 3.
    size_t first = count;
    while (first > 0 && !(opaque[first - 1] == area)) --first;
    const bool background = first == 0;
    if (!background) --first;
    std::vector<PixelRect> coverAfter(count + 1);  // the largest of opaque[i + 1 ...]
    // Runs backwards so each entry builds on the next; the last drawing has nothing after it and
    // keeps an empty cover. Opaque areas of 0, 50 and 20 give covers of 50, 20 and none.
    for (size_t i = count; i-- > 0;)
        coverAfter[i] = i + 1 < count && opaque[i + 1].Area() > coverAfter[i + 1].Area() ? opaque[i + 1] : coverAfter[i + 1];
    if (background) {
        const PixelRect canvas = ToPixels({0, 0, mBox.Canvas.x, mBox.Canvas.y});
        // The background lies under all drawings, so the first one counts as cover too, which
        // coverAfter[0] leaves out.
        const PixelRect cover = count > 0 && opaque[0].Area() > coverAfter[0].Area() ? opaque[0] : coverAfter[0];
        OutsideOf(area, cover, [&](const PixelRect& part) {
            if (!(canvas.Intersect(part) == part)) soft::Fill(target, part, Bytes(SideBarColor), part);
            soft::Fill(target, canvas, Bytes(mBackground), part);
        });
    }
    for (size_t i = first; i < count; ++i) {
        const Drawing& drawing = mFrame[i];
        const PixelRect visible = drawing.Bounds.Intersect(area);
        if (visible.Empty()) continue;
        const Texture* texture = nullptr;
        if (drawing.Texture) {
            auto found = mTextures.find(drawing.Texture);
            if (found == mTextures.end()) continue;  // given back since it was drawn
            texture = &found->second;
        }
        OutsideOf(visible, coverAfter[i], [&](const PixelRect& part) {
            // The part narrows the clip while the full destination is still passed on, so a scaled
            // or turned picture is sampled alike in whichever parts it is drawn.
            const PixelRect clip = drawing.Clip.Intersect(part);
            switch (drawing.What) {
                case Drawing::Kind::Fill: soft::Fill(target, drawing.Destination, drawing.Colour, clip); break;
                case Drawing::Kind::Copy:
                    soft::Copy(target, texture->Soft, drawing.Source, drawing.Destination, drawing.Colour, clip);
                    break;
                case Drawing::Kind::Turned:
                    if (texture)
                        soft::CopyTurned(target, texture->Soft, drawing.Source, drawing.Area.x, drawing.Area.y,
                                         drawing.Area.w, drawing.Area.h, drawing.Rotation, drawing.FlipX, drawing.Colour, clip);
                    else
                        soft::FillTurned(target, drawing.Area.x, drawing.Area.y, drawing.Area.w, drawing.Area.h,
                                         drawing.Rotation, drawing.Colour, clip);
                    break;
            }
        });
    }
}

void SdlRenderer::DrawOnWindowRenderer() {
    auto setClip = [&](const PixelRect& r) {
        // SDL reads an empty clip rectangle as "no clip"; a clip that shows nothing is a 1-pixel one far off.
        const SDL_Rect rect = r.Empty() ? SDL_Rect{-10, -10, 1, 1} : ToSdl(r);
        SDL_RenderSetClipRect(mRenderer, &rect);
    };
    auto setColour = [&](Rgba8 c) { SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a); };
    // The clip belongs to the window's renderer and would cut the canvas fill below if one were
    // still set.
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    setColour(Bytes(SideBarColor));
    SDL_RenderClear(mRenderer);
    const SDL_Rect canvas = ToSdl(ToPixels({0, 0, mBox.Canvas.x, mBox.Canvas.y}));
    setColour(Bytes(mBackground));
    SDL_RenderFillRect(mRenderer, &canvas);
    for (const Drawing& drawing : mFrame) {
        setClip(drawing.Clip);
        const Rgba8 c = drawing.Colour;
        if (!drawing.Texture) {
            SDL_SetRenderDrawBlendMode(mRenderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            setColour(c);
            if (drawing.What == Drawing::Kind::Fill) {
                const SDL_Rect rect = ToSdl(drawing.Destination);
                SDL_RenderFillRect(mRenderer, &rect);
                continue;
            }
            // A turned rectangle is two triangles.
            constexpr float RadiansPerDegree = 3.14159265f / 180;
            // With y pointing down, a positive angle turns clockwise: at 90 degrees the point (1,
            // 0) goes to (0, 1), which is below the centre.
            const float cosine = std::cos(drawing.Rotation * RadiansPerDegree);
            const float sine = std::sin(drawing.Rotation * RadiansPerDegree);
            const Rect& a = drawing.Area;
            const float cx = a.x + a.w / 2, cy = a.y + a.h / 2;
            const Vec2 corners[] = {{-a.w / 2, -a.h / 2}, {a.w / 2, -a.h / 2}, {a.w / 2, a.h / 2}, {-a.w / 2, a.h / 2}};
            SDL_Vertex vertices[4];
            for (int i = 0; i < 4; ++i)
                vertices[i] = SDL_Vertex{SDL_FPoint{cx + corners[i].x * cosine - corners[i].y * sine,
                                                    cy + corners[i].x * sine + corners[i].y * cosine},
                                         SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{0, 0}};
            // Corners run round from the top left, so the two triangles meet along the diagonal
            // from corner 0 to corner 2.
            const int indices[] = {0, 1, 2, 0, 2, 3};
            SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(mRenderer, nullptr, vertices, 4, indices, 6);
            continue;
        }
        auto found = mTextures.find(drawing.Texture);
        if (found == mTextures.end() || !found->second.Handle) continue;
        SDL_Texture* handle = found->second.Handle;
        // Colour and alpha modulation stay with the texture after a copy, so they are set for each
        // drawing, white tints included.
        SDL_SetTextureColorMod(handle, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(handle, c.a);
        const SDL_Rect source = ToSdl(drawing.Source);
        if (drawing.What == Drawing::Kind::Copy) {
            const SDL_Rect destination = ToSdl(drawing.Destination);
            SDL_RenderCopy(mRenderer, handle, &source, &destination);
        } else {
            const SDL_FRect destination{drawing.Area.x, drawing.Area.y, drawing.Area.w, drawing.Area.h};
            // The null centre makes SDL turn the picture about the middle of the destination.
            SDL_RenderCopyExF(mRenderer, handle, &source, &destination, drawing.Rotation, nullptr,
                              drawing.FlipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
    }
    SDL_RenderSetClipRect(mRenderer, nullptr);
    // SDL does not promise that the back buffer keeps its contents after this, which is why this
    // target draws every changed frame from the start.
    SDL_RenderPresent(mRenderer);
}

void SdlRenderer::PresentToWindow(const std::vector<PixelRect>& parts) {
    // Fetched anew each time, because SDL invalidates a window's surface when the window is
    // resized.
    SDL_Surface* window = SDL_GetWindowSurface(mWindow);
    if (!window || !mSurface) return;
    std::vector<SDL_Rect> rects;
    if (window->w != mSurface->w || window->h != mSurface->h) return;  // the next frame follows the new size
    for (const PixelRect& part : parts) {
        SDL_Rect rect = ToSdl(part);
        // SDL_BlitSurface writes the clipped result into its destination rectangle, so it gets a
        // copy and `rect` stays as it was for the update.
        SDL_Rect placed = rect;
        SDL_BlitSurface(mSurface, &rect, window, &placed);
        rects.push_back(rect);
    }
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(mWindow, rects.data(), int(rects.size()));
}

TextureId SdlRenderer::CreateTexture(const Pixmap& pixels) {
    // Multiplying as size_t keeps large sizes from overflowing int; the 4 is the bytes per pixel.
    if (pixels.Empty() || pixels.Rgba.size() < size_t(pixels.Width) * size_t(pixels.Height) * 4) {
        Log::Error("cannot make a texture from an empty or short picture ({}x{})", pixels.Width, pixels.Height);
        return 0;
    }
    Texture texture;
    texture.Width = pixels.Width;
    texture.Height = pixels.Height;
    if (mTarget == Target::WindowRenderer) {
        // This surface borrows the caller's pixels without copying them, so it is freed again
        // before the function returns.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.Rgba.data()), pixels.Width,
                                                                  pixels.Height, 32, pixels.Width * 4,
                                                                  SDL_PIXELFORMAT_RGBA32);
        texture.Handle = surface ? SDL_CreateTextureFromSurface(mRenderer, surface) : nullptr;
        if (surface) SDL_FreeSurface(surface);
        if (!texture.Handle) {
            Log::Error("cannot make a texture of {}x{}: {}", pixels.Width, pixels.Height, SDL_GetError());
            return 0;
        }
        SDL_SetTextureBlendMode(texture.Handle, SDL_BLENDMODE_BLEND);
    } else {
        texture.Soft = SoftPicture::From(pixels);
    }
    // Ids count up and are not given out again after DestroyTexture. Changes relies on this: equal
    // ids in both lists mean equal pixels.
    const TextureId id = mNextTexture++;
    mTextures.emplace(id, std::move(texture));
    return id;
}

// An unknown id is ignored. Drawings already recorded with a destroyed texture stay in the list
// and are skipped when it is replayed.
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
    const Vec2Int size = mSurface ? Vec2Int{mSurface->w, mSurface->h} : TargetPixels();
    Pixmap pixels(size.x, size.y);
    if (pixels.Empty()) return pixels;
    // The software targets are read from mSurface, not from the window, and converted to RGBA byte
    // order. Both SDL calls return 0 on success.
    const int read = mSurface ? SDL_ConvertPixels(size.x, size.y, SDL_PIXELFORMAT_ARGB8888, mSurface->pixels,
                                                  mSurface->pitch, SDL_PIXELFORMAT_RGBA32, pixels.Rgba.data(), size.x * 4)
                              : SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.Rgba.data(),
                                                     size.x * 4);
    if (read != 0) {
        Log::Error("cannot read the picture back: {}", SDL_GetError());
        return {};
    }
    return pixels;
}

}  // namespace eng
