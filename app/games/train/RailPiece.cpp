#include "app/games/train/RailPiece.h"

#include <limits>

#include "app/games/train/SnapPoint.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace app {

void RailPiece::Awake() {
    renderer_ = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
    if (!snapPoints.empty()) return;
    for (Transform* child : transform()->children())
        if (auto* point = child->GetComponent<SnapPoint>()) snapPoints.emplace_back(point);
}

void RailPiece::PickUp() {
    isPickedUp = true;
    placed = false;
    if (renderer_) renderer_->sortingOrder = kCarriedSortingOrder;
}

void RailPiece::Drop() {
    isPickedUp = false;
    if (renderer_) renderer_->sortingOrder = kTrackSortingOrder;
    Snap();
}

void RailPiece::Snap() {
    float best = std::numeric_limits<float>::infinity();
    SnapPoint* mine = nullptr;
    SnapPoint* theirs = nullptr;
    RailPiece* theirPiece = nullptr;
    for (RailPiece* other : FindObjectsOfType<RailPiece>()) {
        if (other == this) continue;
        for (const Ref<SnapPoint>& o : other->snapPoints) {
            if (!o || !o->gameObject()->activeInHierarchy()) continue;
            const Vector3 op = o->transform()->position();
            for (const Ref<SnapPoint>& m : snapPoints) {
                if (!m) continue;
                const Vector3 mp = m->transform()->position();
                const float d = Vector2{op.x - mp.x, op.y - mp.y}.magnitude();
                if (d < best) {
                    best = d;
                    mine = m.get();
                    theirs = o.get();
                    theirPiece = other;
                }
            }
        }
    }
    activeSnapPoint = Ref<SnapPoint>(mine);
    closest = Ref<SnapPoint>(theirs);
    if (!mine || mine->name() == theirs->name()) return;
    const Vector3 delta = theirs->transform()->position() - mine->transform()->position();
    transform()->SetPosition(transform()->position() + Vector3{delta.x, delta.y, 0});
    placed = true;
    Debug::Log("Rail piece snapped: " + name() + " " + mine->name() + " to " + theirPiece->name() + " " + theirs->name());
}

}  // namespace app
