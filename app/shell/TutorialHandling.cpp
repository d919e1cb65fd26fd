/*
 * Runs a two-step help sequence driven by pointer presses, with isShowing gating the input and
 * isDone ending it for good. Start must run before StartTutorial, since it reads the stored key
 * into isDone.
 */
#include "app/shell/TutorialHandling.h"

#include "app/catalog/DataManager.h"
#include "app/catalog/PreferenceKeys.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"

using namespace engine;

namespace app {

UIControl* TutorialHandling::Box(size_t index) const {
    return index < helpBoxes.size() ? helpBoxes[index].get() : nullptr;
}

void TutorialHandling::Start() {
    isDone = PlayerPrefs::HasKey(PreferenceKeys::kTvHelpShowed) || DataManager::mainMenuOpen;
}

void TutorialHandling::StartTutorial() {
    if (DataManager::mainMenuOpen || isDone) return;
    isShowing = true;
    if (auto* first = Box(0)) first->Show();
}

void TutorialHandling::Update() {
    if (isDone || !isShowing || !Input::GetMouseButtonDown(0)) return;
    // With two boxes the counter reads 0, 1, 2 on successive presses, and only 2 + 1 > 2 finishes.
    // Finish comes last because the second box has just been shown again.
    const int before = currentTutorial;
    if (auto* first = Box(0)) first->Hide();
    if (auto* second = Box(1)) second->Show();
    ++currentTutorial;
    if (before + 1 > static_cast<int>(helpBoxes.size())) Finish();
}

void TutorialHandling::StopTutorial() { Finish(); }

void TutorialHandling::Finish() {
    if (auto* first = Box(0)) first->Hide();
    if (auto* second = Box(1)) second->Hide();
    isShowing = false;
    isDone = true;
    PlayerPrefs::SetInt(PreferenceKeys::kTvHelpShowed, 1);
    PlayerPrefs::Save();
}

}  // namespace app
