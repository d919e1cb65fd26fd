#pragma once
// GameTracking: times the whole game scene it sits in and reports it as kind "game", brand
// "games", under `activityName` (or, when that is empty, the scene's name).
// - Start: starts the shared stopwatch (DataManager::LogStartTime), logs
//   "GameTracking log startTime", subscribes to the hub's OnLoadScene.
// - OnLoadScene (the scene is being left): reports.
// - App paused: reports, logs "Application OnPause SendEndAnalytics"; resumed: logs
//   "Application OnResumed SendEndAnalytics" and starts the stopwatch again — unless the scene
//   is already being left.
// - Destroyed: unsubscribes, and reports a stretch still open. Some games change scenes without
//   the hub event (they call the transition manager directly), and their time must not be lost.
// Each stretch between a start and its end is reported exactly once: an OnLoadScene followed by
// the app pausing during the fade, or a second OnLoadScene, adds nothing twice.
// Thread: main thread only.
#include <string>

#include "engine/core/Behaviour.h"

namespace app {

class GameTracking : public engine::Behaviour {
public:
    std::string activityName;

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // The name the time is reported under.
    std::string ReportedName() const;
    // A stretch is being timed (started and not reported yet).
    bool tracking() const { return tracking_; }

private:
    void OnLoadScene(const std::string& sceneName);
    void BeginStretch();
    void EndStretch();

    std::string sceneName_;
    bool tracking_ = false;
    bool leaving_ = false;
    bool subscribed_ = false;
};

}  // namespace app
