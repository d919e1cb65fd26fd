#pragma once
// FaceController: the fuller face of the characters in the animated scenes; its operations are
// called by the characters' animations at their key frames and by the scenes.
//  - Talking: StartTalking plays a random clip of `talkingSounds` with the mouth following its
//    loudness (as TumsarCharacter: clamp(loudness + 0.2, 0.1, talkClamp), the last loudness kept
//    once the clip ends, a snap to the start scale when the clip's length has passed);
//    SimpleTalk only plays a random clip and returns its length; Talk(seconds) moves the mouth
//    for that long without a sound; StopTalk silences it and closes the mouth.
//  - Eyes: toward `lookTarget`'s position by at most 2 × dt, placed on the `eyeRadius` circle
//    round their rest positions toward the target when they would leave it; without a target
//    they glide back at 2 units a second. Each pupil keeps to its own eye.
//  - Blinking: the first blink after a whole 5..9 s, then every 5..7 s: the lids' y scale
//    becomes `eyelidScale` (Blink) and 0.2 s later 0 (OpenEyes).
//  - Eat: the splash on the mouth grows by a fifth up to full size, `eatSound` plays at a
//    random pitch in [1, 1.2) at volume 0.25 and the mouth talks for 0.5 s; CleanMouth hides
//    the splash (and the next meal starts small).
//  - Drink: until StopDrinking, 0.5 s pursing the mouth toward 0.35 × its start scale, a sip
//    from `drinkingSounds`, 0.5 s back (each frame by clamp(3 × dt, 0, 1)).
//  - Wave / Cheer set the animator booleans "wave" / "cheer" and clear them 1 s / 3 s later.
//  - HideFace / ShowFace switch `faceParts` off / on; a hidden face does not blink, look or talk.
// It adds an audio source to its object when it wakes. Start scale and rest positions are taken
// in Start. Cast::BuildFace makes a ready one.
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
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace app {

class FaceController : public engine::Behaviour {
public:
    static constexpr int kSpectrumSize = 64;
    static constexpr int kLoudBins = talk::kLoudBins;
    static constexpr float kEyeSpeed = 2.0f;
    static constexpr float kEatStep = 0.2f;
    static constexpr float kEatTalkSeconds = 0.5f;
    static constexpr float kSoundVolume = 0.25f;
    static constexpr float kDrinkHalfSeconds = 0.5f;
    static constexpr float kPurse = 0.35f;
    static constexpr float kDrinkSpeed = 3.0f;
    static constexpr float kBlinkShutSeconds = 0.2f;
    static constexpr float kWaveSeconds = 1.0f;
    static constexpr float kCheerSeconds = 3.0f;

    // Settings.
    engine::Ref<engine::Transform> mouth;
    std::vector<std::shared_ptr<engine::AudioClip>> talkingSounds;
    float talkClamp = 1.2f;
    float talkOffset = 0.25f;  // kept with the settings; the mouth's lift above silence is 0.2
    float talkSpeed = 10.0f;
    std::vector<engine::Ref<engine::Transform>> eyelids;
    float eyelidScale = 1.2f;
    engine::Ref<engine::Transform> rightEye;
    engine::Ref<engine::Transform> leftEye;
    float eyeRadius = 0.1f;
    bool lookAtTarget = false;
    engine::Ref<engine::Transform> lookTarget;
    std::vector<engine::Ref<engine::GameObject>> faceParts;
    engine::Ref<engine::SpriteRenderer> eatingSplash;
    std::shared_ptr<engine::AudioClip> eatSound;
    std::vector<std::shared_ptr<engine::AudioClip>> drinkingSounds;
    float maxX = 0, maxY = 0;  // not used

    // State.
    int blinkInterval = 5;
    float blinkTimer = 0;
    engine::Vector3 mouthStartScale = engine::Vector3::one();
    engine::Vector3 eyeStartPosition;                 // the right pupil's rest position
    std::vector<engine::Vector3> eyesStartPositions;  // left, then right (local)
    float currentEatState = 0;
    engine::Vector3 splashFullScale = engine::Vector3::one();
    bool isDrinking = false;
    bool faceIsHidden = false;
    std::array<float, kSpectrumSize> spectrum{};
    float currentFrameOverall = 0;
    float talkTimer = 0;
    float totalTalkingTime = 0;
    bool isTalking = false;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;

    void StartTalking();
    float SimpleTalk();
    void Talk(float seconds);
    void StopTalk();
    void Eat();
    void CleanMouth();
    void Drink();
    void StopDrinking();
    void Blink();
    void OpenEyes();
    void Wave();
    void StopWave();
    void Cheer();
    void StopCheer();
    void HideFace();
    void ShowFace();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    const std::shared_ptr<engine::AudioClip>* RandomClip(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    void PlayAtRandomPitch(const std::shared_ptr<engine::AudioClip>& clip);
    void MoveMouth(float dt);
    void MoveEyes(float dt);
    void StepBlink(float dt);
    void MouthToward(engine::Vector3 target, float dt);
    void SetLidsHeight(float y);
    void SetFaceShown(bool shown);
    engine::Routine Drinking();
    bool started_ = false;
};

}  // namespace app
