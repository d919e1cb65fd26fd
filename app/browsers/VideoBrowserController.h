#pragma once
// VideoBrowserController: one row of videos (ItemBrowserRow). When it starts it listens to the
// hub's OnReloadScroller and to the scene's TransitionManager (OnChangingScene), names its list
// object with `browserId`, registers that id with BrowserManager, takes the list's notices, and
// — unless `customDataLoading` is set (VideoBrowserLayered gives it `_data`) — has the catalog
// loader list the videos of `currentPath` into `_data`. Nothing shows until the reload event.
//
// When a scene change begins the row saves where it was: of the cells under the list's
// "Container", the one whose centre lies closest to the screen's centre is read by its name —
// in the "DownloadBrowser" scene with "videoCell " removed, elsewhere with "Cell " removed and
// one added (a name that does not read as a number counts as 0 before the addition) — and the
// index is saved with BrowserManager under the name of this controller's object. A row without
// cells saves nothing. (The tap of a cell saved its own index before; this takes its place.)
//
// Developer browse mode: ToggleDebugMode() switches `currentPath` between `nonDebugPath` and
// `debugPath`, stores it under "videoPath" and loads "VideoBrowser" at once (no fade). With
// `useStoredPath` set (the "VideoBrowser" scene) the row starts on the stored prefix, when it
// is one of those two, so the switch shows the other videos.
// Thread: main thread only. Unsubscribes both events when destroyed.
#include <string>
#include <string_view>

#include "app/browsers/ItemBrowserRow.h"
#include "app/browsers/VideoItemCellView.h"
#include "app/catalog/ItemData.h"
#include "engine/core/Ref.h"

namespace app {

class TransitionManager;

class VideoBrowserController : public ItemBrowserRow<VideoItemData, VideoItemCellView> {
public:
    static constexpr const char* kVideoPathKey = "videoPath";
    static constexpr const char* kVideoBrowserScene = "VideoBrowser";

    std::string browserId;
    std::string currentPath = "Videos";
    std::string nonDebugPath = "Videos";
    std::string debugPath = "Videos/debug";
    bool customDataLoading = false;
    bool useStoredPath = false;

    const std::string& RowId() const override { return browserId; }

    void OnChangingScene();
    void ToggleDebugMode();

    // The index a cell's name stands for in the scene `sceneName` (see above).
    static int SavedIndexOf(std::string_view cellName, std::string_view sceneName);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<TransitionManager> transitions_;
};

}  // namespace app
