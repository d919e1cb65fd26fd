#include "app/browsers/DownloadedItemsRow.h"

#include "app/browsers/DownloadedItemCellView.h"
#include "app/browsers/DownloadedItemFiles.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/DownloadManager.h"
#include "app/core/EventHandler.h"
#include "app/localization/Localizer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RecyclingList.h"

using namespace engine;

namespace app {

void DownloadedItemsRow::Start() {
    downLoadManager = DownloadManager::instance();
    localizer = Localizer::instance();
    awsHandler = AWSHandler::instance();
    started_ = true;
    EventHandler::onReloadScroller.Subscribe(this, &DownloadedItemsRow::OnReloadScroller);
    if (scroller) {
        scroller->cellViewVisibilityChanged.Add(this, [this](ui::RecyclingCellView* view) {
            auto* cell = dynamic_cast<DownloadedItemCellView*>(view);
            if (!cell) return;
            if (!cell->active) {
                cell->ClearImage();
                return;
            }
            if (_data && cell->dataIndex >= 0 && cell->dataIndex < static_cast<int>(_data->size()))
                cell->SetData((*_data)[static_cast<size_t>(cell->dataIndex)]);
        });
        scroller->cellViewWillRecycle.Add(this, [](ui::RecyclingCellView* view) {
            if (auto* cell = dynamic_cast<DownloadedItemCellView*>(view)) cell->WillRecycle();
        });
    }
    GetAllDownloadedItems();
    SetDeletionLocked(DataManager::downloadBrowserLocked);
    EventHandler::onAssetDownloaded.Subscribe(this, &DownloadedItemsRow::OnAssetDownloaded);
}

void DownloadedItemsRow::OnDestroy() {
    if (!started_) return;
    EventHandler::onReloadScroller.Unsubscribe(this, &DownloadedItemsRow::OnReloadScroller);
    EventHandler::onAssetDownloaded.Unsubscribe(this, &DownloadedItemsRow::OnAssetDownloaded);
}

void DownloadedItemsRow::GetAllDownloadedItems() {
    if (!awsHandler) awsHandler = AWSHandler::instance();
    DownloadedItemFiles::Found found = DownloadedItemFiles::Scan(awsHandler.get());
    _data = std::make_shared<std::vector<BrandItemData>>(std::move(found.items));
    videoCount = found.videoCount;
    bookCount = found.bookCount;
    musicCount = found.musicCount;
    // Shown before the reload: cells made in a hidden list could not start their loads.
    ShowFound(!_data->empty());
    EventHandler::OnReloadScroller();
}

void DownloadedItemsRow::OnAssetDownloaded(const std::string&) { GetAllDownloadedItems(); }

void DownloadedItemsRow::OnReloadScroller() {
    if (!scroller) return;
    scroller->SetDelegate(this);
    scroller->ReloadData(0);
    scroller->JumpToDataIndex(DataManager::dataIndex, 0.5f, 0.0f, false);
}

void DownloadedItemsRow::SetDeletionLocked(bool locked) {
    deletionIsUnlocked = !locked;
    DataManager::downloadBrowserLocked = locked;
    if (locked)
        EventHandler::OnLockDeletion();
    else
        EventHandler::OnUnlockDeletion();
    ShowLock(locked);
}

void DownloadedItemsRow::ToggleDeletion() { SetDeletionLocked(deletionIsUnlocked); }

int DownloadedItemsRow::GetNumberOfCells(ui::RecyclingList&) { return _data ? static_cast<int>(_data->size()) : 0; }

float DownloadedItemsRow::GetCellViewSize(ui::RecyclingList&, int dataIndex) {
    if (!_data || dataIndex < 0 || dataIndex >= static_cast<int>(_data->size())) return kSquareCellSize;
    const auto kind = DownloadedItemFiles::KindOfMedia((*_data)[static_cast<size_t>(dataIndex)].filePath);
    return kind == AWS_ITEM_TYPE::VIDEO ? kVideoCellSize : kSquareCellSize;
}

ui::RecyclingCellView* DownloadedItemsRow::GetCellView(ui::RecyclingList& list, int dataIndex, int) {
    ui::RecyclingCellView* cell = list.GetCellView(cellTemplate);
    if (cell) cell->gameObject()->SetName("Cell " + std::to_string(dataIndex));
    return cell;
}

}  // namespace app
