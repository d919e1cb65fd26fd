#pragma once
// LoadLevelOnClick: a splash loader for a start-up scene. On Start it fades the screen in (when
// fadeIn) and begins loading `nextLevel` in the background with activation held back. It moves
// on when the primary pointer goes down (with clickToSkip) or once loadLevelAfterSeconds have
// passed: then, with fadeOut, it fades to fadeOutColor and lets the scene activate when that
// fade completes (a fade-in still running is let finish first, since the fader would drop the
// request); without, it lets it activate at once.
// Thread: main thread only.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Color.h"

namespace app {

class LoadLevelOnClick : public engine::Behaviour {
public:
    std::string nextLevel;
    bool clickToSkip = true;
    float loadLevelAfterSeconds = 2.0f;
    bool fadeOut = true;
    float fadeOutTime = 0.5f;
    engine::Color fadeOutColor = engine::Color::black();
    bool fadeIn = true;
    float fadeInTime = 0.5f;
    engine::Color fadeInColor = engine::Color::black();

    bool isLoading = false;
    float elapsedTime = 0.0f;
    std::shared_ptr<engine::AsyncOperation> loadLevelOperation;

    void Start() override;
    void Update() override;

private:
    void BeginLoading();
    void Activate();
    engine::Routine FadeOutAndActivate();
};

}  // namespace app
