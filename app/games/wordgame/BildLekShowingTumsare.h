#pragma once
// BildLekShowingTumsare: a front-view character of the painting scene. When it becomes active
// it holds up, of its `objects`, the drawing named after the chosen object in lower case (the
// others hidden) and the success sound plays; its animation calls ShowReplayButton, which
// fades the replay panel in and makes it touchable.
// Thread: main thread.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace app {

class BildLekShowingTumsare : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;

    void ShowReplayButton();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace app
