#include "app/games/sorting/SortingGameObject.h"

#include <algorithm>
#include <cmath>

#include "app/games/sorting/SortingGame.h"
#include "app/games/sorting/SortingGameCollectPoint.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace app {

bool SortingGameObject::InBasket(Vector3 at, Vector3 basket, float snap) {
    const float dx = at.x - basket.x, dy = at.y - basket.y;
    return std::sqrt(dx * dx + dy * dy) < snap;
}

Vector3 SortingGameObject::placedWorldPosition() const {
    Transform* parent = transform()->parent();
    return parent ? parent->TransformPoint(placedPosition_) : placedPosition_;
}

void SortingGameObject::Start() {
    placedPosition_ = transform()->localPosition();
    placedRotation_ = transform()->localRotation();
    placedScale_ = transform()->localScale();
    transform()->SetLocalScale(startSize);
    renderer_ = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
    if (renderer_) startOrder_ = renderer_->sortingOrder;
    basket_ = Ref<SortingGameCollectPoint>(GetComponentInParent<SortingGameCollectPoint>());
    game_ = Ref<SortingGame>(FindObjectOfType<SortingGame>());
    if (GameObject* speaker = GameObject::Find("SoundSpeaker")) speaker_ = Ref<AudioSource>(speaker->GetComponent<AudioSource>());
    transform()->SetPosition(kOutOfView);
}

bool SortingGameObject::Pressed(Vector2& at) const {
    if (Input::touchCount() > 0) {
        const Touch& touch = Input::GetTouch(0);
        if (touch.phase != TouchPhase::Began) return false;
        at = touch.position;
        return true;
    }
    if (!Input::GetMouseButtonDown(0)) return false;
    at = Input::mousePosition();
    return true;
}

static bool PointerHeld(Vector2& at) {
    if (Input::touchCount() > 0) {
        const Touch& touch = Input::GetTouch(0);
        at = touch.position;
        return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    }
    at = Input::mousePosition();
    return Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0);
}

void SortingGameObject::Update() {
    Vector2 at;
    if (!isDone && !isGrabbed && Pressed(at)) {
        RaycastHit hit;
        if (Camera* camera = Camera::main();
            camera && Physics::Raycast(*camera, at, hit, kRayLength) && hit.gameObject() == gameObject())
            Grab();
    }
    if (isGrabbed) {
        FollowPointer();
        if (!PointerHeld(at)) Release();
        return;
    }
    if (isDone) {
        transform()->SetLocalPosition(placedPosition_);
        transform()->SetLocalScale(placedScale_);
        return;
    }
    if (hasBeenPicked) {
        const float t = std::min(1.0f, 5.0f * Time::deltaTime);
        transform()->SetPosition(Vector3::Lerp(transform()->position(), resetPosition, t));
    }
}

void SortingGameObject::Grab() {
    isGrabbed = true;
    hasBeenPicked = true;
    if (renderer_) renderer_->sortingOrder = kGrabbedOrder;
    if (game_) {
        game_->LookAt(transform());
        game_->StopShaking(*this);
    }
    if (speaker_ && pickupSound) {
        speaker_->SetPitch(Random::Range(1.0f, 1.2f));
        speaker_->PlayOneShot(pickupSound);
    }
}

void SortingGameObject::FollowPointer() {
    Camera* camera = Camera::main();
    if (!camera) return;
    Vector2 at;
    PointerHeld(at);
    const Vector3 world = camera->ScreenToWorldPoint({at.x, at.y, 10.0f});
    transform()->SetPosition({world.x, world.y, 0});
}

void SortingGameObject::Release() {
    isGrabbed = false;
    if (renderer_) renderer_->sortingOrder = startOrder_;
    if (game_) game_->StopLooking();
    const float snap = game_ ? game_->snapDist : 1.0f;
    if (basket_ && InBasket(transform()->position(), basket_->transform()->position(), snap)) {
        isDone = true;
        transform()->SetLocalPosition(placedPosition_);
        transform()->SetLocalRotation(placedRotation_);
        transform()->SetLocalScale(placedScale_);
        if (game_) game_->RightDrop(*this);
        return;
    }
    if (game_) game_->WrongDrop(*this);
    const auto& clip = wrongSound ? wrongSound : (game_ ? game_->wrongSound : wrongSound);
    if (speaker_ && clip) {
        speaker_->SetPitch(Random::Range(1.0f, 1.2f));
        speaker_->PlayOneShot(clip);
    }
}

}  // namespace app
