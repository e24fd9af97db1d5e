#pragma once
// The game's text face (LXGW WenKai Bold) at any pixel size: measuring, line metrics and painting
// a line of UTF-8 into a picture, with an optional outline. Faces are opened once per size and
// closed with the engine.

#include "engine/render/Pixmap.h"
#include "engine/scene/Math.h"

#include <filesystem>
#include <map>
#include <string_view>

namespace eng {

class Font {
public:
    static Font& Instance();
    ~Font();

    /// Whether the face file was found and opens; without it texts draw nothing.
    bool Available();
    const std::filesystem::path& File() const { return mFile; }

    int Width(std::string_view text, int pixelSize);
    int LineHeight(int pixelSize);

    /// Paints `text` with its top-left corner at (x, y) of `into`, blending over what is there.
    /// With `outlinePixels` > 0 the glyphs get an outline of that width in `outline`; the text
    /// then starts `outlinePixels` further right and down.
    void Paint(Pixmap& into, int x, int y, std::string_view text, int pixelSize, Color color, int outlinePixels = 0,
               Color outline = {});

private:
    Font();
    void* Face(int pixelSize, int outlinePixels);  // the TTF face

    std::filesystem::path mFile;
    bool mTried = false;
    bool mAvailable = false;
    std::map<std::pair<int, int>, void*> mFaces;
};

}  // namespace eng
