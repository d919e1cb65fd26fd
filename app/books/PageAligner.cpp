#include "app/books/PageAligner.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace app {

float PageAligner::Edge(const Camera& camera) const {
    const float depth = transform()->position().z - camera.transform()->position().z;
    switch (anchorType) {
        case AnchorType::Top: return camera.ViewportToWorldPoint({0.5f, 1, depth}).y;
        case AnchorType::Bottom: return camera.ViewportToWorldPoint({0.5f, 0, depth}).y;
        case AnchorType::Left: return camera.ViewportToWorldPoint({0, 0.5f, depth}).x;
        case AnchorType::Right: return camera.ViewportToWorldPoint({1, 0.5f, depth}).x;
    }
    return 0;
}

void PageAligner::Start() {
    zPoint = transform()->position().z;
    Camera* camera = Camera::main();
    if (!camera) {
        Debug::LogWarning("PageAligner: no main camera");
        return;
    }
    Vector3 p = transform()->position();
    const float edge = Edge(*camera);
    switch (anchorType) {
        case AnchorType::Top: p.y = edge - offsetDist; break;
        case AnchorType::Bottom: p.y = edge + offsetDist; break;
        case AnchorType::Left: p.x = edge + offsetDist; break;
        case AnchorType::Right: p.x = edge - offsetDist; break;
    }
    p.z = zPoint;
    transform()->SetPosition(p);
}

void PageAligner::CalculateOffset(const Camera& sceneCamera) {
    const Vector3 p = transform()->position();
    const bool vertical = anchorType == AnchorType::Top || anchorType == AnchorType::Bottom;
    offsetDist = std::fabs(Edge(sceneCamera) - (vertical ? p.y : p.x));
}

}  // namespace app
