#include "app/tracking/GameTracking.h"

#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace app {

void GameTracking::Start() {
    // The scene is taken now: when the object goes, the active scene may already be the next one.
    sceneName_ = SceneManager::GetActiveScene().name();
    BeginStretch();
    Debug::Log("GameTracking log startTime");
    EventHandler::onLoadScene.Subscribe(this, &GameTracking::OnLoadScene);
    subscribed_ = true;
}

void GameTracking::OnDestroy() {
    if (subscribed_) EventHandler::onLoadScene.Unsubscribe(this, &GameTracking::OnLoadScene);
    subscribed_ = false;
    EndStretch();
}

void GameTracking::OnApplicationPause(bool paused) {
    if (!IsStarted()) return;
    if (paused) {
        EndStretch();
        Debug::Log("Application OnPause SendEndAnalytics");
        return;
    }
    Debug::Log("Application OnResumed SendEndAnalytics");
    if (!leaving_) BeginStretch();
}

std::string GameTracking::ReportedName() const { return activityName.empty() ? sceneName_ : activityName; }

void GameTracking::OnLoadScene(const std::string& /*sceneName*/) {
    leaving_ = true;
    EndStretch();
}

void GameTracking::BeginStretch() {
    DataManager::LogStartTime();
    tracking_ = true;
}

void GameTracking::EndStretch() {
    if (!tracking_) return;
    tracking_ = false;
    // Once: if something else in the scene already ended the shared stopwatch's stretch, the
    // seconds are in the totals and are not added again.
    DataManager::SendEndAnalyticsOnce("game", ReportedName(), "");
}

}  // namespace app
