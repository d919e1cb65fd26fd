#include "app/browsers/FavoriteBrowser.h"

#include "app/browsers/ItemTile.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/DataManager.h"
#include "app/localization/Localizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace app {
namespace {

std::string Replaced(const AWSData& favourite, std::string_view suffix) {
    const std::string path(CatalogText::Trim(favourite.path));
    const std::string_view extension = MediaExtension(favourite.itemType);
    return extension.empty() ? path : CatalogText::ReplaceAll(path, extension, suffix);
}

}  // namespace

std::string FavoriteBrowser::ThumbnailOf(const AWSData& favourite) { return Replaced(favourite, "_thumb.jpg"); }
std::string FavoriteBrowser::DescriptionOf(const AWSData& favourite) { return Replaced(favourite, "_desc.txt"); }

void FavoriteBrowser::Start() {
    localizer = Localizer::instance();
    awsHandler = AWSHandler::instance();
    GetFavoriteItems();
}

void FavoriteBrowser::GetFavoriteItems() {
    for (auto& tile : tiles_)
        if (tile) Object::Destroy(tile.get());
    tiles_.clear();
    dataList = DataManager::GetFavoriteList();
    Debug::Log("FAVORITE LIST: " + std::to_string(dataList.size()));
    int counts[3] = {0, 0, 0};  // video, song, book
    int shown = 0;
    for (const AWSData& favourite : dataList) {
        const Prefab* make = nullptr;
        int slot = 0;
        switch (favourite.itemType) {
            case AWS_ITEM_TYPE::VIDEO: make = &videoTemplate; slot = 0; break;
            case AWS_ITEM_TYPE::MUSIC: make = &songTemplate; slot = 1; break;
            case AWS_ITEM_TYPE::BOOK: make = &bookTemplate; slot = 2; break;
            default: break;
        }
        if (!make || !*make || CatalogText::Trim(favourite.path).empty()) {
            Debug::LogWarning("Favourite skipped: " + favourite.path);
            continue;
        }
        const std::string path(CatalogText::Trim(favourite.path));
        const std::string thumb = ThumbnailOf(favourite);
        if (awsHandler) {
            const int index = counts[slot];
            if (slot == 0) awsHandler->videoData.push_back({index, path, thumb, {}});
            if (slot == 1) awsHandler->songData.push_back({index, path, thumb, {}});
            if (slot == 2) awsHandler->bookData.push_back({index, path, thumb, {}});
        }
        ++counts[slot];
        GameObject* go = (*make)(uiParent.get());
        if (!go) continue;
        go->transform()->SetLocalScale({1, 1, 1});
        if (auto* tile = go->GetComponent<ItemTile>()) {
            tile->itemType = favourite.itemType;
            tile->path = path;
            tile->thumbnailPath = thumb;
            tile->thumbnailPathOnDisk = thumb;
            tile->descPath = DescriptionOf(favourite);
        }
        tiles_.emplace_back(go);
        ++shown;
    }
    if (backgroundObject) backgroundObject->SetActive(shown == 0);
}

}  // namespace app
