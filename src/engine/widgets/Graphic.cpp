#include "engine/widgets/Graphic.h"

namespace eng {

bool Graphic::HitTest(Vec2 world) const {
    const RectTransform* rect = RectTransform::Of(GetNode());
    return rect && rect->ContainsWorldPoint(world);
}

}  // namespace eng
