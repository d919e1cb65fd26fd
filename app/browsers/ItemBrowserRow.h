#pragma once
// ItemBrowserRow<Record, Cell>: what the row controllers of the item browsers share — the
// delegate of one horizontal recycling list (`scroller`) over the row's records (`_data`).
//   GetNumberOfCells   the count of `_data`
//   GetCellViewSize    `cellViewSize` for every cell (260 unless the scene's cards need more)
//   GetCellView        a pooled cell of `cellTemplate`, named identifier + "Cell " + data index
// A cell that comes into view gets its record (SetData) and then the row's browser id; one
// that leaves lets go of its picture (ClearImage); one about to be recycled stops its
// thumbnail load. On the hub's OnReloadScroller the row becomes the list's delegate, reloads
// from its start and jumps at once to the index BrowserManager keeps for the row, with that
// cell's leading edge at the middle (list offset 0.5, cell offset 0, spacing not counted).
// Thread: main thread only. The list's notices are taken by TakeNotices (when the row starts).
#include <memory>
#include <string>
#include <vector>

#include "app/catalog/AWSHandler.h"
#include "app/catalog/BrowserManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/IRecyclingListDelegate.h"
#include "engine/ui/RecyclingCellView.h"
#include "engine/ui/RecyclingList.h"

namespace app {

template <typename Record, typename Cell>
class ItemBrowserRow : public engine::Behaviour, public engine::ui::IRecyclingListDelegate {
public:
    static constexpr float kDefaultCellViewSize = 260.0f;

    std::shared_ptr<std::vector<Record>> _data;
    engine::Ref<engine::ui::RecyclingList> scroller;
    engine::ui::CellViewPrefab cellTemplate;
    engine::Ref<AWSHandler> awsHandler;
    float cellViewSize = kDefaultCellViewSize;

    // The id under which BrowserManager keeps the row's index.
    virtual const std::string& RowId() const = 0;

    int GetNumberOfCells(engine::ui::RecyclingList&) override {
        return _data ? static_cast<int>(_data->size()) : 0;
    }
    float GetCellViewSize(engine::ui::RecyclingList&, int) override { return cellViewSize; }
    engine::ui::RecyclingCellView* GetCellView(engine::ui::RecyclingList& list, int dataIndex, int) override {
        engine::ui::RecyclingCellView* cell = list.GetCellView(cellTemplate);
        if (cell) cell->gameObject()->SetName(cell->cellIdentifier + "Cell " + std::to_string(dataIndex));
        return cell;
    }

    void CellViewVisibilityChanged(engine::ui::RecyclingCellView* cellView) {
        auto* cell = dynamic_cast<Cell*>(cellView);
        if (!cell) return;
        if (!cell->active) {
            cell->ClearImage();
            return;
        }
        if (!_data || cell->dataIndex < 0 || cell->dataIndex >= static_cast<int>(_data->size())) return;
        cell->SetData((*_data)[static_cast<size_t>(cell->dataIndex)]);
        cell->browserID = RowId();
    }
    void CellViewWillRecycle(engine::ui::RecyclingCellView* cellView) {
        if (auto* cell = dynamic_cast<Cell*>(cellView)) cell->WillRecycle();
    }

    void OnReloadScroller() {
        if (!scroller) return;
        scroller->SetDelegate(this);
        scroller->ReloadData(0);
        BrowserManager* manager = BrowserManager::instance();
        const int index = manager ? manager->GetBrowserIndex(RowId()) : 0;
        scroller->JumpToDataIndex(index, 0.5f, 0.0f, false);
    }

protected:
    void TakeNotices() {
        if (!scroller) return;
        scroller->cellViewVisibilityChanged.Add(this, [this](engine::ui::RecyclingCellView* c) { CellViewVisibilityChanged(c); });
        scroller->cellViewWillRecycle.Add(this, [this](engine::ui::RecyclingCellView* c) { CellViewWillRecycle(c); });
    }
    void EnsureData() {
        if (!_data) _data = std::make_shared<std::vector<Record>>();
    }
};

}  // namespace app
