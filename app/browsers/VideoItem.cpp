#include "app/browsers/VideoItem.h"

#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/shell/TransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace app {

void VideoItem::Start() {
    // The base finds the parts and takes the tap; without this call the button would have no
    // handler.
    ItemTile::Start();
    transitionManager = TransitionManager::instance();
}

void VideoItem::OpenVideo() {
    DataManager::descriptionData = descriptionData;
    DataManager::videoID = awsBase + path;
    DataManager::currentAWSItem = this;
    DataManager::lastScene = SceneManager::GetActiveScene().name();
    // Looked up at each tap, so the name passed on below is the fallback whenever the preferred
    // scene is absent.
    const char* scene = SceneManager::HasScene(kPlayerScene) ? kPlayerScene : kFallbackPlayerScene;
    if (transitionManager)
        transitionManager->LoadScene(scene);
    else
        EventHandler::OnLoadScene(scene);
}

GameObject* VideoItem::Template(Transform* parent) {
    return BuildTile(parent, "VideoItem", false, true, [](GameObject* go) -> ItemTile* { return go->AddComponent<VideoItem>(); });
}

}  // namespace app
