#include "app/browsers/VideoItemCellView.h"

#include "app/browsers/BrandItemCellView.h"
#include "app/browsers/RecentManager.h"
#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "engine/ui/RawImage.h"

using namespace engine;

namespace app {

void VideoItemCellView::SetData(const VideoItemData& record) {
    dateModified = record.lastModified;
    dateModifiedString = BrandItemCellView::FormatTime(record.lastModified);
    SetUp(record.title, record.filePath, record.thumbPath, record.descPath, record.lastModified);
}

Routine VideoItemCellView::LoadRemoteImage(const VideoItemData& record) { return LoadThumbnail(record.thumbPath); }

void VideoItemCellView::ClearImage() {
    // The picture is let go for good; the stored copy brings it back when the cell is in view.
    ItemCellView::ClearImage();
}

void VideoItemCellView::OpenVideo() {
    SaveIndex();
    RecentManager::AddRecentItem(awsItem.get());
    DataManager::descriptionData = descriptionData;
    DataManager::videoID = awsBase + filePath;
    DataManager::currentAWSItem = awsItem;
    DataManager::LogStartTime();
    DataManager::lastScene = ActiveSceneName();
    EventHandler::OnLoadScene("VideoPlayer");
}

ui::CellViewPrefab VideoItemCellView::Template(std::string identifier) {
    return {std::move(identifier), [](Transform* parent) { return BuildCell<VideoItemCellView>(parent); }};
}

}  // namespace app
