/*
 * Opens a song from a tile by filling DataManager's static fields first and asking for the player
 * scene last, so that they are set when it loads.
 */
#include "app/browsers/MusicItem.h"

#include "app/catalog/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RawImage.h"

using namespace engine;

namespace app {

void MusicItem::OpenSong() {
    DataManager::descriptionData = descriptionData;
    DataManager::musicID = awsBase + path;
    DataManager::thumbPath = thumbnailPath;
    DataManager::currentAWSItem = this;
    DataManager::title = title;
    DataManager::lastScene = SceneManager::GetActiveScene().name();
    // Without a raw image the player gets a null picture, not an error.
    DataManager::thumbImage = rawImage ? rawImage->texture : nullptr;
    LoadScene("MusicPlayer");
}

GameObject* MusicItem::Template(Transform* parent) {
    return BuildTile(parent, "MusicItem", true, false, [](GameObject* go) -> ItemTile* { return go->AddComponent<MusicItem>(); });
}

}  // namespace app
