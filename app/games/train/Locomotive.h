#pragma once
// Locomotive: the engine at the head of the train, driven by the throttle lever.
// Every frame:
// 1. `speed` moves toward maxSpeed × the throttle's trainSpeed by at most 5 × frame time (so a
//    released lever lets it coast to a stop at 5 units/s²), never below -maxSpeed;
// 2. stopped, its body stands (velocity zero); otherwise it moves along +x by speed × frame time;
// 3. starting from a stop it loops its engine sound and is no longer stopped; coming to speed 0
//    it stops the engine sound, plays `stopSound` and is stopped;
// 4. smoke plays while |speed| > 0.1;
// 5. above |speed| 1 the engine sound's pitch moves toward 1.2 and its volume toward the start
//    volume, each by at most |speed| × frame time; otherwise the pitch moves toward 1 by at most
//    5 × frame time and the volume toward 0 by at most 2 × frame time;
// 6. a ray 10 units down finds the track; its y becomes the hit's y plus `trackOffset`.
// StopTrain: speed 0 and stopped at once. StartTrain: the engine sound plays, stopped cleared.
// A stop sign may hold it (SetHeld): then it does not drive forward (it may back away).
// Thread: main thread only. Ownership: a component of its GameObject (with a kinematic
// Rigidbody2D and a collider on the train layer); holds Refs to its throttle and smoke.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

namespace app {

class LocomotiveControl;

class Locomotive : public engine::Behaviour {
public:
    static constexpr float kGroundRayLength = 10.0f;
    // Rays start this far above the wheels, so track a little higher is found too.
    static constexpr float kGroundRayLift = 1.0f;

    float speed = 0;
    float maxSpeed = 3;
    engine::Ref<engine::ParticleSystem> smokeParticles;
    std::shared_ptr<engine::AudioClip> stopSound;
    float trackOffset = 0;
    engine::Ref<LocomotiveControl> throttle;
    // The looping engine sound (its start volume is the level it runs at) and the one for
    // short sounds.
    engine::Ref<engine::AudioSource> engineSound;
    engine::Ref<engine::AudioSource> effectSound;

    bool isStopped() const { return isStopped_; }
    bool held() const { return held_; }
    float startVolume() const { return startVolume_; }

    void Awake() override;
    void Update() override;
    void StopTrain();
    void StartTrain();
    void SetHeld(bool value) { held_ = value; }

    // Puts `target`'s y on the track below it (true when track was found).
    static bool FollowGround(engine::Transform* target, float offset);

private:
    void UpdateSound(float dt);
    bool isStopped_ = true;
    bool held_ = false;
    float startVolume_ = 1;
    engine::Ref<engine::Rigidbody2D> body_;
};

}  // namespace app
