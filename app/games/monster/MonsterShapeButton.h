#pragma once
// MonsterShapeButton: one answer to the monster's shape question (with a BoxCollider).
// - Start: its collider off (it cannot be tapped before it is shown), its position and scale
//   kept (the scale is its full size), shrunk to 0; `distanceUpDown` drawn from [0.2, 0.5) and
//   a wait of [0.1, 0.4) s before it starts to bob.
// - Show: collider on, scales 0 -> full size in 0.25 s (ease out bounce).
// - Every frame: displayed (the right answer, brought forward): moves toward (10, 0, 0) by
//   min(1, 2 x frame time) of the way left; flying away (a wrong one once the right one was
//   found): along the arc from startPos to endPos, sin(t x pi) x trajectoryHeight high, turning
//   120 degrees a second about z; otherwise, after its wait, bobs: y = start y +
//   distanceUpDown x sin(speedUpDown x time).
// Thread: main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class BoxCollider;
}

namespace app {

class MonsterShapeButton : public engine::Behaviour {
public:
    static constexpr engine::Vector3 kDisplayPoint{10, 0, 0};
    static constexpr float kFlightDistance = 60.0f;

    bool isCorrect = false;
    float speedUpDown = 1.0f;
    float distanceUpDown = 0.0f;
    float trajectoryHeight = 8.0f;
    float speed = 1.0f;
    engine::Vector3 startPos{0, 0, 0};
    engine::Vector3 endPos{0, 0, 10};
    float cTime = 0.0f;

    bool isRemoving = false;
    bool isDisplaying = false;

    void Show();
    // Brought to the middle (the right answer, 2 s after it was found).
    void Display() { isDisplaying = true; }
    // Off along an arc, 60 units to the right of where it is.
    void FlyAway();
    // The little shake every tap gives.
    void Shake();
    bool canBeTapped() const;
    engine::Vector3 fullScale() const { return fullScale_; }

    void Start() override;
    void Update() override;

private:
    engine::Vector3 fullScale_{1, 1, 1};
    engine::Vector3 startPosition_;
    float waitTime_ = 0;
    float startedAt_ = 0;
    engine::Ref<engine::BoxCollider> collider_;
};

}  // namespace app
