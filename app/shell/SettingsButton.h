#pragma once
// SettingsButton: the two-step way into the parents' settings. The first tap only shows the
// settings picture (with a punch of the button's scale); a tap while it shows asks the child
// lock (OnShowChildLock). When the lock is passed (OnChildLockUnlocked) and this button asked,
// the current scene is recorded as DataManager::lastScene and "Settings" is loaded through the
// scene's transition manager. Closing the lock (OnChildLockError) makes it forget that it
// asked, so a right answer given later for another control does not open the settings.
// Thread: main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

namespace app {

class TransitionManager;

class SettingsButton : public engine::Behaviour {
public:
    static constexpr const char* kSettingsScene = "Settings";

    engine::Ref<engine::ui::Image> settingsImage;
    engine::Ref<TransitionManager> transitionManager;
    bool startedOpeningSettings = false;

    void UnlockSettings();
    void OpenSettings();
    void OnChildLockUnlocked();
    void OnChildLockError();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace app
