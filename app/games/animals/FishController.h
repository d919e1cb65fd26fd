#pragma once
// FishController: the child's fish in the aquarium.
// Every frame: while the left button or a finger is held, the water under the pointer (a 2D
// point test on `waterLayerMask`) is the fish's target: the steering object "Target" moves
// there, the fish turns to face it and its speed becomes its distance to that point; otherwise
// the speed drops toward 0 by at most dt (it glides to a stop). The shadow takes the fish's x;
// the fish moves forward by speed × dt; its scale moves toward `currentSize` by at most 1 a
// frame; it is kept within x [-6, 6], y [-2.3, 1]. The open mouth shows while the nearest live
// food is closer than 4 units. While flashing, every 0.15 s the parts and the hit picture swap.
// Grow(): bubbles, the eat sound at a pitch in [1, 1.5), mouth shut, currentSize + 0.1 on
// every axis (up to `maxSize`). Hit(): flashing for 1 s, bubbles, mouth shut, the hit sound in
// [1, 1.5), and while currentSize's x is above 1 it shrinks by 0.1 on every axis.
// Facing: the fish's rotation about z points at the target; its parts' holder ("Parts") is
// mirrored in y while it swims to the left, so the fish stays upright.
// Thread: main thread. Ownership: knows its parts, effects and the food spawner by Ref.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace app {

// The aquarium's physics layers (8-11 are the train game's, 12 the free painting's).
inline constexpr int kAquariumWaterLayer = 13;
inline constexpr int kAquariumFishLayer = 14;
inline constexpr int kAquariumFoodLayer = 15;
inline constexpr int kAquariumPawLayer = 16;

class FoodSpawner;

class FishController : public engine::Behaviour {
public:
    static constexpr float kMinX = -6, kMaxX = 6, kMinY = -2.3f, kMaxY = 1;
    static constexpr float kMouthDistance = 4;
    static constexpr float kFlashStep = 0.15f;
    static constexpr float kFlashSeconds = 1.0f;
    static constexpr float kSizeStep = 0.1f;

    // Settings.
    engine::Ref<engine::Transform> fishShadow;
    engine::Ref<engine::ParticleSystem> bubblesEffect;
    engine::Ref<engine::GameObject> fishEatOverlay;
    std::vector<engine::Ref<engine::GameObject>> fishparts;
    engine::Ref<engine::Transform> partsHolder;
    engine::Ref<engine::GameObject> hitEffect;
    std::shared_ptr<engine::AudioClip> hitSFX;
    std::shared_ptr<engine::AudioClip> eatSound;
    std::uint32_t waterLayerMask = 0xFFFFFFFFu;
    float maxSize = 2.5f;

    // State.
    float currentSpeed = 0;
    engine::Vector3 currentSize = engine::Vector3::one();
    engine::Ref<engine::Transform> target;
    bool isFlashing = false;
    float flashTimer = 0;
    engine::Ref<FoodSpawner> spawner;
    engine::Vector2 facing{1, 0};

    void Grow();
    void Hit();

    void Start() override;
    void Update() override;

private:
    void Steer(float dt);
    void ShowParts(bool parts);
    void Bubbles();
    void ShowMouth(bool open);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    bool partsShown_ = true;
    engine::Ref<engine::AudioSource> audioSource_;
};

}  // namespace app
