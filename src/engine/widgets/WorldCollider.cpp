/*
 * Keeps a list of the enabled colliders and finds the one under a world point. OnEnable and
 * OnDisable maintain the list, and its order, oldest first, settles ties in Pick.
 */
#include "engine/widgets/WorldCollider.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {
namespace {

std::vector<WorldCollider*>& Live() {
    // Never deleted, so a collider disabled during static destruction still finds the list.
    static auto* live = new std::vector<WorldCollider*>;
    return *live;
}

}  // namespace

bool WorldCollider::Contains(Vec2 world) const {
    const Node& node = GetNode();
    const Vec3 scale = node.LossyScale();
    const Vec3 centre = node.TransformPoint({mOffset.x, mOffset.y, 0});
    // The absolute value keeps the half sizes positive when a mirrored node has a negative scale.
    const float halfW = std::fabs(mSize.x * scale.x) / 2, halfH = std::fabs(mSize.y * scale.y) / 2;
    return std::fabs(world.x - centre.x) <= halfW && std::fabs(world.y - centre.y) <= halfH;
}

void WorldCollider::OnEnable() { Live().push_back(this); }

void WorldCollider::OnDisable() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

WorldCollider* WorldCollider::Pick(Vec2 world) {
    WorldCollider* best = nullptr;
    float bestZ = 0;
    for (WorldCollider* collider : Live()) {
        if (!collider->Contains(world)) continue;
        const float z = collider->GetNode().Position().z;
        if (!best || z <= bestZ) {
            best = collider;
            bestZ = z;
        }
    }
    return best;
}

}  // namespace eng
