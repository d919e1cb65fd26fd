#include "app/games/wordgame/BildLekAnimationManager.h"

#include "app/games/wordgame/BildLekData.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace app {

void BildLekAnimationManager::Start() {
    animator = Ref<Animator>(gameObject()->GetComponent<Animator>());
    if (BildLekData::verb != BildLekVerbs::Ride) return;
    for (auto& d : ridingAnimationsDatas)
        if (d.tumsarID == BildLekData::tumsare && d.objectID == static_cast<int>(BildLekData::bildLekObject) &&
            d.animationObject)
            if (GameObject* go = d.animationObject()) spawned.emplace_back(go);
}

}  // namespace app
