#pragma once
// NavigationManager: the beta navigation scene's two scene controls, both through the scene's
// transition manager: reload the scene, and open the download browser.
// Thread: main thread only.
#include <string>

#include "engine/core/Behaviour.h"

namespace app {

class NavigationManager : public engine::Behaviour {
public:
    void ReloadScene();
    void GoToDownloads();

private:
    static void Load(const std::string& scene);
};

}  // namespace app
