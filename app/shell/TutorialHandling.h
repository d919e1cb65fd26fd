#pragma once
// TutorialHandling: the one-time help of the home screen's video view, shown in help boxes
// (at least two). It counts as done when "tvhelpShowed" is stored or the home screen opens on
// the activity view (DataManager::mainMenuOpen). StartTutorial() shows the first box unless the
// activity view is open or the tutorial is done; then each press of the primary pointer hides
// the first box and shows the second, and the press after the last box (the third, with two)
// hides both and stores "tvhelpShowed" = 1, so it never shows again. StopTutorial() hides both
// boxes and stores the key at once.
// Thread: main thread only.
#include <vector>

#include "app/shell/UIControl.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class TutorialHandling : public engine::Behaviour {
public:
    std::vector<engine::Ref<UIControl>> helpBoxes;
    int currentTutorial = 0;
    bool isDone = false;
    bool isShowing = false;

    void StartTutorial();
    void StopTutorial();

    void Start() override;
    void Update() override;

private:
    UIControl* Box(size_t index) const;
    void Finish();
};

}  // namespace app
