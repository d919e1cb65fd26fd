#pragma once
// SortingGameObject: one thing to sort (a child of its kind's basket, with a BoxCollider so a
// finger can pick it). Where the scene puts it (local to the basket) is its place in the
// finished basket; when it starts it takes `startSize` as its scale and waits far out of view
// until the game spawns it at a spawn point (`resetPosition`).
// - A press (left button or first touch) whose 3D ray from the main camera (up to 100 units)
//   hits its collider grabs it while it is not done: drawn at order 12, the character looks at
//   it, its rocking stops, `pickupSound` at a pitch in [1, 1.2).
// - Grabbed, it sits at the pointer's world x and y with z = 0.
// - On release it is done when it lies strictly closer than the game's `snapDist` (x-y plane) to
//   its basket: it goes to its place and scale in the basket and the game is told (RightDrop).
//   Otherwise the game makes a puff and plays the wrong sound (WrongDrop) and the thing glides
//   back to `resetPosition` by min(1, 5 × dt) of the way each frame.
// Thread: main thread. Ownership: knows its basket, the game and its parts by Ref.
#include <memory>

#include "app/games/sorting/SortingGameType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioClip;
class AudioSource;
class SpriteRenderer;
}  // namespace engine

namespace app {

class SortingGame;
class SortingGameCollectPoint;

class SortingGameObject : public engine::Behaviour {
public:
    static constexpr float kRayLength = 100.0f;
    static constexpr int kGrabbedOrder = 12;
    static constexpr engine::Vector3 kOutOfView{0, -3000, 0};

    SortingGameType typeOfObject = SortingGameType::Flower;
    engine::Vector3 startSize = engine::Vector3::one();
    std::shared_ptr<engine::AudioClip> pickupSound;
    std::shared_ptr<engine::AudioClip> wrongSound;

    bool isGrabbed = false;
    bool isDone = false;
    bool hasBeenPicked = false;
    engine::Vector3 resetPosition;
    int index = -1;

    // Whether a thing let go at `at` lands in a basket at `basket` (strictly closer than `snap`).
    static bool InBasket(engine::Vector3 at, engine::Vector3 basket, float snap);

    SortingGameCollectPoint* basket() const { return basket_.get(); }
    engine::Vector3 placedLocalPosition() const { return placedPosition_; }
    // Where the thing sits in its finished basket, in world space.
    engine::Vector3 placedWorldPosition() const;

    void Start() override;
    void Update() override;

private:
    bool Pressed(engine::Vector2& at) const;
    void Grab();
    void Release();
    void FollowPointer();

    engine::Vector3 placedPosition_;
    engine::Quaternion placedRotation_;
    engine::Vector3 placedScale_ = engine::Vector3::one();
    int startOrder_ = 0;
    engine::Ref<SortingGameCollectPoint> basket_;
    engine::Ref<SortingGame> game_;
    engine::Ref<engine::SpriteRenderer> renderer_;
    engine::Ref<engine::AudioSource> speaker_;
};

}  // namespace app
