#include "app/games/train/TrainCart.h"

#include <algorithm>

#include "app/games/train/Locomotive.h"
#include "engine/core/Time.h"

using namespace engine;

namespace app {

void TrainCart::Awake() { startLocalPosition_ = transform()->localPosition(); }

void TrainCart::Update() {
    Vector3 local = transform()->localPosition();
    const float f = std::min(1.0f, 4.0f * Time::deltaTime);
    local.x += (startLocalPosition_.x - local.x) * f;
    transform()->SetLocalPosition(local);
    Locomotive::FollowGround(transform(), trackOffset);
}

Transform* TrainCart::FreeSeatNear(Vector2 point, float reach, float* distance) const {
    Transform* best = nullptr;
    float bestDistance = reach;
    for (const Ref<Transform>& seat : cartSlots) {
        if (!seat || seat->childCount() > 0) continue;
        const Vector3 s = seat->position();
        const float d = Vector2::Distance(point, {s.x, s.y});
        if (d < bestDistance) {
            bestDistance = d;
            best = seat.get();
        }
    }
    if (best && distance) *distance = bestDistance;
    return best;
}

}  // namespace app
