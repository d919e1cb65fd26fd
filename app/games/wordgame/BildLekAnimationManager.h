#pragma once
// BildLekAnimationManager: riding extras. When it starts and the verb is Ride, it makes a copy
// of the template of every riding entry whose character (exactly) and object are the chosen
// ones. The eating, hugging and painting lists are kept but not used.
// Thread: main thread.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace app {

struct BildLekAnimationData {
    std::string tumsarID;
    int verbID = 0;
    int objectID = 0;
    std::function<engine::GameObject*()> animationObject;  // the template
};

class BildLekAnimationManager : public engine::Behaviour {
public:
    std::vector<BildLekAnimationData> eatingAnimationDatas, ridingAnimationsDatas, huggingAnimationsDatas,
        paintingAnimationsDatas;
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::GameObject>> spawned;

    void Start() override;
};

}  // namespace app
