#include "app/games/monster/MonsterSlot.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace app {

void MonsterSlot::Awake() {
    if (auto* mesh = GetComponent<engine::SpriteRenderer>()) mesh->SetEnabled(false);
}

}  // namespace app
