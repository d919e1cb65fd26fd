#include "app/browsers/BookItemCellView.h"

#include "app/browsers/BrandItemCellView.h"
#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "engine/core/Log.h"

using namespace engine;

namespace app {

void BookItemCellView::SetData(const BookItemData& record) {
    // Stored before SetUp, so ModifiedTime() already answers for the new record.
    lastModified = record.lastModified;
    lastModifiedString = BrandItemCellView::FormatTime(record.lastModified);
    SetUp(record.title, record.filePath, record.thumbPath, record.descPath, record.lastModified);
}

Routine BookItemCellView::LoadRemoteImage(const BookItemData& record) { return LoadThumbnail(record.thumbPath); }

void BookItemCellView::OpenBook() {
    const std::string scene = ActiveSceneName();
    Debug::Log("sign-----> " + scene);
    // Assigned on every tap, so a value left by an earlier book cannot carry over.
    DataManager::signOnStart = scene == "SignBrowser";
    Debug::Log(DataManager::signOnStart ? "SIGNING IS ON" : "SIGNING IS OFF");
    SaveIndex();
    DataManager::descriptionData = descriptionData;
    DataManager::videoID = awsBase + filePath;
    DataManager::currentAWSItem = awsItem;
    DataManager::lastScene = scene;
    // Comes last because the fields above must be complete when the player scene is asked for.
    EventHandler::OnLoadScene("BookPlayer");
}

ui::CellViewPrefab BookItemCellView::Template(std::string identifier) {
    return {std::move(identifier), [](Transform* parent) { return BuildCell<BookItemCellView>(parent); }};
}

}  // namespace app
