#include "app/cast/MouthMotion.h"
#include "app/cast/FaceController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace app {

void FaceController::Awake() {
    animator = GetComponent<Animator>();
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(0.0f);
    audioSource = source;
    blinkInterval = Random::Range(5, 10);
}

void FaceController::Start() {
    if (mouth) mouthStartScale = mouth->localScale();
    eyesStartPositions.clear();
    eyesStartPositions.push_back(leftEye ? leftEye->localPosition() : Vector3{});
    eyesStartPositions.push_back(rightEye ? rightEye->localPosition() : Vector3{});
    eyeStartPosition = eyesStartPositions[1];
    if (eatingSplash) splashFullScale = eatingSplash->transform()->localScale();
    CleanMouth();
    started_ = true;
}

void FaceController::Update() {
    if (faceIsHidden) return;
    const float dt = Time::deltaTime;
    StepBlink(dt);
    MoveEyes(dt);
    if (isTalking) MoveMouth(dt);
}

const std::shared_ptr<AudioClip>* FaceController::RandomClip(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (clips.empty()) return nullptr;
    const auto& clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    return clip ? &clip : nullptr;
}

// --- talking -------------------------------------------------------------------------------

void FaceController::StartTalking() {
    const auto* clip = RandomClip(talkingSounds);
    if (!clip || !audioSource) return;
    audioSource->Stop();
    audioSource->SetPitch(1.0f);
    audioSource->SetVolume(1.0f);
    audioSource->SetLoop(false);
    audioSource->SetClip(*clip);
    audioSource->Play();
    totalTalkingTime = (*clip)->length();
    talkTimer = 0;
    isTalking = true;
}

float FaceController::SimpleTalk() {
    const auto* clip = RandomClip(talkingSounds);
    if (!clip || !audioSource) return 0.0f;
    audioSource->Stop();
    audioSource->SetPitch(1.0f);
    audioSource->SetVolume(1.0f);
    audioSource->SetClip(*clip);
    audioSource->Play();
    return (*clip)->length();
}

void FaceController::Talk(float seconds) {
    totalTalkingTime = seconds;
    talkTimer = 0;
    isTalking = true;
}

void FaceController::StopTalk() {
    if (audioSource) audioSource->Stop();
    if (mouth && started_) mouth->SetLocalScale(mouthStartScale);
    isTalking = false;
}

void FaceController::MoveMouth(float dt) {
    currentFrameOverall = talk::VoiceLoudness(audioSource.get(), spectrum, currentFrameOverall);
    talk::StepMouth(mouth.get(), mouthStartScale, currentFrameOverall, talkClamp, talkSpeed, dt);
    talkTimer += dt;
    if (talkTimer >= totalTalkingTime) {
        if (mouth) mouth->SetLocalScale(mouthStartScale);
        isTalking = false;
    }
}

// --- eyes and lids -------------------------------------------------------------------------

void FaceController::MoveEyes(float dt) {
    if (eyesStartPositions.size() < 2) return;
    const std::array<Transform*, 2> pupils{leftEye.get(), rightEye.get()};
    for (size_t i = 0; i < pupils.size(); ++i) {
        Transform* pupil = pupils[i];
        if (!pupil) continue;
        const Vector3 rest = eyesStartPositions[i];
        if (lookAtTarget && lookTarget) {
            const Vector3 at = lookTarget->position();
            pupil->SetPosition(Vector3::MoveTowards(pupil->position(), at, kEyeSpeed * dt));
            if ((pupil->localPosition() - rest).magnitude() > eyeRadius) {
                const Vector3 toward = (at - pupil->position()).normalized();
                pupil->SetLocalPosition(rest + toward * eyeRadius);
            }
        } else {
            pupil->SetLocalPosition(Vector3::MoveTowards(pupil->localPosition(), rest, kEyeSpeed * dt));
        }
    }
}

void FaceController::StepBlink(float dt) {
    blinkTimer += dt;
    if (blinkTimer < static_cast<float>(blinkInterval)) return;
    blinkTimer = 0;
    blinkInterval = Random::Range(5, 8);
    Blink();
    Invoke("OpenEyes", kBlinkShutSeconds, [this] { OpenEyes(); });
}

void FaceController::SetLidsHeight(float y) {
    for (const Ref<Transform>& lid : eyelids) {
        if (!lid) continue;
        Vector3 s = lid->localScale();
        s.y = y;
        lid->SetLocalScale(s);
    }
}

void FaceController::Blink() { SetLidsHeight(eyelidScale); }
void FaceController::OpenEyes() { SetLidsHeight(0.0f); }

// --- eating and drinking -------------------------------------------------------------------

void FaceController::PlayAtRandomPitch(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || !audioSource) return;
    audioSource->SetPitch(Random::Range(1.0f, 1.2f - 1e-4f));
    audioSource->SetVolume(kSoundVolume);
    audioSource->PlayOneShot(clip);
}

void FaceController::Eat() {
    if (eatingSplash) {
        currentEatState = std::min(1.0f, currentEatState + kEatStep);
        if (currentEatState > 1.0f - 1e-4f) currentEatState = 1.0f;  // five bites make a whole splash
        eatingSplash->gameObject()->SetActive(true);
        eatingSplash->transform()->SetLocalScale(splashFullScale * currentEatState);
    }
    PlayAtRandomPitch(eatSound);
    Talk(kEatTalkSeconds);
}

void FaceController::CleanMouth() {
    currentEatState = 0;
    if (eatingSplash) eatingSplash->gameObject()->SetActive(false);
}

void FaceController::MouthToward(Vector3 target, float dt) {
    if (mouth) mouth->SetLocalScale(Vector3::Lerp(mouth->localScale(), target, Mathf::Clamp01(kDrinkSpeed * dt)));
}

void FaceController::Drink() {
    if (isDrinking) return;
    isDrinking = true;
    StartCoroutine("Drinking", Drinking());
}

Routine FaceController::Drinking() {
    while (isDrinking) {
        for (float t = 0; t < kDrinkHalfSeconds && isDrinking; t += Time::deltaTime) {
            MouthToward(mouthStartScale * kPurse, Time::deltaTime);
            co_await NextFrame();
        }
        if (!isDrinking) break;
        if (const auto* sip = RandomClip(drinkingSounds)) PlayAtRandomPitch(*sip);
        for (float t = 0; t < kDrinkHalfSeconds && isDrinking; t += Time::deltaTime) {
            MouthToward(mouthStartScale, Time::deltaTime);
            co_await NextFrame();
        }
    }
}

void FaceController::StopDrinking() {
    MouthToward(mouthStartScale, Time::deltaTime);
    isDrinking = false;
    StopCoroutine("Drinking");
}

// --- gestures and the face -----------------------------------------------------------------

void FaceController::Wave() {
    if (animator) animator->SetBool("wave", true);
    Invoke("StopWave", kWaveSeconds, [this] { StopWave(); });
}

void FaceController::StopWave() {
    if (animator) animator->SetBool("wave", false);
}

void FaceController::Cheer() {
    if (animator) animator->SetBool("cheer", true);
    Invoke("StopCheer", kCheerSeconds, [this] { StopCheer(); });
}

void FaceController::StopCheer() {
    if (animator) animator->SetBool("cheer", false);
}

void FaceController::SetFaceShown(bool shown) {
    for (const Ref<GameObject>& part : faceParts)
        if (part) part->SetActive(shown);
    faceIsHidden = !shown;
}

void FaceController::HideFace() { SetFaceShown(false); }
void FaceController::ShowFace() { SetFaceShown(true); }

}  // namespace app
