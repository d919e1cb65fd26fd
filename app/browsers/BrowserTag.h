#pragma once
// BrowserTag: keeps the vertical position of a scroll view (the ScrollRect on its own object —
// a plain scroll view or a recycling list's) for the run of the app, under `browserID` in
// BrowserManager; with `appendBrand` the current brand key (DataManager::brandName) is added to
// the id when it starts, so every brand page has its own position.
//
// - Saves both components of the content's anchored position when a scene change begins (the
//   scene's TransitionManager) and on RecordPosition(), logging
//   "SAVING SCROLL POSITION: " + id + " " + vertical value.
// - On the hub's OnReloadScroller it waits 0.01 s, then puts the content's vertical anchored
//   position back to the saved one (the horizontal one is kept) and logs the value it set.
// Thread: main thread only. Subscribes to the reload event when it wakes and to the scene
// change when it starts; unsubscribes from both when destroyed.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class ScrollRect;
}

namespace app {

class TransitionManager;

class BrowserTag : public engine::Behaviour {
public:
    static constexpr float kRestoreDelaySeconds = 0.01f;
    static constexpr const char* kRestoreRoutine = "RestorePosition";

    std::string browserID;
    bool appendBrand = false;
    engine::Ref<engine::ui::ScrollRect> scrollRect;  // found on its own object when it starts

    void RecordPosition();
    void OnReloadScroller();
    void OnChangingScene();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine RestorePosition();
    engine::Ref<TransitionManager> transitions_;
};

}  // namespace app
