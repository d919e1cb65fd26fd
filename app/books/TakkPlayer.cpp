#include "app/books/TakkPlayer.h"

#include <algorithm>
#include <string>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;

namespace app {

void TakkPlayer::Awake() {
    if (!rawImage) rawImage = gameObject()->GetComponent<ui::RawImage>();
    if (!rectTransform) rectTransform = dynamic_cast<ui::RectTransform*>(transform());
    if (!videoPlayer) videoPlayer = FindObjectOfType<VideoPlayer>(true);
    GetAspect();
    HideScreen();
    ApplyAlpha();
}

void TakkPlayer::OnEnable() { ListenToPlayer(); }

void TakkPlayer::OnDisable() {
    if (listenedTo_ && preparedListener_) listenedTo_->prepareCompleted.Remove(preparedListener_);
    preparedListener_ = 0;
    listenedTo_ = nullptr;
}

// Listens to the prepared notice of whichever player is set (the scene may set it after waking).
void TakkPlayer::ListenToPlayer() {
    if (listenedTo_.get() == videoPlayer.get() && (preparedListener_ || !videoPlayer)) return;
    OnDisable();
    if (!videoPlayer) return;
    listenedTo_ = videoPlayer;
    preparedListener_ = videoPlayer->prepareCompleted.Add(this, [this](VideoPlayer&) { clipIsReady = true; });
}

void TakkPlayer::Update() {
    ListenToPlayer();
    if (Input::GetKeyDown(KeyCode::R)) FadeOut();
    if (Input::GetKeyDown(KeyCode::T)) FadeIn();
}

void TakkPlayer::GetAspect() {
    aspect = Screen::height > 0 ? static_cast<float>(Screen::width / Screen::height) : 0.0f;
    Debug::Log("ASPECT: " + std::to_string(static_cast<int>(aspect)));
}

void TakkPlayer::ShowScreen() {
    if (!rectTransform) return;
    rectTransform->SetAnchoredPosition(isWide() ? wideAnchoredPosition : portraitAnchoredPosition);
    rectTransform->SetSizeDelta(isWide() ? wideSize : portraitSize);
}

void TakkPlayer::HideScreen() {
    clipIsReady = false;
    if (rectTransform) rectTransform->SetAnchoredPosition(kHiddenPosition);
}

void TakkPlayer::FadeIn() {
    StopCoroutine(kFadeOutRoutine);
    StopCoroutine(kFadeInRoutine);
    StartCoroutine(kFadeInRoutine, FadeInRoutine());
}

void TakkPlayer::FadeOut() {
    StopCoroutine(kFadeInRoutine);
    StopCoroutine(kFadeOutRoutine);
    StartCoroutine(kFadeOutRoutine, FadeOutRoutine());
}

void TakkPlayer::ApplyAlpha() {
    if (!rawImage) return;
    Color c = rawImage->color;
    c.a = alpha;
    rawImage->color = c;
}

Routine TakkPlayer::FadeInRoutine() {
    while (!clipIsReady) co_await NextFrame();
    while (alpha < 1.0f) {
        alpha = std::min(1.0f, alpha + fadeSpeed * Time::deltaTime);
        ApplyAlpha();
        co_await NextFrame();
    }
    Debug::Log("SIGNER SHOWN");
}

Routine TakkPlayer::FadeOutRoutine() {
    while (alpha > 0.0f) {
        alpha = std::max(0.0f, alpha - fadeSpeed * Time::deltaTime);
        ApplyAlpha();
        co_await NextFrame();
    }
}

}  // namespace app
