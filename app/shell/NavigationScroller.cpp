#include "app/shell/NavigationScroller.h"

#include "app/catalog/AWSHandler.h"
#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/shell/IVideoItemCell.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RecyclingList.h"

using namespace engine;
using engine::ui::RecyclingCellView;
using engine::ui::RecyclingList;

namespace app {

void NavigationScroller::Start() {
    // Subscribed before the listing: the local store answers before the call returns.
    EventHandler::onReloadScroller.Subscribe(this, &NavigationScroller::OnReloadScroller);
    if (scroller) {
        scroller->cellViewVisibilityChanged.Add(this, [this](RecyclingCellView* c) { CellVisibilityChanged(c); });
        scroller->cellViewWillRecycle.Add(this, [this](RecyclingCellView* c) { CellWillRecycle(c); });
    }
    // The loader and the cell callbacks work on this one vector, so it has to exist before
    // GetVideoObjects is called.
    records = std::make_shared<std::vector<VideoItemData>>();
    if (!awsHandler) awsHandler = AWSHandler::instance();
    if (awsHandler) (void)awsHandler->GetVideoObjects(currentPath, records);
}

void NavigationScroller::OnDestroy() {
    EventHandler::onReloadScroller.Unsubscribe(this, &NavigationScroller::OnReloadScroller);
}

void NavigationScroller::OnReloadScroller() {
    if (!scroller) return;
    // The delegate is set before the reload, so that the reload asks this object for its cells.
    scroller->SetDelegate(this);
    scroller->ReloadData();
    scroller->JumpToDataIndex(DataManager::dataIndex, 0.5f, 0.5f);
}

int NavigationScroller::GetNumberOfCells(RecyclingList&) { return records ? static_cast<int>(records->size()) : 0; }

float NavigationScroller::GetCellViewSize(RecyclingList&, int) { return kCellSize; }

RecyclingCellView* NavigationScroller::GetCellView(RecyclingList& list, int dataIndex, int) {
    RecyclingCellView* cell = list.GetCellView(cellViewPrefab);
    if (cell) cell->gameObject()->SetName(cell->cellIdentifier + "Cell " + std::to_string(dataIndex));
    return cell;
}

void NavigationScroller::CellVisibilityChanged(RecyclingCellView* cell) {
    auto* video = dynamic_cast<IVideoItemCell*>(cell);
    if (!video) return;
    // With 3 records, an active cell of index 3 fails the range test and is not cleared either, so
    // it stays as it was.
    if (cell->active && records && cell->dataIndex >= 0 && cell->dataIndex < static_cast<int>(records->size()))
        video->SetData((*records)[static_cast<size_t>(cell->dataIndex)]);
    else if (!cell->active)
        video->ClearImage();
}

void NavigationScroller::CellWillRecycle(RecyclingCellView* cell) {
    if (auto* video = dynamic_cast<IVideoItemCell*>(cell)) video->WillRecycle();
}

void NavigationScroller::ToggleDebugMode() {
    // Any path other than nonDebugPath, not just debugPath, flips back to nonDebugPath.
    currentPath = currentPath == nonDebugPath ? debugPath : nonDebugPath;
    PlayerPrefs::SetString(kVideoPathKey, currentPath);
    SceneManager::LoadScene("VideoBrowser");
}

}  // namespace app
