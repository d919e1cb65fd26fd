#include "app/shell/SettingsButton.h"

#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/shell/TransitionManager.h"
#include "engine/anim/PunchTween.h"
#include "engine/anim/TransformTweens.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace app {

void SettingsButton::Awake() {
    if (!transitionManager) transitionManager = FindObjectOfType<TransitionManager>();
    EventHandler::onChildLockUnlocked.Subscribe(this, &SettingsButton::OnChildLockUnlocked);
    EventHandler::onChildLockError.Subscribe(this, &SettingsButton::OnChildLockError);
}

void SettingsButton::OnDestroy() {
    EventHandler::onChildLockUnlocked.Unsubscribe(this, &SettingsButton::OnChildLockUnlocked);
    EventHandler::onChildLockError.Unsubscribe(this, &SettingsButton::OnChildLockError);
}

void SettingsButton::UnlockSettings() {
    // Without a settingsImage there is no first step, and the first tap goes straight to the lock.
    if (settingsImage && !settingsImage->gameObject()->activeSelf()) {
        DOPunchScale(transform(), {0.2f, 0.2f, 0.2f}, 1.0f);
        settingsImage->gameObject()->SetActive(true);
        return;
    }
    OpenSettings();
}

void SettingsButton::OpenSettings() {
    // Set before the request, so that an answer raised during the call is not ignored.
    startedOpeningSettings = true;
    EventHandler::OnShowChildLock();
}

void SettingsButton::OnChildLockUnlocked() {
    if (!startedOpeningSettings) return;
    startedOpeningSettings = false;  // one answer, one scene change
    DataManager::lastScene = SceneManager::GetActiveScene().name();
    // Awake may have found no manager, so the shared instance is tried now, and failing that the
    // request goes out as an event.
    if (!transitionManager) transitionManager = TransitionManager::instance();
    if (transitionManager)
        transitionManager->LoadScene(kSettingsScene);
    else
        EventHandler::OnLoadScene(kSettingsScene);
}

void SettingsButton::OnChildLockError() { startedOpeningSettings = false; }

}  // namespace app
