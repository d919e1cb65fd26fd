#include "app/books/BookTrigger.h"

#include <algorithm>

#include "app/core/EventHandler.h"
#include "engine/anim/TransformTweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace app {

void BookTrigger::Start() {
    const Vector3 p = transform()->localPosition();
    dragStartPosition = {p.x, p.y};
}

void BookTrigger::Update() {
    Camera* camera = Camera::main();
    if (!camera) return;
    if (Input::GetMouseButtonDown(0)) PointerDown(*camera);
    if (!isDragging) return;
    if (!Input::GetMouseButton(0)) {
        isDragging = false;
        return;
    }
    Drag(*camera);
}

Vector3 BookTrigger::PointerInWorld(const Camera& camera) const {
    const Vector2 mouse = Input::mousePosition();
    const float depth = transform()->position().z - camera.transform()->position().z;
    return camera.ScreenToWorldPoint({mouse.x, mouse.y, depth});
}

void BookTrigger::PointerDown(Camera& camera) {
    const Vector2 mouse = Input::mousePosition();
    RaycastHit hit;
    if (!Physics::Raycast(camera.ScreenPointToRay({mouse.x, mouse.y, 0}), hit, kRayLength)) return;
    if (hit.gameObject() != gameObject()) return;
    if (interactionType == BookTriggerInteractionType::Press) {
        PlayTriggerSound(camera);
        if (currentTaps >= nrOfTapsbeforeTriggering) TriggerBook();
        ++currentTaps;
        return;
    }
    if (isDragging) return;
    const Vector3 own = transform()->position();
    const Vector3 pointer = PointerInWorld(camera);
    dragOffset = {own.x - pointer.x, own.y - pointer.y, 0};
    isDragging = true;
}

void BookTrigger::Drag(Camera& camera) {
    const Vector3 pointer = PointerInWorld(camera);
    const Vector3 own = transform()->position();
    Vector3 target = own;
    switch (interactionType) {
        case BookTriggerInteractionType::DragFree: target = {pointer.x + dragOffset.x, pointer.y + dragOffset.y, own.z}; break;
        case BookTriggerInteractionType::DragHorizontal: target.x = pointer.x + dragOffset.x; break;
        case BookTriggerInteractionType::DragVertical: target.y = pointer.y + dragOffset.y; break;
        case BookTriggerInteractionType::Press: return;
    }
    transform()->SetPosition(Vector3::MoveTowards(own, target, Time::deltaTime * kDragSpeed));
    if (interactionType != BookTriggerInteractionType::DragVertical) return;

    Vector3 local = transform()->localPosition();
    local.y = std::clamp(local.y, std::min(dragMinimunY, dragMaxY), std::max(dragMinimunY, dragMaxY));
    transform()->SetLocalPosition(local);
    const bool atBottom = local.y <= dragMinimunY;
    const bool atTop = local.y >= dragMaxY;
    if ((atBottom && !endTop) || (atTop && endTop)) {
        PlayTriggerSound(camera);
        TriggerBook();
        transform()->SetLocalPosition({dragStartPosition.x, dragStartPosition.y, 0});
        isDragging = false;
    }
}

void BookTrigger::PlayTriggerSound(const Camera& camera) const {
    if (triggerSound.empty()) return;
    const auto& clip = triggerSound[static_cast<size_t>(Random::Range(0, static_cast<int>(triggerSound.size())))];
    if (clip) AudioSource::PlayClipAtPoint(clip, camera.transform()->position());
}

void BookTrigger::TriggerBook() {
    if (triggered) return;
    triggered = true;
    Invoke(kCommandInvoke, waitBeforeTriggered, [this] { TriggerBookCommand(); });
    if (bookPressEffect == BookPressEffect::BounceScale) {
        Transform* target = effectObject ? effectObject->transform() : transform();
        DOPunchScale(target, bounceScale, 1.0f, 10, 1.0f);
    }
}

void BookTrigger::TriggerBookCommand() {
    for (const auto& action : std::vector(onPressed))
        if (action) action();
    EventHandler::OnBookTrigger(bookCommand);
    triggered = false;
    currentTaps = 0;
}

}  // namespace app
