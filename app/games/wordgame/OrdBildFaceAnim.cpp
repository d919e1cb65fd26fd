#include "app/games/wordgame/OrdBildFaceAnim.h"

#include "app/games/wordgame/BildLekCamera.h"
#include "app/games/wordgame/BildLekData.h"
#include "app/games/wordgame/CharacterAnimation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RenderTweens.h"
#include "engine/anim/UITweens.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace app {

void OrdBildFace::StartHappy() {
    StopCoroutine("Face");
    StartCoroutine("Face", Fire("Happy"));
}

void OrdBildFace::StartSad() {
    StopCoroutine("Face");
    StartCoroutine("Face", Fire("Sad"));
}

Routine OrdBildFace::Fire(std::string trigger) {
    co_await NextFrame();
    if (faceAnimator) faceAnimator->SetTrigger(trigger);
}

void OrdBildFaceAnim::Awake() {
    audioSource = Ref<AudioSource>(gameObject()->GetComponent<AudioSource>());
    if (!audioSource) audioSource = Ref<AudioSource>(gameObject()->AddComponent<AudioSource>());
    RegisterOperation("FadeInBackground", [this] { FadeInBackground(); });
    RegisterOperation("FadeOutBackground", [this] { FadeOutBackground(); });
    RegisterOperation("HideAllFaces", [this] { HideAllFaces(); });
}

std::shared_ptr<AudioClip> OrdBildFaceAnim::VoiceClip(const std::string& character, bool happy) const {
    const std::string n = wordgame::Lower(character);
    if (n == "pimmi") return happy ? pimmiHappy : pimmiSad;
    if (n == "vivvi") return happy ? vivviHappy : vivviSad;
    if (n == "nanna") return happy ? nannaHappy : nannaSad;
    if (n == "fimma") return happy ? fimmaHappy : fimmaSad;
    if (n == "tullo") return happy ? tulloHappy : tulloSad;
    if (n == "gukko") return happy ? gukkoHappy : gukkoSad;
    if (n == "flakko") return happy ? flakkoHappy : flakkoSad;
    if (n == "moppi") return happy ? moppiHappy : moppiSad;
    return nullptr;
}

void OrdBildFaceAnim::PlayFaceAnim() {
    if (mainButtonGroup) DOFade(mainButtonGroup.get(), 0.0f, kFadeSeconds);
    if (replayButtonGroup) {
        replayButtonGroup->interactable = false;
        replayButtonGroup->blocksRaycasts = false;
    }
    if (auto* scene = CharacterAnimation::instance())
        for (auto& t : scene->tumsarna)
            if (t) t->SetActive(false);
    const bool sad = BildLekData::isWrong;
    for (auto& face : allFaces) {
        if (!face || face->name != BildLekData::tumsare) continue;
        face->gameObject()->SetActive(true);
        if (sad) face->StartSad();
        else face->StartHappy();
    }
    PlayMood(sad);
    if (auto* cam = BildLekCamera::instance()) cam->SetToTarget();
    Debug::Log(std::string("Ordlek_AnimScene: end screen ") + BildLekData::tumsare + (sad ? " sad" : " happy"));
    Invoke("ShowReplayPanel", kReplayDelay, [this] { ShowReplayPanel(); });
}

void OrdBildFaceAnim::PlayMood(bool sad) {
    auto closing = sad ? negativeSound : successSound;
    auto voice = VoiceClip(BildLekData::tumsare, !sad);
    auto playClosing = [this, closing] {
        if (audioSource && closing) audioSource->PlayOneShot(closing);
    };
    if (voice && audioSource) {
        audioSource->PlayOneShot(voice);
        Invoke("ClosingSound", voice->length(), playClosing);
    } else {
        playClosing();
    }
}

void OrdBildFaceAnim::ShowReplayPanel() {
    if (replayButtonGroup) {
        DOFade(replayButtonGroup.get(), 1.0f, kFadeSeconds);
        replayButtonGroup->interactable = true;
        replayButtonGroup->blocksRaycasts = true;
    }
    if (characterHideScreen) DOFade(characterHideScreen.get(), 0.5f, kFadeSeconds);
    Debug::Log("Ordlek_AnimScene: replay panel");
}

void OrdBildFaceAnim::FadeOutBackground() {
    if (animBackground) DOFade(animBackground.get(), 0.0f, kFadeSeconds);
}

void OrdBildFaceAnim::HideAllFaces() {
    for (auto& face : allFaces)
        if (face && face->name == BildLekData::tumsare) face->gameObject()->SetActive(false);
}

}  // namespace app
