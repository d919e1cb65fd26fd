#pragma once
// Cat: prowls along the top of the aquarium and paws at the fish.
// Every frame: it blinks every 3 to 5 s (whole seconds, drawn anew; the lids show for 0.35 s);
// every 6 or 7 s it picks a new x in [minXPos, maxXPos) and lifts its paw back to rest; a 2D
// ray from one unit below the paw straight down, up to 10 units on `aquariumLayerMask`, that
// hits a collider tagged "Fish" sets the paw's goal height to that collider's y; the paw's y
// moves toward its goal by min(1, attackSpeed × dt) of the way; the arm piece's y scale is
// |paw local y + 0.5|; the cat moves toward its x by at most moveSpeed × dt.
// CatPaw (on the paw, with a trigger collider): a fish that enters it is hit.
// Thread: main thread. Ownership: knows its parts by Ref.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactReceiver2D.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace app {

class Cat : public engine::Behaviour {
public:
    static constexpr float kBlinkSeconds = 0.35f;
    static constexpr float kRayLength = 10.0f;

    float moveSpeed = 2.0f;
    float minXPos = -5.0f, maxXPos = 5.0f;
    float currentX = 0;
    engine::Ref<engine::Transform> catHand;
    engine::Ref<engine::Transform> catArmMiddle;
    float attackSpeed = 2.0f;
    std::vector<engine::Ref<engine::GameObject>> eyeLid;
    std::uint32_t aquariumLayerMask = 0xFFFFFFFFu;

    float pawGoalY() const { return goalY_; }
    float pawRestY() const { return restY_; }

    void Start() override;
    void Update() override;

private:
    void Blink();
    float restY_ = 0;
    float goalY_ = 0;
    float moveTimer_ = 0;
    float blinkTimer_ = 0;
};

class CatPaw : public engine::Behaviour, public engine::ContactReceiver2D {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace app
