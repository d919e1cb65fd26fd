#pragma once
// InitializeUGS: starts the app-services platform (AppServices, a stand-in that sends nothing)
// with the environment name `environment` when it starts; a refusal is logged as the warning
// "InitializeUGS error: " + the reason, and the app goes on.
// Thread: main thread only.
#include <string>

#include "engine/core/Behaviour.h"

namespace app {

class InitializeUGS : public engine::Behaviour {
public:
    std::string environment = "production";

    void Start() override;
};

}  // namespace app
