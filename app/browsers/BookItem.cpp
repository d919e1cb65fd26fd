/*
 * Passes a tapped book to the player scene through DataManager's static fields.
 */
#include "app/browsers/BookItem.h"

#include "app/catalog/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace app {

void BookItem::OpenBook() {
    DataManager::descriptionData = descriptionData;
    DataManager::videoID = awsBase + path;
    DataManager::currentAWSItem = this;
    DataManager::signOnStart = false;
    // Read before the load is requested, so it names the scene the tile is in.
    DataManager::lastScene = SceneManager::GetActiveScene().name();
    LoadScene("BookPlayer");
}

GameObject* BookItem::Template(Transform* parent) {
    return BuildTile(parent, "BookItem", true, false, [](GameObject* go) -> ItemTile* { return go->AddComponent<BookItem>(); });
}

}  // namespace app
