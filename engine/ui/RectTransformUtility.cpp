/*
 * Casts a ray from the screen point along the forward axis onto the rect's plane and takes the hit
 * into local space. The containment test uses that local point, so rotation and scale need no
 * extra care.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint) {
    const Vector3 normal = rect.rotation() * Vector3::forward();
    const Vector3 origin{screenPoint.x, screenPoint.y, 0};
    const Vector3 dir = Vector3::forward();
    float denom = Vector3::Dot(dir, normal);
    // The ray runs almost parallel to the plane, and the division below would blow up.
    if (std::fabs(denom) < 1e-6f) return std::nullopt;
    float t = Vector3::Dot(rect.position() - origin, normal) / denom;
    Vector3 local = rect.InverseTransformPoint(origin + dir * t);
    return Vector2{local.x, local.y};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    if (!local) return false;
    const Rect& r = rect.rect();
    // All four borders count as inside.
    return local->x >= r.xMin() && local->x <= r.xMax() && local->y >= r.yMin() && local->y <= r.yMax();
}

}  // namespace engine::ui
