#include "app/painting/CanvasFill.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace app {

CanvasFill::Under CanvasFill::HitAt(Vector2 worldPoint) {
    RaycastHit2D hit = Physics2D::Raycast(worldPoint, Vector2{0, 0});
    if (!hit) return Under::Nothing;
    return hit.gameObject()->CompareTag(kColoringTag) ? Under::Part : Under::OtherCollider;
}

CanvasFill::Filled CanvasFill::FillAt(Vector2 worldPoint, Color colour, Camera* background, bool backgroundWhenEmpty) {
    RaycastHit2D hit = Physics2D::Raycast(worldPoint, Vector2{0, 0});
    if (hit) {
        GameObject* go = hit.gameObject();
        if (go->CompareTag(kColoringTag)) {
            if (auto* sprite = go->GetComponent<SpriteRenderer>()) sprite->color = colour;
            return Filled::Part;
        }
        if (background) background->backgroundColor = colour;
        return Filled::Background;
    }
    if (!backgroundWhenEmpty) return Filled::Nothing;
    if (background) background->backgroundColor = colour;
    return Filled::Background;
}

}  // namespace app
