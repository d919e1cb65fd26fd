#pragma once
// VideoBrowserLayered: builds rows of every video in the content language at once (the scene
// "VideoBrowser_Layered", which NetworkChecker reloads when the connection comes back).
//
// When it starts: `allVideoData` becomes an empty list, the catalog loader lists the videos of
// `currentPath` into it (awaited), and the records are shared out over rows of `rowAmount` in
// listing order — 1 row when 0 < n < rowAmount, else n / rowAmount rows, the last taking the
// rest (75 videos: 30 and 45). Row i is a controller from `rowControllerTemplate` (which sets
// `customDataLoading`) and a list from `rowListTemplate` placed under `browserParent` at scale
// 1; its browser id is scene name + "_videobrowser_" + i, registered with BrowserManager, given
// to the controller and used as the controller object's name. "StartIndex " + the next start
// index is logged after each row; 0.1 s after the last, ReloadScrollers() raises
// OnReloadScroller and every row shows its videos at its saved position.
// Without a catalog loader nothing is built (logged).
// Thread: main thread only. Ownership: rows are objects of the scene (lists under
// `browserParent`, controllers under this object); the builder knows them by Ref.
#include <memory>
#include <string>
#include <vector>

#include "app/catalog/ItemData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace app {

class AWSHandler;
class VideoBrowserController;

class VideoBrowserLayered : public engine::Behaviour {
public:
    static constexpr float kReloadDelaySeconds = 0.1f;
    static constexpr const char* kBuildRoutine = "BuildRows";

    // --- Settings (scene content) ---
    int rowAmount = 30;
    engine::Ref<engine::Transform> browserParent;
    engine::Prefab rowControllerTemplate;  // an object with a VideoBrowserController
    engine::Prefab rowListTemplate;        // a horizontal RecyclingList
    std::string currentPath = "Videos";

    // --- State ---
    std::shared_ptr<std::vector<VideoItemData>> allVideoData;
    std::vector<engine::Ref<VideoBrowserController>> browsers;
    engine::Ref<AWSHandler> awsHandler;

    void ReloadScrollers();
    // How many rows `count` videos take.
    static int RowCount(int count, int rowAmount);

    void Awake() override;
    void Start() override;

private:
    engine::Routine BuildRows();
    VideoBrowserController* MakeRow(int number, const std::string& scene);
};

}  // namespace app
