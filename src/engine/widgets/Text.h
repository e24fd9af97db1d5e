#pragma once
// A label: UTF-8 text (Chinese included) in the game's face, aligned in its rectangle, wrapped at
// the places Unicode allows (never before "，"), and shrunk step by step down to a smallest size
// when it would not fit its box. The rendered lines are kept in the canvas's texture cache under
// (text, pixel size, colour, box width), so an unchanged label costs one copy per frame.
//
// Labels do not catch the pointer unless asked to: a label on a button leaves the press to the
// button, and floating numbers over the board leave it to the blocks.

#include "engine/widgets/Graphic.h"

#include <string>
#include <vector>

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Text : public Graphic {
public:
    static constexpr float DefaultFontSize = 36;
    static constexpr float DefaultMinFontSize = 24;

    Text() { SetRaycastTarget(false); }

    const std::string& GetText() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }

    /// Sizes in canvas pixels.
    float FontSize() const { return mFontSize; }
    void SetFontSize(float size) { mFontSize = size; }
    float MinFontSize() const { return mMinFontSize; }
    void SetMinFontSize(float size) { mMinFontSize = size; }

    HAlign HorizontalAlign() const { return mHAlign; }
    VAlign VerticalAlign() const { return mVAlign; }
    void SetAlignment(HAlign horizontal, VAlign vertical) {
        mHAlign = horizontal;
        mVAlign = vertical;
    }
    bool Wrap() const { return mWrap; }
    void SetWrap(bool wrap) { mWrap = wrap; }
    bool ShrinkToFit() const { return mShrink; }
    void SetShrinkToFit(bool shrink) { mShrink = shrink; }
    /// Line advance as a share of the face's own.
    void SetLineSpacing(float spacing) { mLineSpacing = spacing; }
    /// An outline around the glyphs, `width` canvas pixels; 0 for none.
    void SetOutline(Color color, float width) {
        mOutlineColor = color;
        mOutlineWidth = width;
    }

    /// How the text lies out in a box of `box` target pixels at `pixelsPerUnit`.
    struct Layout {
        std::vector<std::string> Lines;
        int PixelSize = 0;
        int LineHeight = 0;
        int Width = 0;   // the widest line
        int Height = 0;  // all lines
        bool Fits = true;
    };
    Layout LayOut(Vec2Int box, float pixelsPerUnit) const;

    /// The width the text takes on one line, in canvas pixels, at its font size.
    float PreferredWidth() const;

    void Draw(DrawContext& context) override;

private:
    Pixmap Render(const Layout& layout, int boxWidth, int outline) const;

    std::string mText;
    float mFontSize = DefaultFontSize;
    float mMinFontSize = DefaultMinFontSize;
    HAlign mHAlign = HAlign::Center;
    VAlign mVAlign = VAlign::Middle;
    bool mWrap = true;
    bool mShrink = true;
    float mLineSpacing = 1;
    Color mOutlineColor{0, 0, 0, 0};
    float mOutlineWidth = 0;
};

}  // namespace eng
