#pragma once
// TransitionManager: carries out every scene change of a navigable scene. One lives in each such
// scene, with a full-screen fade image that covers the scene during fades and blocks touches
// while its object is active.
//
// On Start it fades the scene in (the image's tint alpha 1 -> 0 over fadeSpeed, then the image's
// object is switched off), subscribes LoadScene to the hub's onLoadScene and records the visit
// in the history (SceneHistory::Visit: appended, or the scenes after it dropped), unless
// `entersHistory` is off (the logo scenes: back never leads to the start-up again).
// LoadScene(name): raises onChangingScene, releases unused assets, stops every routine of the
// catalog loader (AWSHandler) if one exists, fades out (0 -> 1 over fadeSpeed) and loads the
// scene fadeSpeed seconds later, replacing the current one. A pending change of a destroyed
// manager never runs (delayed calls die with their component). From the request until the
// scene is replaced SceneChangeUnderway() holds; the back key and the back button wait it out.
// Thread: main thread only. Ownership: lives and dies with its scene; `instance()` is the
// manager most recently woken (null once it is destroyed).
#include <string>

#include "app/core/HubEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

namespace app {

// Delegate type of the manager's own scene-change notice (no arguments).
using OnChangingScene = void();

class TransitionManager : public engine::Behaviour {
public:
    static TransitionManager* instance() { return instance_.get(); }

    engine::Ref<engine::ui::Image> fadeImage;
    // Raised at the start of every scene change; subscribers unsubscribe when destroyed.
    HubEvent<app::OnChangingScene> onChangingScene{"onChangingScene"};
    std::string sceneToLoad;
    float fadeSpeed = 0.8f;
    bool entersHistory = true;

    // A change was asked for and its scene is not loaded yet.
    static bool SceneChangeUnderway() {
        TransitionManager* manager = instance();
        return manager && manager->changing_;
    }

    void LoadScene(const std::string& sceneName);
    void OnChangingScene();
    void FadeScreenIn();
    void FadeScreenOut();
    void TurnOffCollision();
    void TurnOnCollision();
    void ChangeScene();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AppendToHistory();
    bool changing_ = false;
    static inline engine::Ref<TransitionManager> instance_;
};

}  // namespace app
