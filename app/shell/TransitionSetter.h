#pragma once
// TransitionSetter: SetLastScene() (bound to a control) records the active scene's name in
// DataManager::lastScene, so the scene it opens knows where it came from.
// Thread: main thread only.
#include "engine/core/Behaviour.h"

namespace app {

class TransitionSetter : public engine::Behaviour {
public:
    void SetLastScene();
};

}  // namespace app
