#include "app/games/animals/FishFood.h"

#include "app/games/animals/FishController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

using namespace engine;

namespace app {

void FishFood::Update() {
    Vector3 at = transform()->position();
    at.y -= sinkSpeed * Time::deltaTime;
    transform()->SetPosition(at);
    if (at.y < kBottom && !eaten_) {
        eaten_ = true;
        Object::Destroy(gameObject());
    }
}

void FishFood::OnTriggerEnter2D(Collider2D* other) {
    if (eaten_ || !other) return;
    auto* fish = other->GetComponentInParent<FishController>();
    if (!fish) return;
    eaten_ = true;
    if (isBad)
        fish->Hit();
    else
        fish->Grow();
    Object::Destroy(gameObject());
}

}  // namespace app
