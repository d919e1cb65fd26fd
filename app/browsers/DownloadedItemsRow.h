#pragma once
// DownloadedItemsRow: what the two downloads rows share (DownloadedBrowserController on the
// downloads page, DownloadBrowserController on other pages) — one horizontal recycling list of
// every downloaded item (DownloadedItemFiles::Scan), cells of DownloadedItemCellView.
//
// - When it starts it finds the run's managers, listens to the hub's OnReloadScroller, takes the
//   list's notices, scans, applies the deletion lock (DataManager::downloadBrowserLocked: true
//   raises OnLockDeletion, false OnUnlockDeletion) and listens to OnAssetDownloaded, on which it
//   scans again; a deletion scans every row of the scene again.
// - A scan replaces the row's records and the catalog loader's lists, lets the row show or hide
//   what depends on there being items (ShowFound) and then raises OnReloadScroller.
// - On OnReloadScroller the row becomes its list's delegate, reloads from the start and jumps
//   at once to DataManager::dataIndex (the item last opened from a downloads row), offset 0.5.
// - Cells are named "Cell " + data index. A video's cell is kVideoCellSize long, a book's or
//   song's kSquareCellSize, so the wide and the square cards never overlap in one row.
// Thread: main thread only. Unsubscribes when destroyed.
#include <memory>
#include <string>
#include <vector>

#include "app/browsers/BrandItemData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IRecyclingListDelegate.h"
#include "engine/ui/RecyclingCellView.h"

namespace engine::ui {
class RecyclingList;
}

namespace app {

class AWSHandler;
class DownloadManager;
class Localizer;

class DownloadedItemsRow : public engine::Behaviour, public engine::ui::IRecyclingListDelegate {
public:
    static constexpr float kVideoCellSize = 330.0f;
    static constexpr float kSquareCellSize = 240.0f;

    std::shared_ptr<std::vector<BrandItemData>> _data;
    engine::Ref<engine::ui::RecyclingList> scroller;
    engine::ui::CellViewPrefab cellTemplate;
    engine::Ref<AWSHandler> awsHandler;
    engine::Ref<Localizer> localizer;
    engine::Ref<DownloadManager> downLoadManager;
    bool deletionIsUnlocked = false;
    int videoCount = 0;
    int bookCount = 0;
    int musicCount = 0;

    void GetAllDownloadedItems();
    void OnAssetDownloaded(const std::string& assetPath);
    void OnReloadScroller();
    // Flips the deletion lock: raises OnLockDeletion or OnUnlockDeletion and stores the state.
    void ToggleDeletion();

    int GetNumberOfCells(engine::ui::RecyclingList&) override;
    float GetCellViewSize(engine::ui::RecyclingList&, int dataIndex) override;
    engine::ui::RecyclingCellView* GetCellView(engine::ui::RecyclingList& list, int dataIndex, int) override;

    void Start() override;
    void OnDestroy() override;

protected:
    // After a scan: whether any item was found.
    virtual void ShowFound(bool any) = 0;
    // After the lock was applied or changed: whether deleting is now locked.
    virtual void ShowLock(bool) {}
    void SetDeletionLocked(bool locked);

private:
    bool started_ = false;
};

}  // namespace app
