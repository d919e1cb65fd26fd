#pragma once
// StartAction: runs a scene's own set-up once, when the scene starts (not while it is built or
// held back by a background load) — tweens that should play when the scene is on screen.
// Thread: main thread only.
#include <functional>

#include "engine/core/Behaviour.h"

namespace app::kit {

class StartAction : public engine::Behaviour {
public:
    std::function<void()> action;
    void Start() override {
        if (action) action();
    }
};

}  // namespace app::kit
