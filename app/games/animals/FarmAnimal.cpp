#include "app/games/animals/FarmAnimal.h"

#include "app/audio/MasterMixer.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace app {

Vector3 FarmAnimal::Curve(Vector3 a, Vector3 control, Vector3 b, float t) {
    const float u = 1.0f - t;
    return a * (u * u) + control * (2.0f * u * t) + b * (t * t);
}

void FarmAnimal::Start() {
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->SetOutputAudioMixerGroup(MasterMixer{}.FindGroup(MasterMixer::kSfxGroupPath));
    audioSource_ = Ref<AudioSource>(source);
    if (Camera* camera = Camera::main()) {
        screenMinX = camera->ViewportToWorldPoint({0, 0.5f, 10}).x;
        screenMaxX = camera->ViewportToWorldPoint({1, 0.5f, 10}).x;
    }
    gravityTimer = timeBeforeGravity;
    if (animator) {
        animator->gameObject()->SetActive(true);
        Ref<FarmAnimal> self(this);
        animator->RegisterOperation("MoveRight", [self] {
            if (self) self->MoveRight();
        });
    }
    isShowing = true;
    if (poffEffect)
        if (GameObject* puff = poffEffect()) {
            puff->transform()->SetPosition(transform()->position());
            Object::Destroy(puff, 3.0f);
        }
}

void FarmAnimal::Update() {
    const float dt = Time::deltaTime;
    if (isShowing) {
        const Vector3 at = transform()->position();
        const Vector3 ground{at.x, groundPosition, at.z};
        if (gravityTimer <= 0) transform()->SetPosition(Vector3::MoveTowards(at, ground, gravity * dt));
        if (Vector3::Distance(transform()->position(), ground) < closeGround) {
            // It lands with its feet on the ground, where its jumps and walks then go on.
            transform()->SetPosition(ground);
            isShowing = false;
            hasLanded = true;
            Landed();
        }
        gravityTimer -= dt;
        return;
    }
    if (!isjumping) return;
    count = std::min(1.0f, count + jumpSpeed * dt);
    transform()->SetPosition(Curve(startPoint, controlPoint, endPoint, count));
    if (count >= 1.0f) {
        isjumping = false;
        JumpEnded();
    }
}

void FarmAnimal::TurnAtEdge() {
    const float x = transform()->position().x;
    // Only one facing out: an animal already on its way back keeps going.
    if ((x > screenMaxX && Facing() > 0) || (x < screenMinX && Facing() < 0)) {
        Vector3 s = transform()->localScale();
        transform()->SetLocalScale({-s.x, s.y, s.z});
    }
}

void FarmAnimal::MoveRight() {
    if (!hasLanded || isjumping) return;
    TurnAtEdge();
    startPoint = transform()->position();
    endPoint = startPoint + Vector3{Facing() * JumpLength(), 0, 0};
    controlPoint = {(startPoint.x + endPoint.x) / 2, groundPosition + jumpHeight, startPoint.z};
    count = 0;
    isjumping = true;
}

void FarmAnimal::Call() {
    if (!audioSource_ || !callSound) return;
    audioSource_->SetPitch(Random::Range(1.0f, 1.2f));
    audioSource_->PlayOneShot(callSound);
}

}  // namespace app
