#include "app/games/animals/Frog.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace app {

void Frog::Awake() {
    RegisterOperation("OnClickedOn", [this] { OnClickedOn(); });
}

float Frog::Facing() const { return transform()->localScale().x >= 0 ? 1.0f : -1.0f; }

void Frog::Landed() {
    Debug::Log("Frog: landed");
    if (animator) animator->SetTrigger("land");
    MoveRight();
    Call();
}

void Frog::OnClickedOn() {
    Debug::Log("Frog: tapped");
    StopJump();
    if (animator) animator->SetTrigger("FrogJump");
    Call();
}

}  // namespace app
