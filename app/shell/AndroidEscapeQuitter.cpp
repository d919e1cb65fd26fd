/*
 * Ties the quit action to the object's lifetime: from waking to destruction it stands in the
 * listener's stack, and a back key that reaches it ends the app.
 */
#include "app/shell/AndroidEscapeQuitter.h"

#include "app/shell/AndroidBackButtonListener.h"
#include "engine/platform/Application.h"

namespace app {

void AndroidEscapeQuitter::Awake() { AndroidBackButtonListener::NotifyMe(this); }

void AndroidEscapeQuitter::OnDestroy() { AndroidBackButtonListener::RemoveMe(this); }

void AndroidEscapeQuitter::HandleAndroidBackButton() { engine::Application::Quit(); }

}  // namespace app
