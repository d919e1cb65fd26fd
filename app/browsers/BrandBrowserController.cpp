#include "app/browsers/BrandBrowserController.h"

#include "app/browsers/BrandItemCellView.h"
#include "app/catalog/BrowserManager.h"
#include "app/core/EventHandler.h"
#include "app/localization/Localizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RecyclingList.h"

using namespace engine;
using engine::ui::RecyclingCellView;
using engine::ui::RecyclingList;

namespace app {

void BrandBrowserController::Start() {
    localizer = Localizer::instance();
    if (scroller) scroller->gameObject()->SetName(browserID);
    switch (typeOfData) {
        case 1: cellTemplate = musicCellTemplate; break;
        case 2: cellTemplate = bookCellTemplate; break;
        // An unknown kind falls back to the video template, just as GetCellViewSize falls back to
        // size 0, so template and size stay matched.
        default: cellTemplate = videoCellTemplate; break;
    }
    EventHandler::onReloadScroller.Subscribe(this, &BrandBrowserController::OnReloadScroller);
    if (scroller) {
        scroller->cellViewVisibilityChanged.Add(this, [this](RecyclingCellView* c) { CellViewVisibilityChanged(c); });
        scroller->cellViewWillRecycle.Add(this, [this](RecyclingCellView* c) { CellViewWillRecycle(c); });
    }
    if (!preloadedGameItems) {
        Debug::Log("preloadedGameItems is null");
        // Leaves Start, so anything a row without games also needs must stand above this point.
        return;
    }
    for (const Ref<GameObject>& item : *preloadedGameItems) {
        if (!item) continue;
        BrandItemData game;
        game.isGame = true;
        game.gameSceneName = item->name();
        // An object named "Puzzle" gives scene "Puzzle" and icon "Puzzle_icon".
        game.gameIconPath = item->name() + "_icon";
        _data.push_back(std::move(game));
    }
}

void BrandBrowserController::OnDestroy() {
    EventHandler::onReloadScroller.Unsubscribe(this, &BrandBrowserController::OnReloadScroller);
}

int BrandBrowserController::GetNumberOfCells(RecyclingList&) { return static_cast<int>(_data.size()); }

float BrandBrowserController::GetCellViewSize(RecyclingList&, int) {
    const int kind = typeOfData >= 0 && typeOfData < static_cast<int>(cellViewSizes.size()) ? typeOfData : 0;
    return cellViewSizes[static_cast<size_t>(kind)];
}

RecyclingCellView* BrandBrowserController::GetCellView(RecyclingList& list, int dataIndex, int) {
    RecyclingCellView* cell = list.GetCellView(cellTemplate);
    if (cell) cell->gameObject()->SetName("Cell " + std::to_string(dataIndex));
    return cell;
}

void BrandBrowserController::CellViewVisibilityChanged(RecyclingCellView* cellView) {
    auto* cell = dynamic_cast<BrandItemCellView*>(cellView);
    if (!cell) return;
    // An active cell whose index is outside `_data` meets neither branch and keeps what it shows.
    if (cell->active && cell->dataIndex >= 0 && cell->dataIndex < static_cast<int>(_data.size()))
        cell->SetData(_data[static_cast<size_t>(cell->dataIndex)]);
    else if (!cell->active)
        cell->ClearImage();
}

void BrandBrowserController::CellViewWillRecycle(RecyclingCellView* cellView) {
    if (auto* cell = dynamic_cast<BrandItemCellView*>(cellView)) cell->WillRecycle();
}

void BrandBrowserController::OnReloadScroller() {
    if (!scroller) return;
    // The delegate must be set before ReloadData, which needs it to count and size the cells.
    scroller->SetDelegate(this);
    scroller->ReloadData(0);
    BrowserManager* manager = BrowserManager::instance();
    // Without a manager the row opens at its first cell.
    const int index = manager ? manager->GetBrowserIndex(browserID) : 0;
    // The cell's leading edge at the middle of the row, spacing not counted.
    scroller->JumpToDataIndex(index, 0.5f, 0.0f, false);
}

}  // namespace app
