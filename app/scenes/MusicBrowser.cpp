// "MusicBrowser": one row of every song in the content language.
#include "app/browsers/MusicBrowserController.h"
#include "app/browsers/MusicItemCellView.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/VideoBrowserKit.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace app {

void BuildMusicBrowser(Scene&) {
    itembrowser::EnsureRunManagers();
    Transform* canvas = itembrowser::Page("home/Songs", "HOME_SONGS");
    // AddComponent returns before the three assignments below run, so the controller cannot use
    // its scroller, cell template or cell size while it is being added. All three are in place by
    // the time this builder returns.
    auto* controller = GameObject::Create("MusicBrowserController")->AddComponent<MusicBrowserController>();
    controller->scroller = itembrowser::SingleRow(canvas, false);
    controller->cellTemplate = MusicItemCellView::Template();
    controller->cellViewSize = itembrowser::kSquareCellSize;
    itembrowser::Finish(canvas);
}

}  // namespace app
