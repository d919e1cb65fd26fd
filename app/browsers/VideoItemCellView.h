#pragma once
// VideoItemCellView: a cell of a video row (VideoBrowserController). It shows one listed video
// (ItemCellView: thumbnail, title, new mark, download and favourite buttons) and opens the video
// player on it: the row's index is saved, the chosen video, its description entries and entry
// loader go to DataManager, the usage stopwatch starts, and the hub is asked for "VideoPlayer".
// The player finds the video by its key in the catalog loader's video list, which the listing
// of this row filled.
// A failed thumbnail logs "Error: " + the error and leaves the window empty.
// Thread: main thread only.
#include <chrono>
#include <string>

#include "app/browsers/ItemCellView.h"
#include "app/catalog/ItemData.h"
#include "app/shell/IVideoItemCell.h"
#include "engine/core/Routine.h"

namespace app {

class VideoItemCellView : public ItemCellView, public IVideoItemCell {
public:
    std::chrono::system_clock::time_point dateModified{};
    std::string dateModifiedString;

    VideoItemCellView() : ItemCellView(AWS_ITEM_TYPE::VIDEO) {}

    void SetData(const VideoItemData& record) override;
    engine::Routine LoadRemoteImage(const VideoItemData& record);
    void OpenVideo();
    void ClearImage() override;
    void WillRecycle() override { ItemCellView::WillRecycle(); }

    // A cell template for a video row; `identifier` prefixes the cells' names (scene content:
    // the row's position saving reads them).
    static engine::ui::CellViewPrefab Template(std::string identifier = "");

protected:
    Clock::time_point ModifiedTime() const override { return dateModified; }
    void OnTap() override { OpenVideo(); }
    std::string ThumbnailErrorPrefix() const override { return "Error: "; }
    bool LogsStoredCopy() const override { return false; }
};

}  // namespace app
