#include "app/painting/StrokeBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"

using namespace engine;

namespace app {
namespace {

LineRenderer* Make(const Prefab& strokeTemplate) {
    GameObject* go = Instantiate(strokeTemplate);
    LineRenderer* line = go ? go->GetComponent<LineRenderer>() : nullptr;
    if (go && !line) {
        Debug::LogWarning("Stroke template has no line: " + go->name());
        Object::Destroy(go);
    }
    return line;
}

}  // namespace

void StrokeBuilder::SetColour(LineRenderer& stroke, Color colour) {
    stroke.startColor = colour;
    stroke.endColor = colour;
}

LineRenderer* StrokeBuilder::Begin(const Prefab& strokeTemplate, Vector2 point, Color colour, float& layerZ,
                                   Vector3& last) {
    LineRenderer* line = Make(strokeTemplate);
    if (!line) return nullptr;
    const Vector3 at{point.x, point.y, layerZ};
    line->SetPositions({at, at});
    SetColour(*line, colour);
    last = at;
    layerZ -= kLayerStep;
    return line;
}

bool StrokeBuilder::Add(LineRenderer& stroke, Vector2 point, float interval, Vector3& last) {
    const Vector3 at{point.x, point.y, last.z};
    if (Vector3::Distance(at, last) < interval) return false;
    std::vector<Vector3> points = stroke.positions();
    points.push_back(at);
    stroke.SetPositions(std::move(points));
    last = at;
    return true;
}

LineRenderer* StrokeBuilder::Restore(const Prefab& strokeTemplate, std::vector<Vector3> points, Color colour) {
    LineRenderer* line = Make(strokeTemplate);
    if (!line) return nullptr;
    line->SetPositions(std::move(points));
    SetColour(*line, colour);
    return line;
}

}  // namespace app
