#pragma once
// AppInitilizer: start-up setting of the app — when it starts, the screen is set never to sleep
// (a child watching a video does not touch the screen).
// The engine has no sleep setting of its own yet: an SDL window already keeps the display awake
// by default, so the request is recorded in `sleepTimeout` for the platform layer to honour.
// Thread: main thread only.
#include "engine/core/Behaviour.h"

namespace app {

class AppInitilizer : public engine::Behaviour {
public:
    enum class SleepTimeout { SystemSetting, NeverSleep };
    static inline SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;

    void Start() override;
};

}  // namespace app
