#pragma once
// How the 1080-wide canvas sits in a target of any size: the canvas keeps its width, grows taller
// on targets taller than 9:16, and on wider ones keeps 1920 and is centred between side bars.

#include "engine/scene/Math.h"

#include <algorithm>

namespace eng {

struct Letterbox {
    Vec2 Canvas{1080, 1920};  // canvas units
    float Scale = 1;          // target pixels per canvas unit
    Vec2 Offset;              // target pixels of the canvas's top-left corner

    static Letterbox For(Vec2Int target, float canvasWidth = 1080, float minHeight = 1920) {
        Letterbox box;
        box.Canvas = {canvasWidth, minHeight};
        if (target.x <= 0 || target.y <= 0) return box;  // nothing to fit into yet
        const float byWidth = float(target.x) / canvasWidth;
        const float heightAtWidth = float(target.y) / byWidth;
        if (heightAtWidth >= minHeight) {
            box.Scale = byWidth;
            box.Canvas.y = heightAtWidth;
        } else {
            box.Scale = float(target.y) / minHeight;
            box.Offset.x = std::max(0.0f, (float(target.x) - canvasWidth * box.Scale) / 2);
        }
        return box;
    }

    Vec2 ToCanvas(Vec2 target) const { return {(target.x - Offset.x) / Scale, (target.y - Offset.y) / Scale}; }
    Vec2 ToTarget(Vec2 canvas) const { return {canvas.x * Scale + Offset.x, canvas.y * Scale + Offset.y}; }
};

}  // namespace eng
