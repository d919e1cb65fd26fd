#pragma once
// BrandBrowserUILink: sits on a brand page row's list object and ties it to the row's
// controller (`connectedController`) and to the page's videos (`videoData`, the array a video
// cell hands to the catalog loader when it opens the player).
//
// When a scene change begins (the scene's TransitionManager) it takes the middle one of the
// cells under the row's "Container" (position count / 2 in sibling order), reads the number out
// of its name ("Cell 7" -> 7), logs "CellNumber: " + number and saves it in BrowserManager under
// the name of its own object, which is the row's browser id. A row without cells saves nothing.
// Thread: main thread only. Subscribes when it starts, unsubscribes when destroyed (if the
// transition manager still exists).
#include <vector>

#include "app/catalog/MediaData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class BrandBrowserController;
class TransitionManager;

class BrandBrowserUILink : public engine::Behaviour {
public:
    engine::Ref<BrandBrowserController> connectedController;
    std::vector<VideoData> videoData;

    void OnChangingScene();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<TransitionManager> transitions_;
};

}  // namespace app
