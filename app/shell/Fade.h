#pragma once
// Fade: the screen fader, one at a time. Fade::FadeScreen(from, to, time, colour, onComplete)
// tints a full-screen image from one alpha to another and then runs onComplete:
//  - with no current fader it instantiates the fade canvas (fadeCanvasResource: a top-most
//    full-screen canvas holding one image and a Fade) in the active scene, sets it up, and its
//    fade starts when the component starts (the next frame);
//  - with an idle fader it sets it up and starts the fade at once;
//  - while the fader is fading the request is dropped, onComplete included.
// Set-up shows the fade colour at `fromAlpha` at once. The fade steps by the smoothed frame time;
// while it runs the image catches touches, and after a fade to (about) 0 it no longer does.
// Thread: main thread only. Ownership: the fader lives in the scene where it was first used;
// `instance()` reads null once it is destroyed, and the next fade makes a new one.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
}

namespace app {

class Fade : public engine::Behaviour {
public:
    static Fade* instance() { return instance_.get(); }
    static void FadeScreen(float fromAlpha, float toAlpha, float time, engine::Color color,
                           std::function<void()> onComplete);

    // The fade canvas resource and its builder (canvas "FadeCanvas", image "FadeImage").
    static engine::GameObject* BuildFadeCanvas(engine::Transform* parent);
    static engine::Prefab fadeCanvasResource;
    static constexpr int kSortingOrder = 1000;  // above every scene canvas and the scene fades

    engine::Ref<engine::ui::Image> image;
    float fadeFromAlpha = 0.0f;
    float fadeToAlpha = 1.0f;
    float fadeTime = 0.5f;
    engine::Color fadeColor = engine::Color::black();
    std::function<void()> onFadeComplete;
    bool fading = false;

    void Start() override;
    void OnDestroy() override;

private:
    void SetUp(float fromAlpha, float toAlpha, float time, engine::Color color, std::function<void()> onComplete);
    void SetAlpha(float alpha);
    engine::Routine FadeRoutine();

    bool fadeOnStart_ = false;
    static inline engine::Ref<Fade> instance_;
};

}  // namespace app
