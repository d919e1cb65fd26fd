#pragma once
// MonsterPiece: one puzzle piece of a monster (with a BoxCollider, so a finger can pick it).
// Its place in the finished picture (`startPosition`) is where it stands when it wakes; the
// handler then moves it to a slot.
// - PickUp(finger): the handler's ray hit it; it follows that touch (finger id), or the mouse
//   when the id is -1, at the pointer's world x and y with z = -7 (in front of everything).
// - When that touch ends or is cancelled (or the left button is released) it drops: if its
//   distance in the x-y plane from startPosition is at most the handler's snapDistance it jumps
//   exactly there, is in place for good (collider off) and tells the handler (PlacedPiece);
//   otherwise it stays where it fell and can be picked up again.
// Drawing follows touching: a piece in place keeps the drawing order the scene gave it (parts
// of the picture overlap as drawn); lying about or dropped, every piece shares one order, so
// the nearer one (the slots' z) is both drawn on top and hit first; while dragged it is drawn
// above everything.
// Thread: main thread only. Ownership: knows its handler, collider and renderer by Ref.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class BoxCollider;
class SpriteRenderer;
}

namespace app {

class MonsterHandler;

class MonsterPiece : public engine::Behaviour {
public:
    static constexpr float kDragZ = -7.0f;
    static constexpr int kLooseOrder = 50;
    static constexpr int kDraggedOrder = 100;

    bool isPickedUp = false;

    void PickUp(int fingerId);
    // Puts the piece down loose at `position` (a slot, at the start).
    void LayAt(engine::Vector3 position);
    bool inPlace() const { return inPlace_; }
    engine::Vector3 startPosition() const { return startPosition_; }
    int fingerID() const { return fingerID_; }

    // Whether a piece dropped at `at` snaps onto `place`: the x-y distance is at most `snap`
    // (a hair of float rounding allowed, so a drop exactly `snap` away counts).
    static bool WithinSnap(engine::Vector3 at, engine::Vector3 place, float snap);

    void Awake() override;
    void Update() override;

private:
    void FollowPointer(engine::Vector2 screenPoint);
    void Drop();
    void SetOrder(int order);

    int fingerID_ = -1;
    engine::Vector3 startPosition_;
    bool inPlace_ = false;
    engine::Ref<MonsterHandler> handler_;
    engine::Ref<engine::BoxCollider> collider_;
    engine::Ref<engine::SpriteRenderer> renderer_;
    int placedOrder_ = 0;
};

}  // namespace app
