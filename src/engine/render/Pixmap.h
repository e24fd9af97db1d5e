#pragma once
// A picture in memory: straight (not premultiplied) RGBA, 8 bits a channel, rows from the top.
// Rasterised sprites, rendered glyph runs and screenshots meet the renderer in this form.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Pixmap {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;  // Width * Height * 4 bytes

    Pixmap() = default;
    Pixmap(int width, int height) : Width(width), Height(height), Rgba(size_t(width) * size_t(height) * 4, 0) {}
    bool Empty() const { return Width <= 0 || Height <= 0; }
    uint8_t* Row(int y) { return Rgba.data() + size_t(y) * size_t(Width) * 4; }
    const uint8_t* Row(int y) const { return Rgba.data() + size_t(y) * size_t(Width) * 4; }
};

/// Writes a PNG; false, with the reason logged, when it cannot.
bool SavePng(const Pixmap& pixmap, const std::string& path);

}  // namespace eng
