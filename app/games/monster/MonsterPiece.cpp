#include "app/games/monster/MonsterPiece.h"

#include <cmath>

#include "app/games/monster/MonsterHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace app {

bool MonsterPiece::WithinSnap(Vector3 at, Vector3 place, float snap) {
    const float dx = at.x - place.x, dy = at.y - place.y;
    return std::sqrt(dx * dx + dy * dy) <= snap + 1e-5f;
}

void MonsterPiece::Awake() {
    startPosition_ = transform()->position();
    collider_ = Ref<BoxCollider>(GetComponent<BoxCollider>());
    renderer_ = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
    if (renderer_) placedOrder_ = renderer_->sortingOrder;
}

void MonsterPiece::SetOrder(int order) {
    if (renderer_) renderer_->sortingOrder = order;
}

void MonsterPiece::LayAt(Vector3 position) {
    transform()->SetPosition(position);
    SetOrder(kLooseOrder);
}

void MonsterPiece::PickUp(int fingerId) {
    if (inPlace_) return;
    isPickedUp = true;
    fingerID_ = fingerId;
    SetOrder(kDraggedOrder);
}

void MonsterPiece::FollowPointer(Vector2 screenPoint) {
    Camera* camera = Camera::main();
    if (!camera) return;
    Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 10.0f});
    transform()->SetPosition({world.x, world.y, kDragZ});
}

void MonsterPiece::Update() {
    if (!isPickedUp) return;
    if (fingerID_ >= 0) {
        for (const Touch& touch : Input::touches()) {
            if (touch.fingerId != fingerID_) continue;
            FollowPointer(touch.position);
            if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) Drop();
            return;
        }
        Drop();  // the finger is gone without an end we saw
        return;
    }
    FollowPointer(Input::mousePosition());
    if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) Drop();
}

void MonsterPiece::Drop() {
    fingerID_ = -1;
    isPickedUp = false;
    if (!handler_) handler_ = Ref<MonsterHandler>(FindObjectOfType<MonsterHandler>());
    const float snap = handler_ ? handler_->snapDistance : MonsterHandler::kDefaultSnapDistance;
    if (!WithinSnap(transform()->position(), startPosition_, snap)) {
        SetOrder(kLooseOrder);
        return;
    }
    transform()->SetPosition(startPosition_);
    SetOrder(placedOrder_);
    inPlace_ = true;
    if (collider_) collider_->SetEnabled(false);
    if (handler_) handler_->PlacedPiece();
}

}  // namespace app
