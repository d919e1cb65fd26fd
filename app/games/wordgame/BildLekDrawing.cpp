#include "app/games/wordgame/BildLekDrawing.h"

#include "app/games/wordgame/BildLekCamera.h"
#include "app/games/wordgame/BildLekData.h"
#include "app/shell/TransitionManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/UITweens.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

void BildLekDrawing::Awake() {
    instance_ = Ref<BildLekDrawing>(this);
    if (PlayerPrefs::HasKey(kSoundKey)) SetSound(PlayerPrefs::GetInt(kSoundKey));
}

void BildLekDrawing::Start() {
    Setup();
    StartCoroutine("Sequence", Sequence());
}

void BildLekDrawing::OnDestroy() {
    if (instance_.get() == this) instance_ = {};
    AudioListener::SetVolume(1.0f);
}

void BildLekDrawing::Setup() {
    const std::string chosen = wordgame::Lower(BildLekData::tumsare);
    std::string name;
    for (auto& t : tumsarna)
        if (t) t->SetActive(false);
    for (size_t i = 0; i < tumsarna.size(); ++i) {
        GameObject* t = tumsarna[i].get();
        if (!t || wordgame::Lower(t->name()) != chosen) continue;
        t->SetActive(true);
        if (auto* a = t->GetComponent<Animator>()) a->SetTrigger("Draw");
        activeIndex = static_cast<int>(i);
        name = t->name();
        if (name != "Gukko" && table) table->sortingOrder = 5;
    }
    if (activeIndex < 0) Debug::LogWarning("Ordlek_AnimDrawing: no drawing character " + BildLekData::tumsare);
    const std::string sentence = wordgame::DrawingSentence(textToDisplay, name, BildLekData::bildLekObject);
    if (textDisplay) {
        textDisplay->SetText(sentence);
        Color c = textDisplay->color;
        c.a = 0;
        textDisplay->color = c;
    }
    textToDisplay = sentence;
    phraseName = wordgame::PhraseClipName(sentence);
    Debug::Log("Ordlek_AnimDrawing: " + sentence);
}

Routine BildLekDrawing::Sequence() {
    co_await WaitForSeconds(kTextDelay);
    ShowText();
    co_await WaitForSeconds(kFadeSeconds + kPhraseDelay);
    PlayPhrase();
}

std::shared_ptr<AudioClip> BildLekDrawing::PhraseClip(const std::vector<std::shared_ptr<AudioClip>>& clips,
                                                      const std::string& name) {
    std::shared_ptr<AudioClip> found;
    const std::string want = wordgame::Lower(name);
    for (auto& c : clips)
        if (c && wordgame::Lower(c->name()) == want) found = c;
    return found;
}

void BildLekDrawing::PlayPhrase() {
    auto clip = PhraseClip(phrases, phraseName);
    if (!clip) {
        Debug::Log("Ordlek_AnimDrawing: nothing to say for " + phraseName);
        return;
    }
    AudioSource::PlayClipAtPoint(clip, Camera::main() ? Camera::main()->transform()->position() : Vector3{});
    Debug::Log("Ordlek_AnimDrawing: says " + clip->name());
}

void BildLekDrawing::ReplaySound() { PlayPhrase(); }

void BildLekDrawing::Replay() {
    if (auto* t = TransitionManager::instance()) t->LoadScene(SceneManager::GetActiveScene().name());
}

void BildLekDrawing::SetSound(int value) {
    if (value != 0 && value != 1) return;
    soundOn = value == 1;
    AudioListener::SetVolume(soundOn ? 1.0f : 0.0f);
    PlayerPrefs::SetInt(kSoundKey, value);
    if (soundIcon) soundIcon->SetActive(soundOn);
}

void BildLekDrawing::ToggleSound() { SetSound(soundOn ? 0 : 1); }

void BildLekDrawing::ShowText() {
    if (textDisplay) DOFade(textDisplay.get(), 1.0f, kFadeSeconds);
}

void BildLekDrawing::HideText() {
    if (textDisplay) DOFade(textDisplay.get(), 0.0f, kFadeSeconds);
}

void BildLekDrawing::SwitchToFront() {
    HideText();
    Debug::Log("Ordlek_AnimDrawing: done drawing");
    auto cut = [this] {
        auto* cam = BildLekCamera::instance();
        if (cam) {
            cam->cameraTarget = {};
            const Vector3 p = cam->transform()->position();
            cam->transform()->SetPosition({kFrontViewX, p.y, p.z});
        }
        if (activeIndex >= 0 && tumsarna[static_cast<size_t>(activeIndex)])
            tumsarna[static_cast<size_t>(activeIndex)]->SetActive(false);
        const std::string chosen = wordgame::Lower(BildLekData::tumsare);
        for (auto& f : frontTumsarna) {
            if (!f) continue;
            const bool me = wordgame::Lower(f->name()) == chosen;
            f->SetActive(me);
            if (me) currentAnimator = Ref<Animator>(f->GetComponent<Animator>());
        }
        if (cam) cam->offset = {-7.15f, 0.5f};
        if (fadeImage) DOFade(fadeImage.get(), 0.0f, kFadeSeconds);
    };
    if (fadeImage) DOFade(fadeImage.get(), 0.5f, kFadeSeconds)->OnComplete(cut);
    else cut();
}

}  // namespace app
