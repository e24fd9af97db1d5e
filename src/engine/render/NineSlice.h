#pragma once
// Stretches a picture to another size while its edges keep their size: the corners are copied,
// the sides stretched along their length and the middle both ways. Frames and panels drawn once at
// their natural proportions are fitted to any box this way.

#include "engine/render/Pixmap.h"

namespace eng {

struct Insets {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

/// `source` with fixed edges `edges` (pixels, the same in source and result) stretched to
/// `width` x `height`. Edges wider than the result are shrunk to fit.
Pixmap StretchNineSlice(const Pixmap& source, Insets edges, int width, int height);

}  // namespace eng
