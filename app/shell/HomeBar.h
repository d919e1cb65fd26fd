#pragma once
// HomeBar: switches the home screen between its two faces, the activity view and the TV view.
// Each face is a panel run by an Animator with the boolean parameters "show" (slide in) and
// "bump" (while hidden, nudge its tab so the child sees there is more). The shown face covers
// the screen; the other waits below it with its tab peeking up.
//
// - Start: when the home screen opens on the activity view (DataManager::mainMenuOpen) the
//   activity view is shown at once and, 1 s later, the TV view is bumped; otherwise the TV view
//   stays and the activity view is bumped 1 s later.
// - Bumping a view hides it (at once: the other face covers it by then), brings it to the front
//   (so its tab lies above the face shown) and nudges it; the settings button is then brought
//   to the front.
// - ShowActivityView / ShowTVView raise OnActivityBarOpened / OnActivityBarClosed, bring their
//   view to the front and show it, bump the other one 1 s later and record the face in
//   mainMenuOpen (logged "Home bar: activity view" / "Home bar: TV view"). A pending bump of the
//   view being shown is cancelled, so a quick switch back and forth never hides the view the
//   child chose last.
// PanelController builds the animator controller the panels use (states "Hidden", "Showing",
// "Shown", "Hiding", "Bump"); FastShow jumps the activity panel to "Shown" and the TV panel to
// "Hidden".
// Thread: main thread only.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class AnimatorController;
class Transform;
}  // namespace engine

namespace app {

class HomeBar : public engine::Behaviour {
public:
    static constexpr const char* kShow = "show";
    static constexpr const char* kBump = "bump";
    static constexpr const char* kHiddenState = "Hidden";
    static constexpr const char* kShownState = "Shown";
    static constexpr float kBumpDelay = 1.0f;

    engine::Ref<engine::Animator> activityView;
    engine::Ref<engine::Animator> tvView;
    engine::Ref<engine::Transform> settingsButton;

    void ShowActivityView();
    void ShowTVView();
    void BumpActivityView();
    void BumpTVView();
    void FastShow();

    // The panels' state machine: a panel at `shown` (anchored position) when shown and at
    // `hidden` when not; `startShown` picks the state it begins in.
    static std::shared_ptr<engine::AnimatorController> PanelController(engine::Vector2 shown, engine::Vector2 hidden,
                                                                       bool startShown);

    void Awake() override;
    void Start() override;

private:
    void Bump(engine::Animator* view);
    void SettingsToFront();
};

}  // namespace app
