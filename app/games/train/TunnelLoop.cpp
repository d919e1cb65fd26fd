#include "app/games/train/TunnelLoop.h"

#include "app/games/train/CameraFollower.h"
#include "app/games/train/Locomotive.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

using namespace engine;

namespace app {

void TunnelLoop::OnTriggerEnter2D(Collider2D* other) {
    auto* loco = other ? other->GetComponent<Locomotive>() : nullptr;
    if (!loco) return;
    const Vector3 p = loco->transform()->position();
    loco->transform()->SetPosition({loopPosition.x, loopPosition.y, p.z});
    if (auto* follower = FindObjectOfType<CameraFollower>()) follower->JumpToTarget();
    Debug::Log("Through the tunnel");
}

}  // namespace app
