#pragma once
// RailPiece: a piece of track. Fixed track (`isStatic`) is never moved; a loose piece comes
// from the shelf and is carried by TrainManager. While carried it is drawn in front of the
// track (sorting order 3); when dropped it goes back to order 0 and snaps: of every pair of one
// of its own snap points and one snap point of another piece, the closest pair is taken; if the
// two have different names the piece moves so that they coincide and is `placed`; if they have
// the same name it stays where it was dropped. Snapping looks at every piece of the scene,
// however far away.
// Thread: main thread only. Ownership: a component of its GameObject; snap points are its
// children.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class SpriteRenderer;
}

namespace app {

class SnapPoint;

class RailPiece : public engine::Behaviour {
public:
    static constexpr int kCarriedSortingOrder = 3;
    static constexpr int kTrackSortingOrder = 0;

    bool isPickedUp = false;
    bool isStatic = false;
    bool placed = false;
    std::vector<engine::Ref<SnapPoint>> snapPoints;
    // The pair the last drop found: the other piece's snap point and this piece's own.
    engine::Ref<SnapPoint> closest;
    engine::Ref<SnapPoint> activeSnapPoint;

    void Awake() override;
    void PickUp();
    // Releases the piece and snaps it as described above.
    void Drop();
    // Whether this piece is ground the train runs on: fixed track or a piece that snapped.
    bool IsTrack() const { return isStatic || placed; }

private:
    void Snap();
    engine::Ref<engine::SpriteRenderer> renderer_;
};

}  // namespace app
