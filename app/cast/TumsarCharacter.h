#pragma once
// TumsarCharacter: the light animated character of the mini-games. It talks with a random clip
// of `talkingSounds` while its mouth opens with the loudness of the sound, waves (animator
// trigger "wave"), follows `lookTarget` with its eyes when `lookAtTarget` is set, and talks when
// a press (left button or first touch) hits its own 3D collider (a ray of at most 100 units from
// the main camera).
//
// Mouth, every frame while talking: the loudness is 5 × the sum of the first 62 of 64 spectrum
// values of its audio source (channel 0, Hamming) while the source plays, else the last one;
// the mouth's y scale moves toward clamp(loudness + 0.2, 0.1, talkClamp) by
// clamp(talkSpeed × dt, 0, 1); when the clip's length has passed it snaps back to its start scale.
// Eyes: toward the target's x, y (at the pupil's own depth) by at most 2 × dt, kept within
// `eyeRadius` of their rest positions; without a target they glide back at 2 units a second.
// Start scale and rest positions are taken in Start, so set the parts up before the first frame.
// Scene managers set `lookTarget` and `lookAtTarget`. Cast::BuildTumsar makes a ready one.
// Thread: main thread. Ownership: knows its parts, animator and audio source by Ref.
#include <array>
#include <memory>
#include <vector>

#include "app/cast/MouthMotion.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace app {

class TumsarCharacter : public engine::Behaviour {
public:
    static constexpr int kSpectrumSize = 64;
    static constexpr int kLoudBins = talk::kLoudBins;
    static constexpr float kTapDistance = 100.0f;
    static constexpr float kEyeSpeed = 2.0f;

    // Settings.
    engine::Ref<engine::Transform> mouthTransform;
    std::vector<std::shared_ptr<engine::AudioClip>> talkingSounds;
    float talkClamp = 1.2f;
    float talkOffset = 0.25f;  // kept with the settings; the mouth's lift above silence is 0.2
    float talkSpeed = 10.0f;
    bool lookAtTarget = false;
    engine::Ref<engine::Transform> lookTarget;
    engine::Ref<engine::Transform> rightEye;
    engine::Ref<engine::Transform> leftEye;
    float eyeRadius = 0.1f;
    float maxX = 0, maxY = 0;  // not used

    // State.
    engine::Vector3 mouthStartScale = engine::Vector3::one();
    std::vector<engine::Vector3> eyesStartPositions;  // left, then right (local)
    std::array<float, kSpectrumSize> spectrum{};
    float currentFrameOverall = 0;
    float talkTimer = 0;
    float totalTalkingTime = 0;
    bool isTalking = false;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;

    // A random clip of talkingSounds, once, with the mouth following it (nothing without clips).
    void Talk();
    void Wave();
    // Silences the clip and closes the mouth at once.
    void StopTalk();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void MoveMouth(float dt);
    void MoveEyes(float dt);
    void TalkWhenPressed();
    bool started_ = false;
};

}  // namespace app
