#include "app/cast/ArrowSelector.h"

#include "engine/anim/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace app {

namespace {
constexpr float kSlack = 1e-3f;  // whole-number steps meet their ends exactly; floats nearly
}

void ArrowSelector::Awake() {
    Collect();
    if (!manual) Bounds();
}

void ArrowSelector::Reset() {
    Collect();
    Bounds();
}

void ArrowSelector::Collect() {
    children.clear();
    if (objectTransform)
        for (Transform* child : objectTransform->children()) children.emplace_back(child);
    childCount = static_cast<int>(children.size());
}

void ArrowSelector::Bounds() {
    if (!objectTransform) return;
    const Vector3 p = objectTransform->localPosition();
    minPos = {p.x, p.y};
    maxPos = {p.x, p.y + gridsize * static_cast<float>(childCount)};
}

void ArrowSelector::Move(float by) {
    if (move_ && move_->IsActive()) move_->Complete();
    move_.reset();
    if (!objectTransform) return;
    const float y = objectTransform->localPosition().y + by;
    const bool inside = by > 0 ? y < maxPos.y - kSlack : y > minPos.y - kSlack;
    if (!inside) return;
    move_ = DOLocalMoveY(objectTransform.get(), y, kMoveSeconds, true);
}

void ArrowSelector::MoveUp() { Move(gridsize); }
void ArrowSelector::MoveDown() { Move(-gridsize); }

void ArrowSelector::LoadPosition(float y) {
    if (!objectTransform) return;
    Vector3 p = objectTransform->localPosition();
    p.y = y;
    objectTransform->SetLocalPosition(p);
}

void ArrowSelector::SetObject(Transform* column) {
    if (move_ && move_->IsActive()) move_->Complete();
    move_.reset();
    objectTransform = column;
    Collect();
}

void ArrowSelector::Update() {
    if (!centerPos) return;
    const Vector3 mark = centerPos->position();
    for (const Ref<Transform>& child : children) {
        if (!child) continue;
        const Vector3 p = child->position();
        if (Vector2::Distance({p.x, p.y}, {mark.x, mark.y}) < selectionDist) currentSelectedObject = child->gameObject()->name();
    }
}

}  // namespace app
