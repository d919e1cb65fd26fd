#include "app/shell/TransitionManager.h"

#include "app/catalog/AWSHandler.h"
#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/shell/SceneHistory.h"
#include "engine/assets/Resources.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace app {

void TransitionManager::Awake() {
    instance_ = this;
    // These names must match the strings given to Invoke and CancelInvoke below.
    RegisterOperation("ChangeScene", [this] { ChangeScene(); });
    RegisterOperation("TurnOffCollision", [this] { TurnOffCollision(); });
}

void TransitionManager::Start() {
    // Made opaque first, so that the fade-in starts from full cover.
    if (fadeImage) fadeImage->color = fadeImage->color.WithAlpha(1.0f);
    FadeScreenIn();
    EventHandler::onLoadScene.Subscribe(this, &TransitionManager::LoadScene);
    AppendToHistory();
}

void TransitionManager::OnDestroy() { EventHandler::onLoadScene.Unsubscribe(this, &TransitionManager::LoadScene); }

void TransitionManager::AppendToHistory() {
    if (entersHistory) SceneHistory::Visit(SceneManager::GetActiveScene().name());
}

void TransitionManager::LoadScene(const std::string& sceneName) {
    OnChangingScene();
    Resources::UnloadUnused();
    if (auto* loader = FindObjectOfType<AWSHandler>()) loader->StopAllCoroutines();
    sceneToLoad = sceneName;
    changing_ = true;
    FadeScreenOut();
    Invoke("ChangeScene", fadeSpeed);
}

void TransitionManager::OnChangingScene() { onChangingScene.Raise(); }

void TransitionManager::FadeScreenIn() {
    if (fadeImage) fadeImage->CrossFadeAlpha(0.0f, fadeSpeed, false);
    Invoke("TurnOffCollision", fadeSpeed);
}

void TransitionManager::FadeScreenOut() {
    // A change asked for while the fade-in still runs must not lose its cover to the fade-in's
    // pending switch-off.
    CancelInvoke("TurnOffCollision");
    // The earlier fade-in may have left the image's object inactive, so it is switched on before
    // the fades start.
    TurnOnCollision();
    if (!fadeImage) return;
    // The zero-length fade resets the image to clear, so the next one runs from 0 to 1.
    fadeImage->CrossFadeAlpha(0.0f, 0.0f, false);
    fadeImage->CrossFadeAlpha(1.0f, fadeSpeed, false);
}

void TransitionManager::TurnOffCollision() {
    if (fadeImage) fadeImage->gameObject()->SetActive(false);
}

void TransitionManager::TurnOnCollision() {
    if (fadeImage) fadeImage->gameObject()->SetActive(true);
}

void TransitionManager::ChangeScene() {
    if (!SceneManager::CanLoadScene(sceneToLoad)) {
        // Left black the child could do nothing at all; show the scene again instead.
        Debug::LogError("TransitionManager: no scene named '" + sceneToLoad + "' in the build");
        changing_ = false;
        FadeScreenIn();
        return;
    }
    SceneManager::LoadScene(sceneToLoad);
}

}  // namespace app
