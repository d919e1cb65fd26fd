/*
 * Moves the alpha of one full-screen image with a coroutine. FadeScreen finds or creates the
 * fader, SetUp stores the request and shows its first alpha, and FadeRoutine steps to the end
 * value and reports completion. The `fading` flag and the static instance_ keep a running fade
 * from being disturbed by another request.
 */
#include "app/shell/Fade.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {

Prefab Fade::fadeCanvasResource = &Fade::BuildFadeCanvas;

GameObject* Fade::BuildFadeCanvas(Transform* parent) {
    GameObject* canvas = ui::CreateCanvas("FadeCanvas", {1920, 1080}, 1.0f, kSortingOrder);
    if (parent) canvas->transform()->SetParent(parent, false);
    GameObject* go = ui::CreateUIObject("FadeImage", canvas->transform());
    static_cast<ui::RectTransform*>(go->transform())->StretchToParent();
    auto* img = go->AddComponent<ui::Image>();
    img->color = Color::clear();
    // An idle fader must let touches through to the canvases below; FadeRoutine turns this on for
    // the length of a fade.
    img->raycastTarget = false;
    canvas->AddComponent<Fade>()->image = img;
    return canvas;
}

void Fade::FadeScreen(float fromAlpha, float toAlpha, float time, Color color, std::function<void()> onComplete) {
    Fade* fader = instance_.get();
    if (!fader) {
        GameObject* root = Instantiate(fadeCanvasResource);
        fader = root ? root->GetComponentInChildren<Fade>(true) : nullptr;
        if (!fader) {
            Debug::LogError("Fade: the fade canvas has no Fade component");
            return;
        }
        instance_ = fader;
        fader->SetUp(fromAlpha, toAlpha, time, color, std::move(onComplete));
        // The new component has not started yet, so the coroutine is left to Start, which launches
        // it only when this flag is set.
        fader->fadeOnStart_ = true;
        return;
    }
    if (fader->fading) return;
    fader->SetUp(fromAlpha, toAlpha, time, color, std::move(onComplete));
    // If this call arrives before a new fader's Start, clearing the flag keeps Start from
    // launching a second routine beside this one.
    fader->fadeOnStart_ = false;
    fader->StartCoroutine(fader->FadeRoutine());
}

void Fade::SetUp(float fromAlpha, float toAlpha, float time, Color color, std::function<void()> onComplete) {
    fadeFromAlpha = fromAlpha;
    fadeToAlpha = toAlpha;
    fadeTime = time;
    fadeColor = color;
    onFadeComplete = std::move(onComplete);
    SetAlpha(fromAlpha);
}

void Fade::Start() {
    if (!fadeOnStart_) return;
    fadeOnStart_ = false;
    StartCoroutine(FadeRoutine());
}

void Fade::OnDestroy() {
    // Only the current fader clears the reference, so destroying any other Fade leaves it intact.
    if (instance_ == this) instance_ = nullptr;
}

void Fade::SetAlpha(float alpha) {
    if (image) image->color = fadeColor.WithAlpha(alpha);
}

Routine Fade::FadeRoutine() {
    if (image) image->raycastTarget = true;
    fading = true;
    float elapsed = 0.0f;
    // A zero or negative fadeTime skips the loop, so there is no division by zero and the end
    // value is applied at once.
    while (elapsed < fadeTime) {
        // Linear in time: fading from 1 to 0 over 0.5 s, at 0.125 s the fraction is 0.25 and the
        // alpha is 1 + 0.25 * (0 - 1) = 0.75. The clamp keeps the result between the two ends.
        SetAlpha(fadeFromAlpha + Mathf::Clamp01(elapsed / fadeTime) * (fadeToAlpha - fadeFromAlpha));
        co_await NextFrame();
        elapsed += Time::smoothDeltaTime;
    }
    // Land on the end value: stopping a step short would leave a faint veil after a fade-in.
    SetAlpha(fadeToAlpha);
    if (Mathf::Approximately(fadeToAlpha, 0.0f) && image) image->raycastTarget = false;
    if (onFadeComplete) {
        auto done = onFadeComplete;  // the callback may set up the next fade
        done();
    }
    fading = false;
}

}  // namespace app
