// "SignBrowser": the book row again; a book opened here starts with the signer over its pages
// (the book cells read the scene's name).
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/VideoBrowserKit.h"

namespace app {

void BuildSignBrowser(engine::Scene&) { itembrowser::BookPage("home/SignBooks", "HOME_SIGN_BOOKS"); }

}  // namespace app
