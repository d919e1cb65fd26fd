#include "app/cast/MouthMotion.h"
#include "app/cast/TumsarCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace app {

void TumsarCharacter::Awake() {
    animator = GetComponent<Animator>();
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) {
        source = gameObject()->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetSpatialBlend(0.0f);
    }
    audioSource = source;
}

void TumsarCharacter::Start() {
    if (mouthTransform) mouthStartScale = mouthTransform->localScale();
    eyesStartPositions.clear();
    eyesStartPositions.push_back(leftEye ? leftEye->localPosition() : Vector3{});
    eyesStartPositions.push_back(rightEye ? rightEye->localPosition() : Vector3{});
    started_ = true;
}

void TumsarCharacter::Talk() {
    if (talkingSounds.empty() || !audioSource) return;
    const std::shared_ptr<AudioClip>& clip =
        talkingSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(talkingSounds.size())))];
    if (!clip) return;
    audioSource->Stop();
    audioSource->SetLoop(false);
    audioSource->SetClip(clip);
    audioSource->Play();
    totalTalkingTime = clip->length();
    talkTimer = 0;
    isTalking = true;
}

void TumsarCharacter::Wave() {
    if (animator) animator->SetTrigger("wave");
}

void TumsarCharacter::StopTalk() {
    if (audioSource) audioSource->Stop();
    if (mouthTransform && started_) mouthTransform->SetLocalScale(mouthStartScale);
    isTalking = false;
}

void TumsarCharacter::Update() {
    const float dt = Time::deltaTime;
    if (isTalking) MoveMouth(dt);
    MoveEyes(dt);
    TalkWhenPressed();
}

void TumsarCharacter::MoveMouth(float dt) {
    currentFrameOverall = talk::VoiceLoudness(audioSource.get(), spectrum, currentFrameOverall);
    talk::StepMouth(mouthTransform.get(), mouthStartScale, currentFrameOverall, talkClamp, talkSpeed, dt);
    talkTimer += dt;
    if (talkTimer >= totalTalkingTime) {
        if (mouthTransform) mouthTransform->SetLocalScale(mouthStartScale);
        isTalking = false;
    }
}

void TumsarCharacter::MoveEyes(float dt) {
    if (eyesStartPositions.size() < 2) return;
    const std::array<Transform*, 2> pupils{leftEye.get(), rightEye.get()};
    for (size_t i = 0; i < pupils.size(); ++i) {
        Transform* pupil = pupils[i];
        if (!pupil) continue;
        const Vector3 rest = eyesStartPositions[i];
        if (lookAtTarget && lookTarget) {
            const Vector3 at = lookTarget->position();
            const Vector3 here = pupil->position();
            pupil->SetPosition(Vector3::MoveTowards(here, {at.x, at.y, here.z}, kEyeSpeed * dt));
            const Vector3 offset = pupil->localPosition() - rest;
            if (offset.magnitude() > eyeRadius) pupil->SetLocalPosition(rest + offset.normalized() * eyeRadius);
        } else {
            pupil->SetLocalPosition(Vector3::MoveTowards(pupil->localPosition(), rest, kEyeSpeed * dt));
        }
    }
}

void TumsarCharacter::TalkWhenPressed() {
    Vector2 at;
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)
        at = Input::GetTouch(0).position;
    else if (Input::GetMouseButtonDown(0))
        at = Input::mousePosition();
    else
        return;
    Camera* camera = Camera::main();
    if (!camera) return;
    RaycastHit hit;
    if (Physics::Raycast(camera->ScreenPointToRay({at.x, at.y, 0}), hit, kTapDistance) && hit.collider &&
        hit.collider->gameObject() == gameObject())
        Talk();
}

}  // namespace app
