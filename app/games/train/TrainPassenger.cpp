#include "app/games/train/TrainPassenger.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/games/train/DestinationBuilding.h"
#include "app/games/train/Locomotive.h"
#include "app/games/train/TrainCart.h"
#include "app/games/train/TrainWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace app {

namespace {
constexpr float kHomeReach = 0.05f;
constexpr float kFadedAlpha = 0.01f;
}  // namespace

DestinationTypes TrainPassenger::DestinationOfDialog(int dialogIndex) {
    switch (dialogIndex) {
        case 0: return DestinationTypes::Icecream;
        case 1: return DestinationTypes::Office;
        case 2: return DestinationTypes::Library;
        default: return DestinationTypes::AmusementPark;
    }
}

void TrainPassenger::Awake() {
    startPosition_ = transform()->position();
    startLocalRotation_ = transform()->localRotation();
    walkTarget_ = startPosition_;
    animator_ = Ref<Animator>(GetComponent<Animator>());
    renderer_ = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
    if (renderer_) startColor_ = renderer_->color;
    for (const auto& d : dialogs)
        if (d) d->SetLocalScale(Vector3::zero());
}

void TrainPassenger::Play(const std::shared_ptr<AudioClip>& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void TrainPassenger::Update() {
    const float dt = Time::deltaTime;
    if (!carried_ && !hasExitedTrain_ && train::PointerPressedInWorld()) {
        const Vector2 p = train::PointerWorldPosition();
        Collider2D* hit = Physics2D::OverlapPoint(p, train::MaskOf(train::kPassengerLayer));
        if (hit && hit->gameObject() == gameObject()) PickUp(p);
    }
    if (carried_) {
        const Vector2 p = train::PointerWorldPosition() + grabOffset_;
        transform()->SetPosition({p.x, p.y, transform()->position().z});
        if (!train::PointerHeld()) Drop();
    }
    if (resetPos_) GlideBack(dt);
    if (fadeOut_) Fade(dt);
    ScaleBubbles(dt);
    if (!isInTrain && !resetPos_ && !carried_ && !hasExitedTrain_) Walk(dt);
}

void TrainPassenger::PickUp(Vector2 pointer) {
    carried_ = true;
    resetPos_ = false;
    const Vector3 p = transform()->position();
    grabOffset_ = Vector2{p.x, p.y} - pointer;
    if (isInTrain) {
        transform()->SetParent(nullptr, true);
        isInTrain = false;
    }
    if (renderer_) renderer_->sortingOrder = kStandingSortingOrder;
    showDialog = false;
    CancelInvoke("ShowWish");
    Play(pickUpSound);
    Debug::Log("Passenger picked up: " + name());
}

void TrainPassenger::Drop() {
    carried_ = false;
    Play(dropSound);
    const Vector3 p = transform()->position();
    Transform* seat = nullptr;
    float nearest = kSeatReach;
    for (const Ref<TrainCart>& cart : carts) {
        if (!cart) continue;
        float d = 0;
        if (Transform* s = cart->FreeSeatNear({p.x, p.y}, nearest, &d)) {
            seat = s;
            nearest = d;
        }
    }
    if (!seat) {
        transform()->SetParent(nullptr, true);
        resetPos_ = true;
        Debug::Log("Passenger goes back: " + name());
        return;
    }
    transform()->SetParent(seat, true);
    transform()->SetLocalPosition(Vector3::zero());
    transform()->SetLocalRotation(Quaternion::identity());
    isInTrain = true;
    if (renderer_) renderer_->sortingOrder = kSeatedSortingOrder;
    Invoke("ShowWish", kWishDelay, [this] { ShowWish(); });
    Debug::Log("Passenger seated: " + name());
}

void TrainPassenger::Wish(int dialogIndex) {
    currentDialogIndex = dialogIndex;
    targetDestination = DestinationOfDialog(dialogIndex);
    showDialog = true;
}

void TrainPassenger::ShowWish() {
    if (!isInTrain || dialogs.empty()) return;
    Play(showDialogSound);
    Wish(Random::RangeOf("TrainPassenger", 0, static_cast<int>(dialogs.size())));
    Debug::Log("Passenger wishes: " + name() + " to " + DestinationName(targetDestination));
}

void TrainPassenger::OnTriggerStay2D(Collider2D* other) {
    if (!isInTrain || !showDialog || hasExitedTrain_ || !other || !locomotive) return;
    auto* building = other->GetComponent<DestinationBuilding>();
    if (!building || building->type != targetDestination) return;
    if (std::fabs(locomotive->speed) >= kLeaveBelowSpeed) return;
    LeaveTrain();
}

void TrainPassenger::LeaveTrain() {
    const Vector3 p = transform()->position();
    transform()->SetParent(nullptr, true);
    // Off the train onto the ground in front of the building.
    transform()->SetPosition({p.x, startPosition_.y, startPosition_.z});
    transform()->SetLocalRotation(startLocalRotation_);
    isInTrain = false;
    hasExitedTrain_ = true;
    if (renderer_) renderer_->sortingOrder = kStandingSortingOrder;
    showDialog = false;
    if (animator_) animator_->SetBool("happy", true);
    if (winEffect) winEffect->Emit(24);
    Play(happySound);
    Invoke("FadeOut", kFadeDelay, [this] { fadeOut_ = true; });
    Debug::Log("Passenger delivered: " + name() + " to " + DestinationName(targetDestination));
}

void TrainPassenger::Fade(float dt) {
    if (!renderer_) {
        fadeOut_ = false;
        return;
    }
    const Color goal{startColor_.r, startColor_.g, startColor_.b, 0.0f};
    const float f = std::min(1.0f, 4.0f * dt);
    const Color c = renderer_->color;
    renderer_->color = Color{c.r + (goal.r - c.r) * f, c.g + (goal.g - c.g) * f, c.b + (goal.b - c.b) * f,
                             c.a + (goal.a - c.a) * f};
    if (renderer_->color.a > kFadedAlpha) return;
    fadeOut_ = false;
    hasExitedTrain_ = false;
    currentDialogIndex = -1;
    transform()->SetPosition(startPosition_);
    walkTarget_ = startPosition_;
    walkTimer_ = 0;
    renderer_->color = startColor_;
    if (animator_) animator_->SetBool("happy", false);
    Debug::Log("Passenger back at the station: " + name());
}

void TrainPassenger::GlideBack(float dt) {
    const Vector3 p = transform()->position();
    const float f = std::min(1.0f, 2.0f * dt);
    const Vector3 next = p + (startPosition_ - p) * f;
    if ((startPosition_ - next).magnitude() <= kHomeReach) {
        transform()->SetPosition(startPosition_);
        resetPos_ = false;
        walkTarget_ = startPosition_;
        return;
    }
    transform()->SetPosition(next);
}

void TrainPassenger::Walk(float dt) {
    Vector3 p = transform()->position();
    walkTimer_ -= dt;
    if (walkTimer_ <= 0) {
        walkTimer_ = static_cast<float>(Random::RangeOf("TrainPassengerWalk", 1, 3));
        const float x = p.x + static_cast<float>(Random::RangeOf("TrainPassengerWalk", -3, 3));
        walkTarget_ = {Mathf::Clamp(x, startPosition_.x - walkRange, startPosition_.x + walkRange), startPosition_.y,
                       startPosition_.z};
    }
    p.x = Mathf::MoveTowards(p.x, walkTarget_.x, 1.0f * dt);
    p.y = startPosition_.y + magnitude * std::sin(Time::time * frequency);
    p.z = startPosition_.z;
    transform()->SetPosition(p);
    if (renderer_ && walkTarget_.x != p.x) renderer_->flipX = walkTarget_.x < p.x;
}

void TrainPassenger::ScaleBubbles(float dt) {
    const float f = std::min(1.0f, 5.0f * dt);
    for (size_t i = 0; i < dialogs.size(); ++i) {
        const Ref<Transform>& bubble = dialogs[i];
        if (!bubble) continue;
        const bool chosen = showDialog && static_cast<int>(i) == currentDialogIndex;
        const Vector3 goal = chosen ? Vector3::one() : Vector3::zero();
        const Vector3 s = bubble->localScale();
        bubble->SetLocalScale(s + (goal - s) * f);
    }
}

}  // namespace app
