#pragma once
// BrandBrowserController: one row of the brand page — the delegate of the row's horizontal
// recycling list (`scroller`). It holds the row's entries (`_data`), names each cell's object
// "Cell " + data index, gives an active cell its entry and lets a recycled one stop its
// thumbnail load. On the hub's OnReloadScroller it reloads the list from its start and jumps at
// once to the cell last opened in this row (BrowserManager, by `browserID`), with that cell's
// leading edge at the middle of the row.
//
// - Start (after the page gave the entries): the list object takes the browser id as its name,
//   the cell template of `typeOfData` (0 video, 1 music, 2 book) is chosen, and one game entry
//   is appended per object of `preloadedGameItems` when that is set (scene name = the object's
//   name, icon = name + "_icon"); otherwise "preloadedGameItems is null" is logged.
// - `cellViewSizes` is the length of a cell along the row for each kind, the width its frame
//   takes; the list places cells by it, so it must match what the cell template lays out.
// Thread: main thread only. Subscribes to the reload event and the list's notices when it
// starts; the reload subscription ends when it is destroyed.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/browsers/BrandItemData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IRecyclingListDelegate.h"
#include "engine/ui/RecyclingCellView.h"

namespace engine {
class GameObject;
namespace ui {
class RecyclingList;
}
}  // namespace engine

namespace app {

class Localizer;

class BrandBrowserController : public engine::Behaviour, public engine::ui::IRecyclingListDelegate {
public:
    static constexpr float kDefaultCellViewSize = 260.0f;

    int typeOfData = 0;  // an AWS_ITEM_TYPE value: 0 video, 1 music, 2 book
    std::string browserID;
    std::vector<BrandItemData> _data;
    engine::Ref<engine::ui::RecyclingList> scroller;
    engine::ui::CellViewPrefab videoCellTemplate;
    engine::ui::CellViewPrefab musicCellTemplate;
    engine::ui::CellViewPrefab bookCellTemplate;
    engine::ui::CellViewPrefab cellTemplate;  // the chosen one
    std::array<float, 3> cellViewSizes{kDefaultCellViewSize, kDefaultCellViewSize, kDefaultCellViewSize};
    engine::Ref<Localizer> localizer;
    // Unset: no game entries. Set (even empty): one game entry per object.
    std::optional<std::vector<engine::Ref<engine::GameObject>>> preloadedGameItems;

    int GetNumberOfCells(engine::ui::RecyclingList& scroller) override;
    float GetCellViewSize(engine::ui::RecyclingList& scroller, int dataIndex) override;
    engine::ui::RecyclingCellView* GetCellView(engine::ui::RecyclingList& scroller, int dataIndex,
                                               int cellIndex) override;

    void CellViewVisibilityChanged(engine::ui::RecyclingCellView* cellView);
    void CellViewWillRecycle(engine::ui::RecyclingCellView* cellView);
    void OnReloadScroller();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace app
