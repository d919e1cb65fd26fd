// "VideoBrowser": one row of every video in the content language, the one the developer browse
// toggle (top right, two taps) switches to the test videos and back.
#include "app/browsers/DebugBrowseToggle.h"
#include "app/browsers/VideoBrowserController.h"
#include "app/browsers/VideoItemCellView.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/VideoBrowserKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {

void BuildVideoBrowser(Scene&) {
    itembrowser::EnsureRunManagers();
    Transform* canvas = itembrowser::Page("home/Videos", "HOME_VIDEOS");
    ui::RecyclingList* row = itembrowser::SingleRow(canvas, true);

    // The row's id is the scene's: the controller's object carries it, so its saved position
    // and the one its cells save are the same entry.
    const std::string id = std::string("_") + kVideoBrowserScene + "_OnlyVideos";
    auto* controller = GameObject::Create(id)->AddComponent<VideoBrowserController>();
    controller->browserId = id;
    controller->scroller = row;
    controller->cellTemplate = VideoItemCellView::Template();
    controller->cellViewSize = itembrowser::kVideoCellSize;
    controller->useStoredPath = true;

    ui::Button* toggle = kit::PictureButton(canvas, "DebugButton", "home/TestVideos", {0, 0}, 96, nullptr);
    kit::Pin(static_cast<ui::RectTransform*>(toggle->transform()), {1, 1}, {-84, -84});
    toggle->gameObject()->AddComponent<DebugBrowseToggle>()->button = toggle;

    itembrowser::Finish(canvas);
}

}  // namespace app
