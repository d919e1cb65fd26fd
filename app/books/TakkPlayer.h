#pragma once
// TakkPlayer: the signer over a book's page — the keyed sign clip in a raw image that fades in
// once the clip is ready and fades out towards its end. It only places the image and changes its
// alpha; the keying (engine::ChromaKey) and the clip (the scene's sign-clip player) are wired in
// the scene.
// - Placement: screens at least twice as wide as high (whole-number ratio, remainder dropped,
//   so 2340 x 1080 counts as 2 and 1920 x 1080 or 2048 x 1536 as 1) use the wide placement,
//   others the portrait one. Hidden means off screen at (4000, 0), waiting for the next clip.
// - Fades: routine "FadeIn" waits for the clip's prepared notice (clipIsReady) before it starts;
//   "FadeOut" runs at once. Starting one stops the other, so the later call wins — a fade-out
//   while a fade-in still waits leaves the signer transparent. A fade-in that reaches full
//   opacity logs "SIGNER SHOWN".
// - Keys R and T fade out and in (for the makers, on a keyboard).
// Thread: main thread only. Ownership: knows its image, its placement and the player by Ref.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

namespace engine {
class VideoPlayer;
namespace ui {
class RawImage;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace app {

class TakkPlayer : public engine::Behaviour {
public:
    static constexpr const char* kFadeInRoutine = "FadeIn";
    static constexpr const char* kFadeOutRoutine = "FadeOut";
    static constexpr engine::Vector2 kHiddenPosition{4000, 0};

    // --- Settings ---
    float fadeSpeed = 2.0f;
    engine::Vector2 portraitAnchoredPosition, portraitSize{640, 360};
    engine::Vector2 wideAnchoredPosition, wideSize{800, 450};
    engine::Ref<engine::VideoPlayer> videoPlayer;  // found in the scene when not set

    // --- State ---
    float alpha = 1.0f;
    bool clipIsReady = false;
    float aspect = 0;
    engine::Ref<engine::ui::RawImage> rawImage;
    engine::Ref<engine::ui::RectTransform> rectTransform;

    void ShowScreen();
    void HideScreen();
    void FadeIn();
    void FadeOut();
    void GetAspect();
    bool isWide() const { return aspect >= 2; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine FadeInRoutine();
    engine::Routine FadeOutRoutine();
    void ApplyAlpha();
    void ListenToPlayer();

    int preparedListener_ = 0;
    engine::Ref<engine::VideoPlayer> listenedTo_;
};

}  // namespace app
