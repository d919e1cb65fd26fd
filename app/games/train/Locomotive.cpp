#include "app/games/train/Locomotive.h"

#include <cmath>

#include "app/games/train/LocomotiveControl.h"
#include "app/games/train/RailPiece.h"
#include "app/games/train/TrainWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace app {

void Locomotive::Awake() {
    body_ = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
    if (engineSound) startVolume_ = engineSound->volume();
}

bool Locomotive::FollowGround(Transform* target, float offset) {
    const Vector3 p = target->position();
    const Vector2 origin{p.x, p.y + kGroundRayLift};
    for (const RaycastHit2D& hit :
         Physics2D::RaycastAll(origin, {0, -1}, kGroundRayLength, train::MaskOf(train::kRailLayer))) {
        auto* piece = hit.collider->GetComponent<RailPiece>();
        if (!piece || !piece->IsTrack()) continue;
        const float y = hit.point.y + offset;
        if (y != p.y) target->SetPosition({p.x, y, p.z});
        return true;
    }
    return false;
}

void Locomotive::Update() {
    const float dt = Time::deltaTime;
    // 1. Toward the lever's speed.
    const float wanted = maxSpeed * (throttle ? throttle->trainSpeed : 0.0f);
    speed = Mathf::MoveTowards(speed, wanted, 5.0f * dt);
    if (speed < -maxSpeed) speed = -maxSpeed;
    if (held_ && speed > 0) speed = 0;
    // 2. Standing or rolling.
    if (isStopped_) {
        if (body_) body_->SetVelocity({0, 0});
    } else {
        transform()->Translate({speed * dt, 0, 0}, true);
    }
    // 3. Starting and stopping.
    if (speed != 0 && isStopped_) {
        if (engineSound) {
            engineSound->SetLoop(true);
            engineSound->Play();
        }
        isStopped_ = false;
    } else if (speed == 0 && !isStopped_) {
        if (engineSound) engineSound->Stop();
        if (effectSound && stopSound) effectSound->PlayOneShot(stopSound);
        isStopped_ = true;
        Debug::Log("Train stopped");
    }
    // 4. Smoke.
    if (smokeParticles) {
        const bool puffing = std::fabs(speed) > 0.1f;
        if (puffing && !smokeParticles->isPlaying()) smokeParticles->Play();
        if (!puffing && smokeParticles->isPlaying()) smokeParticles->Stop();
    }
    UpdateSound(dt);
    // 6. On the track.
    FollowGround(transform(), trackOffset);
}

void Locomotive::UpdateSound(float dt) {
    if (!engineSound) return;
    const float s = std::fabs(speed);
    if (s > 1) {
        engineSound->SetPitch(Mathf::MoveTowards(engineSound->pitch(), 1.2f, s * dt));
        engineSound->SetVolume(Mathf::MoveTowards(engineSound->volume(), startVolume_, s * dt));
    } else {
        engineSound->SetPitch(Mathf::MoveTowards(engineSound->pitch(), 1.0f, 5.0f * dt));
        engineSound->SetVolume(Mathf::MoveTowards(engineSound->volume(), 0.0f, 2.0f * dt));
    }
}

void Locomotive::StopTrain() {
    speed = 0;
    isStopped_ = true;
}

void Locomotive::StartTrain() {
    if (engineSound) {
        engineSound->SetLoop(true);
        engineSound->Play();
    }
    isStopped_ = false;
}

}  // namespace app
