#include "app/games/train/RepairTrigger.h"

#include "app/games/train/RailPiece.h"
#include "app/games/train/StopSign.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"

using namespace engine;

namespace app {

namespace {
// How much shorter than the gap a piece may be and still close it (snapping makes it exact).
constexpr float kFitTolerance = 0.1f;
}

void RepairTrigger::OnTriggerStay2D(Collider2D* other) {
    if (placed || !other) return;
    auto* piece = other->GetComponent<RailPiece>();
    if (!piece || !piece->placed || piece->isPickedUp) return;
    auto* gap = GetComponent<BoxCollider2D>();
    if (!gap) return;
    const Bounds mine = gap->bounds();
    const Bounds theirs = other->bounds();
    const bool coversMiddle = theirs.min().x <= mine.center.x && theirs.max().x >= mine.center.x;
    if (!coversMiddle || theirs.size().x < mine.size().x - kFitTolerance) return;
    placed = true;
    piece->isStatic = true;
    Debug::Log("Track repaired: " + name());
    for (StopSign* sign : FindObjectsOfType<StopSign>())
        if (sign->Guards(this)) sign->OnRailRepaired();
}

}  // namespace app
