#include "app/browsers/MusicItemCellView.h"

#include "app/browsers/BrandItemCellView.h"
#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

void MusicItemCellView::SetData(const MusicItemData& record) {
    // Set before SetUp, so that ModifiedTime() already answers for the new record.
    lastModified = record.lastModified;
    lastModifiedString = BrandItemCellView::FormatTime(record.lastModified);
    SetUp(record.title, record.filePath, record.thumbPath, record.descPath, record.lastModified);
}

Routine MusicItemCellView::LoadRemoteImage(const MusicItemData& record) { return LoadThumbnail(record.thumbPath); }

void MusicItemCellView::OpenSong() {
    SaveIndex();
    DataManager::descriptionData = descriptionData;
    DataManager::musicID = awsBase + filePath;
    DataManager::thumbPath = thumbPath;
    // Null without a picture display; the title below falls back to an empty string in the same
    // way.
    DataManager::thumbImage = thumbDisplay ? thumbDisplay->texture : nullptr;
    DataManager::currentAWSItem = awsItem;
    DataManager::title = titleDisplayText ? titleDisplayText->text() : std::string();
    DataManager::lastScene = ActiveSceneName();
    EventHandler::OnLoadScene("MusicPlayer");
}

ui::CellViewPrefab MusicItemCellView::Template(std::string identifier) {
    return {std::move(identifier), [](Transform* parent) { return BuildCell<MusicItemCellView>(parent); }};
}

}  // namespace app
