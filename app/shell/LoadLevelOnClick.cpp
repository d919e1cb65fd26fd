#include "app/shell/LoadLevelOnClick.h"

#include "app/shell/Fade.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using namespace engine;

namespace app {

void LoadLevelOnClick::Start() {
    if (fadeIn) Fade::FadeScreen(1.0f, 0.0f, fadeInTime, fadeInColor, {});
    loadLevelOperation = SceneManager::LoadSceneAsync(nextLevel);
    if (loadLevelOperation) loadLevelOperation->allowSceneActivation = false;
}

void LoadLevelOnClick::Update() {
    if (isLoading) return;
    if (clickToSkip && Input::GetMouseButtonDown(0)) {
        BeginLoading();
        return;
    }
    elapsedTime += Time::deltaTime;
    if (elapsedTime >= loadLevelAfterSeconds) BeginLoading();
}

void LoadLevelOnClick::BeginLoading() {
    isLoading = true;
    if (fadeOut)
        StartCoroutine(FadeOutAndActivate());
    else
        Activate();
}

void LoadLevelOnClick::Activate() {
    if (loadLevelOperation) loadLevelOperation->allowSceneActivation = true;
}

Routine LoadLevelOnClick::FadeOutAndActivate() {
    // The fader drops a request while it fades, and with it the activation: a tap during the
    // fade-in would leave the splash up for good. Wait for the fade-in to end instead.
    co_await WaitWhile([] { return Fade::instance() && Fade::instance()->fading; });
    Fade::FadeScreen(0.0f, 1.0f, fadeOutTime, fadeOutColor, [self = Ref<LoadLevelOnClick>(this)] {
        if (self) self->Activate();
    });
}

}  // namespace app
