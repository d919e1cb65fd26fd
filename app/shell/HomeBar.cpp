#include "app/shell/HomeBar.h"

#include <vector>

#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace app {

void HomeBar::Awake() {
    // Invoke and CancelInvoke refer to these operations by string, so the names must match
    // exactly; registering in Awake makes them available before Start schedules the first bump.
    RegisterOperation("BumpActivityView", [this] { BumpActivityView(); });
    RegisterOperation("BumpTVView", [this] { BumpTVView(); });
    RegisterOperation("FastShow", [this] { FastShow(); });
}

void HomeBar::Start() {
    if (DataManager::mainMenuOpen) {
        FastShow();
        Invoke("BumpTVView", kBumpDelay);
        SettingsToFront();
    } else {
        Invoke("BumpActivityView", kBumpDelay);
    }
}

void HomeBar::FastShow() {
    if (activityView) {
        // The flags are set to agree with the state jumped to: with `show` still false, "Shown"
        // would leave for "Hiding" straight away.
        activityView->SetBool(kShow, true);
        activityView->SetBool(kBump, false);
        activityView->Play(kShownState);
    }
    // The TV view waits below from the first frame, rather than sliding away in front later.
    if (tvView && tvView->HasState(kHiddenState)) {
        tvView->SetBool(kShow, false);
        tvView->Play(kHiddenState);
    }
}

void HomeBar::Bump(Animator* view) {
    if (!view) return;
    // Must come before the jump, because "Hidden" moves on to "Showing" while `show` is true.
    view->SetBool(kShow, false);
    // The other face covers this one by now; leaving at once keeps it from sliding away in
    // front once it is brought forward.
    if (!view->IsInState(kHiddenState) && view->HasState(kHiddenState)) view->Play(kHiddenState);
    view->transform()->SetAsLastSibling();
    // Starts the nudge from "Hidden"; "Bump" then loops until `show` becomes true or `bump`
    // becomes false.
    view->SetBool(kBump, true);
    SettingsToFront();
}

void HomeBar::BumpActivityView() { Bump(activityView.get()); }
void HomeBar::BumpTVView() { Bump(tvView.get()); }

void HomeBar::ShowActivityView() {
    EventHandler::OnActivityBarOpened();
    CancelInvoke("BumpActivityView");
    // The delay gives the incoming panel time to cover the other one: its slide takes 0.42 s, well
    // within the 1 s before the bump.
    Invoke("BumpTVView", kBumpDelay);
    if (activityView) {
        activityView->transform()->SetAsLastSibling();  // over the TV view even before its bump
        activityView->SetBool(kShow, true);
        // A panel caught in "Bump" still slides in: it goes to "Showing" directly, or through
        // "Hidden", which also leads there while `show` is true.
        activityView->SetBool(kBump, false);
    }
    DataManager::mainMenuOpen = true;
    Debug::Log("Home bar: activity view");
    SettingsToFront();
}

void HomeBar::ShowTVView() {
    EventHandler::OnActivityBarClosed();
    CancelInvoke("BumpTVView");
    Invoke("BumpActivityView", kBumpDelay);
    if (tvView) {
        tvView->transform()->SetAsLastSibling();
        tvView->SetBool(kShow, true);
        tvView->SetBool(kBump, false);
    }
    DataManager::mainMenuOpen = false;
    Debug::Log("Home bar: TV view");
    SettingsToFront();
}

void HomeBar::SettingsToFront() {
    // The last sibling is drawn on top, so this has to follow any SetAsLastSibling on a panel.
    if (settingsButton) settingsButton->SetAsLastSibling();
}

std::shared_ptr<AnimatorController> HomeBar::PanelController(Vector2 shown, Vector2 hidden, bool startShown) {
    auto at = [](Vector2 p, float dy = 0) { return Vector3{p.x, p.y + dy, 0}; };
    // Sign of the overshoot and the nudge: hidden at y = -900 and shown at y = 0 gives 1, a panel
    // waiting above gives -1. Equal heights also give -1.
    const float up = shown.y > hidden.y ? 1.0f : -1.0f;  // the way the panel comes in

    // A resting pose needs just one key; the explicit length gives the clip a duration of its own.
    auto still = [&](const char* name, Vector2 p) {
        auto clip = std::make_shared<AnimationClip>(name);
        clip->AddPosition("", {{0, at(p)}});
        clip->SetLength(0.1f);
        return clip;
    };
    // Slides in and settles with a small overshoot (an out-back ease drawn as key frames).
    auto showing = std::make_shared<AnimationClip>("Showing");
    const Vector2 d = shown - hidden;
    // With hidden y = -900 and shown y = 0, d.y is 900 and the keys run -900, -180, 22, 0: most of
    // the way in 0.18 s, past the target, then back onto it.
    showing->AddPosition("", {{0.0f, at(hidden)},
                              {0.18f, at(hidden + d * 0.8f)},
                              {0.30f, at(shown, up * 22)},
                              {0.42f, at(shown)}});
    auto hiding = std::make_shared<AnimationClip>("Hiding");
    // Leaves slowly, then faster: in the same example y is -108 after 0.12 s and -900 at 0.34 s.
    hiding->AddPosition("", {{0.0f, at(shown)}, {0.12f, at(shown - d * 0.12f)}, {0.34f, at(hidden)}});
    // A nudge of the tab, twice, then a rest; on and on while bumped.
    auto bump = std::make_shared<AnimationClip>("Bump");
    // From y = -900 the peaks are -872 and -886; the equal keys at 0.64 s and 2.4 s hold the panel
    // still for 1.76 s before the loop repeats.
    bump->AddPosition("", {{0.0f, at(hidden)},
                           {0.18f, at(hidden, up * 28)},
                           {0.36f, at(hidden)},
                           {0.50f, at(hidden, up * 14)},
                           {0.64f, at(hidden)},
                           {2.4f, at(hidden)}});
    bump->SetLoop(true);

    auto c = std::make_shared<AnimatorController>("HomePanel");
    // `show` starts in agreement with the default state chosen below; otherwise the panel would
    // begin by sliding to the opposite one.
    c->AddBool(kShow, startShown);
    c->AddBool(kBump, false);
    c->AddState(kHiddenState, still(kHiddenState, hidden));
    c->AddState("Showing", showing);
    c->AddState(kShownState, still(kShownState, shown));
    c->AddState("Hiding", hiding);
    c->AddState("Bump", bump);
    c->SetDefaultState(startShown ? kShownState : kHiddenState);
    c->AddTransition(kHiddenState, "Showing").When(AnimatorCondition::IsTrue(kShow));
    // This is the only way into "Bump": a panel in "Shown" ignores the flag, which is why Bump()
    // clears `show` and jumps to "Hidden" first.
    c->AddTransition(kHiddenState, "Bump").When(AnimatorCondition::IsTrue(kBump));
    c->AddTransition("Bump", "Showing").When(AnimatorCondition::IsTrue(kShow));
    c->AddTransition("Bump", kHiddenState).When(AnimatorCondition::IsFalse(kBump));
    c->AddTransition("Showing", "Hiding").When(AnimatorCondition::IsFalse(kShow));
    // An exit time of 1 waits for the whole clip, while the `show` condition above can interrupt
    // the slide midway.
    c->AddTransition("Showing", kShownState).ExitTime(1.0f);
    c->AddTransition(kShownState, "Hiding").When(AnimatorCondition::IsFalse(kShow));
    c->AddTransition("Hiding", "Showing").When(AnimatorCondition::IsTrue(kShow));
    c->AddTransition("Hiding", kHiddenState).ExitTime(1.0f);
    return c;
}

}  // namespace app
