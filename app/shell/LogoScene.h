#pragma once
// LogoScene: the second logo scene (build index 1). When it wakes it forgets that the maker
// notice was closed (deletes "zembriohasbeenopened"), creates the empty scene history
// (DataManager::lastlevelList) and starts usage tracking (DataManager::InitilizeAnalytics);
// kWait seconds after it started it raises OnLoadScene("Home").
// Thread: main thread only.
#include "engine/core/Behaviour.h"

namespace app {

class LogoScene : public engine::Behaviour {
public:
    static constexpr float kWait = 3.5f;
    static constexpr const char* kNextScene = "Home";

    void Awake() override;
    void Start() override;

private:
    engine::Routine LoadHome();
};

}  // namespace app
