#include "app/games/animals/Chicken.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace app {

void Chicken::Awake() {
    RegisterOperation("OnClickedOn", [this] { OnClickedOn(); });
}

float Chicken::Facing() const { return transform()->localScale().x >= 0 ? -1.0f : 1.0f; }

void Chicken::Landed() {
    Debug::Log("Chicken: landed");
    StartWalk();
    Call();
}

void Chicken::JumpEnded() {
    if (Random::Range(0, 100) > 50) StartWalk();
}

void Chicken::StartWalk() {
    StopCoroutine("Walk");
    StartCoroutine("Walk", Walk());
}

Routine Chicken::Walk() {
    isWalking = true;
    if (animator) animator->SetBool("iswalking", true);
    const float seconds = static_cast<float>(Random::Range(3, 6));
    for (float t = 0; t < seconds; t += Time::deltaTime) {
        TurnAtEdge();
        Vector3 at = transform()->position();
        at.x += Facing() * walkSpeed * Time::deltaTime;
        transform()->SetPosition(at);
        co_await NextFrame();
    }
    isWalking = false;
    if (animator) animator->SetBool("iswalking", false);
}

void Chicken::OnClickedOn() {
    Debug::Log("Chicken: tapped");
    Call();
    StopCoroutine("Walk");
    isWalking = false;
    StopJump();
    if (!animator) return;
    animator->SetBool("iswalking", false);
    animator->SetTrigger("jump");
}

}  // namespace app
