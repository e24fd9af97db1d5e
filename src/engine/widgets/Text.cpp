#include "engine/widgets/Text.h"

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

uint32_t Packed(Color c) {
    auto channel = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

}  // namespace

Text::Layout Text::LayOut(Vec2Int box, float pixelsPerUnit) const {
    Font& font = Font::Instance();
    Layout layout;
    const int outline = int(std::lround(mOutlineWidth * pixelsPerUnit));
    const int minSize = std::max(1, int(std::lround(std::min(mMinFontSize, mFontSize) * pixelsPerUnit)));
    int size = std::max(1, int(std::lround(mFontSize * pixelsPerUnit)));
    const int usableWidth = box.x - 2 * outline;
    while (true) {
        const MeasureText measure = [&](std::string_view text) { return font.Width(text, size); };
        layout.Lines = BreakLines(mText, mWrap ? std::max(1, usableWidth) : 0, measure);
        layout.PixelSize = size;
        layout.LineHeight = int(std::lround(font.LineHeight(size) * mLineSpacing));
        layout.Width = 0;
        for (const auto& line : layout.Lines) layout.Width = std::max(layout.Width, measure(line) + 2 * outline);
        const int lines = int(layout.Lines.size());
        layout.Height = lines > 0 ? layout.LineHeight * (lines - 1) + font.LineHeight(size) + 2 * outline : 0;
        layout.Fits = layout.Width <= box.x && layout.Height <= box.y;
        if (layout.Fits || !mShrink || size <= minSize) return layout;
        size = std::max(minSize, size - std::max(1, size / 16));
    }
}

float Text::PreferredWidth() const {
    return float(Font::Instance().Width(mText, int(std::lround(mFontSize)))) + 2 * mOutlineWidth;
}

Pixmap Text::Render(const Layout& layout, int boxWidth, int outline) const {
    Font& font = Font::Instance();
    const int width = std::max(boxWidth, layout.Width);
    Pixmap pixels(width, std::max(1, layout.Height));
    const Color ink{GetColor().r, GetColor().g, GetColor().b, 1};
    for (size_t i = 0; i < layout.Lines.size(); ++i) {
        const std::string& line = layout.Lines[i];
        const int lineWidth = font.Width(line, layout.PixelSize) + 2 * outline;
        const int x = mHAlign == HAlign::Left ? 0 : mHAlign == HAlign::Right ? width - lineWidth : (width - lineWidth) / 2;
        font.Paint(pixels, x, int(i) * layout.LineHeight, line, layout.PixelSize, ink, outline, mOutlineColor);
    }
    return pixels;
}

void Text::Draw(DrawContext& context) {
    if (mText.empty() || !context.Textures || !Font::Instance().Available()) return;
    const Placement place = Place(context);
    const Color color = DrawColor(context);
    if (color.a <= 0) return;
    const Vec2Int box = context.PixelSize(place.Area);
    if (box.x <= 0 || box.y <= 0) return;
    const float perUnit = context.Target.PixelsPerCanvasUnit();
    const int outline = int(std::lround(mOutlineWidth * perUnit));
    // The colour's alpha and the state tint go in at drawing, so fading does not re-render.
    const std::string key =
        fmt::format("text:{}|{}|{}|{}|{}|{}|{}|{}|{:08x}|{}|{:08x}", mText, mFontSize, mMinFontSize, box.x, box.y,
                    int(mHAlign), mWrap, mShrink, Packed({GetColor().r, GetColor().g, GetColor().b, 1}), outline,
                    Packed(mOutlineColor)) + fmt::format("|{}|{}", mLineSpacing, perUnit);
    Vec2Int textPixels;
    const TextureId texture = context.Textures->Get(key, [&] {
        const Layout layout = LayOut(box, perUnit);
        return layout.Lines.empty() ? Pixmap{} : Render(layout, box.x, outline);
    });
    if (!texture) return;
    const Vec2 size = context.Target.TextureSize(texture);
    textPixels = {int(size.x), int(size.y)};
    const float unitsW = float(textPixels.x) / perUnit, unitsH = float(textPixels.y) / perUnit;
    Vec2 topLeft{place.Area.x + (place.Area.w - unitsW) / 2, place.Area.y};
    if (mVAlign == VAlign::Middle) topLeft.y += (place.Area.h - unitsH) / 2;
    if (mVAlign == VAlign::Bottom) topLeft.y += place.Area.h - unitsH;
    Quad quad;
    quad.Texture = texture;
    quad.Destination = context.PixelAligned(topLeft, textPixels);
    quad.Tint = {StateTint().r, StateTint().g, StateTint().b, color.a};
    quad.Rotation = place.Rotation;
    context.Target.Draw(quad);
}

}  // namespace eng
