#pragma once
// BackButton: the on-screen back control (a sliding panel, UIControl). When it wakes it copies
// the current brand (DataManager::brandName), so going back restores the brand its scene opened
// with. GoBack() (bound to its click): restore that brand; with quitApplication, quit and stop
// (no click sound); else load the scene before this one in the history (DataManager::
// lastlevelList) and drop the last entry; without a history — or with fewer than two entries,
// where there is nothing to go back to — load `sceneToLoad`. Then the menu click sounds.
// Thread: main thread only.
#include <string>

#include "app/shell/UIControl.h"

namespace app {

class BackButton : public UIControl {
public:
    static constexpr const char* kClickSound = "Click_on_icon_main_menu";

    bool quitApplication = false;
    std::string sceneToLoad;
    std::string brandName;

    void GoBack();

    void Awake() override;
};

}  // namespace app
