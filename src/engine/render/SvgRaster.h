#pragma once
// Turns an SVG document into pixels at the size shown. The drawing is scaled to fit the box with
// its proportions kept and centred in it; what the rasteriser supports is gradients in user space,
// fills and strokes (no filters, no text), so documents written for it keep to those.

#include "engine/render/Pixmap.h"

#include <string_view>

namespace eng {

/// The document drawn into a `width` x `height` picture; empty, with the reason logged under
/// `what`, when it cannot be read.
Pixmap RasterizeSvg(std::string_view document, int width, int height, std::string_view what);

/// The document's own size (its width and height, or its view box), or 0 x 0 when unreadable.
struct SvgSize {
    float Width = 0;
    float Height = 0;
};
SvgSize MeasureSvg(std::string_view document);

}  // namespace eng
