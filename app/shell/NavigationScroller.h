#pragma once
// NavigationScroller: the beta navigation's single row of every video, in the recycling list
// `scroller`. When it starts it listens to OnReloadScroller and to the list's cell notices, and
// has the catalog loader list the videos of `currentPath` into a fresh record list. On
// OnReloadScroller it becomes the list's delegate, reloads it and jumps at once to
// DataManager::dataIndex with that cell centred. Cells (IVideoItemCell) are 260 long and named
// identifier + "Cell " + data index; one coming into view gets its record, one leaving clears
// its picture, one about to be recycled is told so.
// ToggleDebugMode switches between the shown and the test videos, stores the folder under
// "videoPath" and loads "VideoBrowser" at once (a developer control, no fade).
// Thread: main thread only.
#include <memory>
#include <string>
#include <vector>

#include "app/catalog/ItemData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IRecyclingListDelegate.h"
#include "engine/ui/RecyclingCellView.h"

namespace engine::ui {
class RecyclingList;
}

namespace app {

class AWSHandler;

class NavigationScroller : public engine::Behaviour, public engine::ui::IRecyclingListDelegate {
public:
    static constexpr float kCellSize = 260.0f;
    static constexpr const char* kVideoPathKey = "videoPath";

    engine::Ref<engine::ui::RecyclingList> scroller;
    engine::ui::CellViewPrefab cellViewPrefab;  // its cells carry an IVideoItemCell
    std::shared_ptr<std::vector<VideoItemData>> records;
    std::string currentPath = "Videos";
    std::string nonDebugPath = "Videos";
    std::string debugPath = "Videos/debug";
    engine::Ref<AWSHandler> awsHandler;

    void OnReloadScroller();
    void ToggleDebugMode();

    int GetNumberOfCells(engine::ui::RecyclingList& list) override;
    float GetCellViewSize(engine::ui::RecyclingList& list, int dataIndex) override;
    engine::ui::RecyclingCellView* GetCellView(engine::ui::RecyclingList& list, int dataIndex, int cellIndex) override;

    void Start() override;
    void OnDestroy() override;

private:
    void CellVisibilityChanged(engine::ui::RecyclingCellView* cell);
    void CellWillRecycle(engine::ui::RecyclingCellView* cell);
};

}  // namespace app
