// "BookBrowser": one row of every book in the content language (for this platform).
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/VideoBrowserKit.h"

namespace app {

void BuildBookBrowser(engine::Scene&) { itembrowser::BookPage("home/Books", "HOME_BOOKS"); }

}  // namespace app
