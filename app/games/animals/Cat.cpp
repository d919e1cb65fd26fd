#include "app/games/animals/Cat.h"

#include <algorithm>
#include <cmath>

#include "app/games/animals/FishController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace app {

void Cat::Start() {
    if (catHand) restY_ = catHand->position().y;
    goalY_ = restY_;
    currentX = transform()->position().x;
    blinkTimer_ = static_cast<float>(Random::Range(3, 6));
    moveTimer_ = static_cast<float>(Random::Range(6, 8));
    for (auto& lid : eyeLid)
        if (lid) lid->SetActive(false);
}

void Cat::Blink() {
    for (auto& lid : eyeLid)
        if (lid) lid->SetActive(true);
    CancelInvoke("OpenEyes");
    Invoke("OpenEyes", kBlinkSeconds, [this] {
        for (auto& lid : eyeLid)
            if (lid) lid->SetActive(false);
    });
}

void Cat::Update() {
    const float dt = Time::deltaTime;
    blinkTimer_ -= dt;
    if (blinkTimer_ <= 0) {
        Blink();
        blinkTimer_ = static_cast<float>(Random::Range(3, 6));
    }
    moveTimer_ -= dt;
    if (moveTimer_ <= 0) {
        currentX = Random::Range(minXPos, maxXPos);
        goalY_ = restY_;
        moveTimer_ = static_cast<float>(Random::Range(6, 8));
    }
    if (catHand) {
        const Vector3 paw = catHand->position();
        const RaycastHit2D hit = Physics2D::Raycast({paw.x, paw.y - 1.0f}, {0, -1}, kRayLength, aquariumLayerMask);
        if (hit && hit.collider->CompareTag("Fish")) goalY_ = hit.collider->transform()->position().y;
        const float t = std::min(1.0f, attackSpeed * dt);
        catHand->SetPosition({paw.x, paw.y + (goalY_ - paw.y) * t, paw.z});
        if (catArmMiddle) {
            Vector3 s = catArmMiddle->localScale();
            catArmMiddle->SetLocalScale({s.x, std::abs(catHand->localPosition().y + 0.5f), s.z});
        }
    }
    Vector3 at = transform()->position();
    const float step = moveSpeed * dt;
    at.x = std::abs(currentX - at.x) <= step ? currentX : at.x + (currentX > at.x ? step : -step);
    transform()->SetPosition(at);
}

void CatPaw::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (auto* fish = other->GetComponentInParent<FishController>()) {
        Debug::Log("Cat: paw caught the fish");
        fish->Hit();
    }
}

}  // namespace app
