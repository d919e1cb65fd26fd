#include "app/games/monster/MonsterShapeButton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TransformTweens.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;

namespace app {

void MonsterShapeButton::Start() {
    collider_ = Ref<BoxCollider>(GetComponent<BoxCollider>());
    if (collider_) collider_->SetEnabled(false);
    startPosition_ = transform()->position();
    fullScale_ = transform()->localScale();
    transform()->SetLocalScale(Vector3::zero());
    distanceUpDown = Random::Range(0.2f, 0.5f);
    waitTime_ = Random::Range(0.1f, 0.4f);
    startedAt_ = Time::time;
}

bool MonsterShapeButton::canBeTapped() const { return collider_ && collider_->enabled(); }

void MonsterShapeButton::Show() {
    if (collider_) collider_->SetEnabled(true);
    transform()->SetLocalScale(Vector3::zero());
    DOScale(transform(), fullScale_, 0.25f)->SetEase(Ease::OutBounce);
}

void MonsterShapeButton::FlyAway() {
    isRemoving = true;
    startPos = transform()->position();
    endPos = startPos + Vector3{kFlightDistance, 0, 0};
    cTime = 0;
}

void MonsterShapeButton::Shake() { DOShakeScale(transform(), 0.2f, Vector3{0.2f, 0.2f, 0.2f}); }

void MonsterShapeButton::Update() {
    Transform* t = transform();
    if (isDisplaying) {
        const Vector3 at = t->position();
        t->SetPosition(Vector3::LerpUnclamped(at, kDisplayPoint, std::min(1.0f, 2.0f * Time::deltaTime)));
        return;
    }
    if (isRemoving) {
        cTime += Time::deltaTime * speed;
        const float k = std::clamp(cTime, 0.0f, 1.0f);
        Vector3 p = Vector3::LerpUnclamped(startPos, endPos, k);
        p.y += std::sin(k * std::numbers::pi_v<float>) * trajectoryHeight;
        t->SetPosition(p);
        t->Rotate({0, 0, 120.0f * Time::deltaTime});
        return;
    }
    if (Time::time - startedAt_ < waitTime_) return;
    const Vector3 at = t->position();
    t->SetPosition({at.x, startPosition_.y + distanceUpDown * std::sin(speedUpDown * Time::time), at.z});
}

}  // namespace app
