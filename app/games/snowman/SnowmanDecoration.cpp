#include "app/games/snowman/SnowmanDecoration.h"

#include "app/audio/MasterMixer.h"
#include "app/games/snowman/ChristmasBox.h"
#include "app/games/snowman/ChristmasGameManager.h"
#include "app/games/snowman/SnowBall.h"
#include "app/games/snowman/SnowPointer.h"
#include "engine/anim/TransformTweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace app {

namespace {
Vector2 XY(Vector3 v) { return {v.x, v.y}; }
}  // namespace

void SnowmanDecoration::Awake() {
    renderer_ = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
    collider_ = Ref<Collider2D>(GetComponent<Collider2D>());
    startPosition = transform()->position();
    if (auto* box = FindObjectOfType<ChristmasBox>()) {
        const Vector3 b = box->transform()->position();
        transform()->SetPosition({b.x, b.y, startPosition.z});
    }
    if (renderer_) {
        renderer_->SetEnabled(false);
        if (!itemSprites.empty())
            renderer_->sprite = itemSprites[static_cast<size_t>(Random::Range(0, static_cast<int>(itemSprites.size())))];
    }
    GameObject* speaker = GameObject::Find(kSpeakerName);
    if (!speaker) speaker = GameObject::Create(kSpeakerName);
    auto* source = speaker->GetComponent<AudioSource>();
    if (!source) {
        source = speaker->AddComponent<AudioSource>();
        source->SetSpatialBlend(0);
        source->SetOutputAudioMixerGroup(MasterMixer{}.FindGroup(MasterMixer::kSfxGroupPath));
    }
    speaker_ = Ref<AudioSource>(source);
}

void SnowmanDecoration::SetOrder(int order) {
    if (renderer_) renderer_->sortingOrder = order;
}

void SnowmanDecoration::Disable() {
    if (collider_) collider_->SetEnabled(false);
    SetOrder(kInBoxOrder);
}

void SnowmanDecoration::ThrowFrom(Vector3 boxPosition) {
    if (renderer_) renderer_->SetEnabled(true);
    flightStart_ = {boxPosition.x, boxPosition.y, startPosition.z};
    transform()->SetPosition(flightStart_);
    flightTime_ = 0;
    flying_ = true;
}

void SnowmanDecoration::Fly() {
    flightTime_ += Time::deltaTime;
    transform()->SetPosition(ParabolaPoint(flightStart_, startPosition, kFlightHeight, flightTime_));
    if (transform()->position().y > -1.0f && collider_ && !collider_->enabled()) {
        collider_->SetEnabled(true);
        SetOrder(kFreeOrder);
    }
    const float away = Vector2::Distance(XY(transform()->position()), XY(startPosition));
    if (away < kArrivedDistance) {
        flying_ = false;
    } else if (away > kLostDistance) {
        transform()->SetPosition(startPosition);
        flying_ = false;
    }
    if (!flying_ && collider_ && !collider_->enabled()) {
        collider_->SetEnabled(true);
        SetOrder(kFreeOrder);
    }
}

void SnowmanDecoration::PlayOnSpeaker(const std::shared_ptr<AudioClip>& clip) {
    if (!speaker_ || !clip) return;
    speaker_->SetPitch(EffectPitch());
    speaker_->PlayOneShot(clip);
}

void SnowmanDecoration::PickUp(int finger) {
    flying_ = false;
    SetOrder(kCarriedOrder);
    transform()->SetParent(nullptr, true);
    if (auto* manager = FindObjectOfType<ChristmasGameManager>()) manager->currentDecoration = Ref<SnowmanDecoration>(this);
    PlayOnSpeaker(pickupSound);
    fingerID = finger;
    isPickedUp = true;
    Debug::Log("SnowmanGame: picked up " + gameObject()->name());
}

void SnowmanDecoration::Update() {
    if (flying_) {
        Fly();
        return;
    }
    if (!isPickedUp) return;
    const Vector3 at = transform()->position();
    if (fingerID >= 0) {
        for (const Touch& touch : Input::touches()) {
            if (touch.fingerId != fingerID) continue;
            const Vector2 w = SnowPointer::ToWorld(touch.position);
            transform()->SetPosition({w.x, w.y, at.z});
            if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) Drop();
            return;
        }
        Drop();  // the finger is gone without an end we saw
        return;
    }
    const Vector2 w = SnowPointer::ToWorld(Input::mousePosition());
    transform()->SetPosition({w.x, w.y, at.z});
    if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) Drop();
}

void SnowmanDecoration::Snap() {
    for (SnowBall* ball : FindObjectsOfType<SnowBall>()) {
        for (auto& pivot : pivots) {
            if (!pivot) continue;
            for (Transform* point : {ball->rightPivot.get(), ball->leftPivot.get()}) {
                if (!point) continue;
                const Vector3 own = pivot->position();
                const Vector3 target = point->position();
                if (Vector2::Distance(XY(own), XY(target)) >= kSnapDistance) continue;
                transform()->SetParent(point, true);
                const Vector3 at = transform()->position();
                transform()->SetPosition({at.x + target.x - own.x, at.y + target.y - own.y, at.z});
            }
        }
    }
}

bool SnowmanDecoration::TouchesABall() const {
    if (!renderer_) return false;
    Bounds own = renderer_->bounds();
    own.center = transform()->position();
    for (SnowBall* ball : FindObjectsOfType<SnowBall>()) {
        if (!ball->_spriteRenderer) continue;
        Bounds b = ball->_spriteRenderer->bounds();
        // Only the picture plane counts: depth is the balls' drawing order.
        own.center.z = b.center.z;
        if (own.Intersects(b)) return true;
    }
    return false;
}

void SnowmanDecoration::Drop() {
    SetOrder(kCarriedOrder);
    Snap();
    if (auto* manager = FindObjectOfType<ChristmasGameManager>();
        manager && manager->currentDecoration.get() == this)
        manager->currentDecoration = {};
    DOShakeScale(transform(), 0.25f, Vector3{0.25f, 0.25f, 0.25f});
    PlayOnSpeaker(dropSound);
    if (TouchesABall()) {
        if (renderer_ && droppedOnSnowmanSprite) renderer_->sprite = droppedOnSnowmanSprite;
        onSnowMan = true;
        if (auto* manager = FindObjectOfType<ChristmasGameManager>()) manager->UpdateItemsPlaced(this);
    } else {
        if (renderer_ && normalSprite) renderer_->sprite = normalSprite;
        onSnowMan = false;
    }
    isPickedUp = false;
    fingerID = -1;
    Debug::Log("SnowmanGame: dropped " + gameObject()->name() + (onSnowMan ? " on the snowman" : " beside it"));
}

}  // namespace app
