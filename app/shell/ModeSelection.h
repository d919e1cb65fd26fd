#pragma once
// ModeSelection: two controls that open the home screen on one of its faces — the activity
// menu (OpenHomeScreen) or the TV view (OpenTVScreen), through DataManager::mainMenuOpen, which
// the home bar reads when it starts. When it starts it has the catalog loader count the TV
// playlists ("Playlists"), as the home menu does.
// Thread: main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class AWSHandler;

class ModeSelection : public engine::Behaviour {
public:
    engine::Ref<AWSHandler> awsHandler;

    void OpenHomeScreen();
    void OpenTVScreen();

    void Start() override;
};

}  // namespace app
