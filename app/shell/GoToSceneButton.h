#pragma once
// GoToSceneButton: a plain control that opens one scene through the hub (OnLoadScene).
// Thread: main thread only.
#include <string>

#include "engine/core/Behaviour.h"

namespace app {

class GoToSceneButton : public engine::Behaviour {
public:
    std::string sceneToGoTo;

    void GoToScene();
};

}  // namespace app
