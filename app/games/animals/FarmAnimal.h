#pragma once
// FarmAnimal: what the chicken and the frog share. When it starts it takes the screen's edges in
// world x (the main camera's view), then drops in: its animator's object shows, a puff appears
// at it (gone after 3 s), and after `timeBeforeGravity` it falls toward (x, groundPosition) at
// `gravity` units a second until it is closer than `closeGround`: then it has landed (Landed).
// MoveRight (registered on the animator, which its clips' key-frame events call) starts a jump:
// an animal beyond an edge of the screen and facing out turns round first; the jump runs
// along the quadratic curve from where it is to JumpLength() along x the way it faces, through
// a point halfway at height groundPosition + jumpHeight, by jumpSpeed × dt of the way a frame.
// Call(): the call clip on its own audio source at a pitch in [1, 1.2).
// Tapped ("OnClickedOn", sent by the sorting game) is the animal's own (OnClickedOn).
// Thread: main thread. Ownership: knows its animator by Ref; the puff is a builder function.
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace app {

class FarmAnimal : public engine::Behaviour {
public:
    // Settings.
    float groundPosition = -4.0f;
    float timeBeforeGravity = 0.2f;
    float gravity = 1.0f;
    float closeGround = 0.5f;
    float jumpHeight = 0.25f;
    float jumpSpeed = 2.0f;
    std::function<engine::GameObject*()> poffEffect;
    engine::Ref<engine::Animator> animator;
    std::shared_ptr<engine::AudioClip> callSound;

    // State.
    bool isShowing = false;
    bool hasLanded = false;
    float gravityTimer = 0;
    bool isjumping = false;
    float count = 0;
    engine::Vector3 startPoint, controlPoint, endPoint;
    float screenMinX = -8.9f, screenMaxX = 8.9f;

    // The direction along x it faces: -1 or +1.
    virtual float Facing() const = 0;
    virtual float JumpLength() const = 0;
    // Starts a jump (ignored while it falls in or is already jumping).
    void MoveRight();
    // Turns it round when it is beyond an edge and faces out of the screen.
    void TurnAtEdge();
    void Call();

    // The point of the jump's curve at progress t in [0, 1].
    static engine::Vector3 Curve(engine::Vector3 a, engine::Vector3 control, engine::Vector3 b, float t);

    void Start() override;
    void Update() override;

protected:
    virtual void Landed() = 0;
    virtual void JumpEnded() {}
    void StopJump() { isjumping = false; }

private:
    engine::Ref<engine::AudioSource> audioSource_;
};

}  // namespace app
