#pragma once
// SnowmanDecoration: one thing the gift box throws out (an arm, eyes, a hat, a nose...).
// Wake: records its scene position as `startPosition`, moves into the box, hides its picture,
// takes a random picture of `itemSprites` when it has any, and finds (or, the first one, makes)
// the shared 2D audio source on the object "Speaker".
// Thrown (ThrowFrom): shown, it flies on an arc of height 3 from the box to its startPosition,
// t growing by the frame time; above y = -1 its collider comes on (drawing order 18); the flight
// ends within 0.15 of the place, or — farther than 10 from it — by putting it there at once.
// Picked up (PickUp, by the manager's press): order 17, off any parent, the manager's current
// decoration, `pickupSound`; it follows its finger (or the mouse) in x and y and drops when the
// finger ends or is cancelled (or the button is released).
// Drop: order 17; snaps to a ball's attachment point when one of its own `pivots` is closer than
// 1 unit to it (right pivot, then left; a later match wins): it becomes the point's child and
// moves so that its pivot lies on it. A shake (0.25 for 0.25 s) and `dropSound`. When its picture
// (centred on its position) meets a ball's picture it is on the snowman: `droppedOnSnowmanSprite`
// if set, `onSnowMan`, and the manager counts it; otherwise `normalSprite` if set.
// Log lines: "SnowmanGame: picked up <name>", "SnowmanGame: dropped <name> on the snowman|beside it".
// Drawing orders: 16 in the box and after the game, 18 lying free, 17 carried and dropped.
// Thread: main thread. Ownership: sprites shared, parts by Ref.
#include <memory>
#include <vector>

#include "app/games/snowman/SnowmanDecorationType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider2D;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace app {

class SnowmanDecoration : public engine::Behaviour {
public:
    static constexpr int kInBoxOrder = 16;
    static constexpr int kCarriedOrder = 17;
    static constexpr int kFreeOrder = 18;
    static constexpr float kSnapDistance = 1.0f;
    static constexpr float kArrivedDistance = 0.15f;
    static constexpr float kLostDistance = 10.0f;
    static constexpr float kFlightHeight = 3.0f;
    static constexpr const char* kSpeakerName = "Speaker";

    // Settings.
    std::vector<std::shared_ptr<engine::Sprite>> itemSprites;
    std::shared_ptr<engine::Sprite> normalSprite;
    std::shared_ptr<engine::Sprite> droppedOnSnowmanSprite;
    std::vector<engine::Ref<engine::Transform>> pivots;
    SnowmanDecorationType decorationType = SnowmanDecorationType::Branch;
    std::shared_ptr<engine::AudioClip> pickupSound;
    std::shared_ptr<engine::AudioClip> dropSound;

    // State.
    bool isPickedUp = false;
    bool onSnowMan = false;
    int fingerID = -1;
    engine::Vector3 startPosition;

    void ThrowFrom(engine::Vector3 boxPosition);
    bool flying() const { return flying_; }
    void PickUp(int finger);
    void Drop();
    // Off and out of the way: the collider off, drawing order 16.
    void Disable();
    void SetOrder(int order);
    engine::SpriteRenderer* spriteRenderer() const { return renderer_.get(); }
    engine::Collider2D* collider() const { return collider_.get(); }

    void Awake() override;
    void Update() override;

private:
    void Fly();
    void Snap();
    bool TouchesABall() const;
    void PlayOnSpeaker(const std::shared_ptr<engine::AudioClip>& clip);

    engine::Ref<engine::SpriteRenderer> renderer_;
    engine::Ref<engine::Collider2D> collider_;
    engine::Ref<engine::AudioSource> speaker_;
    bool flying_ = false;
    float flightTime_ = 0;
    engine::Vector3 flightStart_;
};

}  // namespace app
