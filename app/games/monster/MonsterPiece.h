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
// Thread: main thread only. Ownership: knows its handler and collider by Ref.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class BoxCollider;
}

namespace app {

class MonsterHandler;

class MonsterPiece : public engine::Behaviour {
public:
    static constexpr float kDragZ = -7.0f;

    bool isPickedUp = false;

    void PickUp(int fingerId);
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

    int fingerID_ = -1;
    engine::Vector3 startPosition_;
    bool inPlace_ = false;
    engine::Ref<MonsterHandler> handler_;
    engine::Ref<engine::BoxCollider> collider_;
};

}  // namespace app
