#include "app/painting/Sticker.h"

#include "app/painting/PaintingManager.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using namespace engine;

namespace app {

void Sticker::SetManager(PaintingManager* manager) { manager_ = Ref<PaintingManager>(manager); }

void Sticker::Start() {
    if (!manager_) SetManager(FindObjectOfType<PaintingManager>());
}

void Sticker::FollowTo(Vector2 screenPoint) {
    if (!manager_) return;
    const Vector2 world = manager_->ToWorld(screenPoint);
    transform()->SetPosition({world.x, world.y, manager_->currentLayerZ});
}

void Sticker::Drop(Vector2 screenPoint) {
    isPickedUp = false;
    isScaling_ = false;
    if (manager_ && manager_->CollidedUI(screenPoint)) manager_->RemoveSticker(this);
}

void Sticker::PinchScale() {
    if (Input::touchCount() != 2) {
        if (fingerIndex >= 0 || !Input::GetMouseButton(1)) isScaling_ = false;
        return;
    }
    const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    const float distance = Vector2::Distance(a.position, b.position);
    if (!isScaling_ || a.phase == TouchPhase::Began || b.phase == TouchPhase::Began) {
        isScaling_ = true;
        initialDistance_ = distance;
        initialScale_ = transform()->localScale();
        return;
    }
    if ((a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved) && initialDistance_ > 0) {
        const float factor = distance / initialDistance_;
        if (initialScale_.x * factor < kMaxScale) transform()->SetLocalScale(initialScale_ * factor);
    }
}

void Sticker::MouseScale() {
    if (Input::GetMouseButtonDown(1)) {
        scaleStart_ = Input::mousePosition();
        initialScale_ = transform()->localScale();
        initialDistance_ = 1;
        isScaling_ = true;
    } else if (Input::GetMouseButton(1) && isScaling_) {
        const float factor = Vector2::Distance(Input::mousePosition(), scaleStart_) * Time::deltaTime / initialDistance_;
        if (initialScale_.x * factor < kMaxScale) transform()->SetLocalScale(initialScale_ * factor);
    } else if (Input::GetMouseButtonUp(1)) {
        isScaling_ = false;
    }
}

void Sticker::Update() {
    if (!isPickedUp) return;
    PinchScale();
    MouseScale();
    if (fingerIndex < 0) {
        if (!isScaling_) FollowTo(Input::mousePosition());
        if (Input::GetMouseButtonUp(0)) Drop(Input::mousePosition());
        return;
    }
    for (const Touch& t : Input::touches()) {
        if (t.fingerId != fingerIndex) continue;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Drop(t.position);
        } else if (!isScaling_) {
            FollowTo(t.position);
        }
        return;
    }
    // Its finger is gone without an ending (the app lost its touches): it stays where it is.
    isPickedUp = false;
    isScaling_ = false;
}

}  // namespace app
