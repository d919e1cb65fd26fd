#include "app/games/wordgame/CharacterAnimation.h"

#include <algorithm>

#include "app/games/wordgame/BildLekCamera.h"
#include "app/shell/TransitionManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

namespace {
Vector3 CameraPosition() { return Camera::main() ? Camera::main()->transform()->position() : Vector3{}; }
}  // namespace

void CharacterAnimation::Start() {
    instance_ = Ref<CharacterAnimation>(this);
    if (useDebug) {
        BildLekData::tumsare = debugTumsare;
        BildLekData::bildLekObject = debugObject;
        BildLekData::verb = debugVerbs;
    }
    if (PlayerPrefs::HasKey(kSoundKey)) SetSound(PlayerPrefs::GetInt(kSoundKey));
    Setup();
    StartCoroutine("Sequence", Sequence());
}

void CharacterAnimation::OnDestroy() {
    if (instance_.get() == this) instance_ = {};
    AudioListener::SetVolume(1.0f);
}

void CharacterAnimation::Setup() {
    const BildLekVerbs verb = BildLekData::verb;
    const auto slot = wordgame::CharacterIndex(BildLekData::tumsare, verb);
    if (slot.index) tumsarIndex = *slot.index;
    verbType = wordgame::VerbTypeOf(verb);
    sentence = slot.displayName + wordgame::AnimVerbWord(verb);

    for (auto& t : tumsarna)
        if (t) t->SetActive(false);
    objects.clear();
    animator = {};
    if (tumsarIndex >= 0 && tumsarIndex < static_cast<int>(tumsarna.size()) && tumsarna[static_cast<size_t>(tumsarIndex)]) {
        GameObject* character = tumsarna[static_cast<size_t>(tumsarIndex)].get();
        character->SetActive(true);
        if (auto* cam = BildLekCamera::instance()) {
            Transform* parent = character->transform()->parent();
            cam->cameraTarget = Ref<Transform>(parent ? parent : character->transform());
        }
        animator = Ref<Animator>(character->GetComponent<Animator>());
        for (auto* o : character->GetComponentsInChildren<BildlekObject>(true)) {
            objects.emplace_back(o);
            o->gameObject()->SetActive(false);
        }
    } else {
        Debug::LogWarning("Ordlek_AnimScene: no character at index " + std::to_string(tumsarIndex));
    }

    sentence += wordgame::AnimObjectPhrase(BildLekData::bildLekObject, verb);
    if (verbText) verbText->SetText(sentence);
    if (verb == BildLekVerbs::Ride) {
        if (rideBackground) rideBackground->SetActive(true);
        if (hugBackground) hugBackground->SetActive(false);
        if (BildLekData::bildLekObject == BildLekObjects::Guitar || BildLekData::bildLekObject == BildLekObjects::Cake)
            if (rideBackground)
                if (auto* a = rideBackground->GetComponent<Animator>()) a->SetBool("isStopped", true);
    } else if (verb == BildLekVerbs::Hug) {
        if (hugBackground) hugBackground->SetActive(true);
        if (rideBackground) rideBackground->SetActive(false);
    }
    for (auto& o : objectsWorld)
        if (o) o->gameObject()->SetActive(o->objectType == BildLekData::bildLekObject);
    Debug::Log("Ordlek_AnimScene: " + sentence + " (character " + std::to_string(tumsarIndex) + ")");
}

std::string CharacterAnimation::TriggerName() const {
    const std::string object = wordgame::ObjectName(BildLekData::bildLekObject);
    switch (verbType) {
        case VerbType::eat: return "Eat_" + object;
        case VerbType::hug: return "Hug_" + object;
        case VerbType::ride: return object;
        case VerbType::paint: break;
    }
    return {};
}

Routine CharacterAnimation::Sequence() {
    for (auto& o : objectsWorld)
        if (o) o->gameObject()->SetActive(false);
    if (verbType == VerbType::ride && rocksMovingVFX &&
        (BildLekData::bildLekObject == BildLekObjects::Truck || BildLekData::bildLekObject == BildLekObjects::Bike))
        rocksMovingVFX->SetActive(true);
    if (const std::string trigger = TriggerName(); !trigger.empty() && animator) animator->SetTrigger(trigger);
    co_await WaitForSeconds(kPhraseDelay);
    StartCoroutine("Phrase", Phrase());
    while (verbText && verbText->color.a < 1.0f) {
        Color c = verbText->color;
        c.a = std::min(1.0f, c.a + kTextFadeSpeed * Time::deltaTime);
        verbText->color = c;
        co_await NextFrame();
    }
}

std::shared_ptr<AudioClip> CharacterAnimation::PhraseClip(const std::vector<std::shared_ptr<AudioClip>>& clips,
                                                          const std::string& name, bool* matched) {
    std::shared_ptr<AudioClip> found;
    for (auto& c : clips)
        if (c && c->name() == name) found = c;
    if (matched) *matched = static_cast<bool>(found);
    if (!found && !clips.empty()) found = clips.front();
    return found;
}

Routine CharacterAnimation::Phrase() {
    phraseName = wordgame::PhraseClipName(sentence);
    bool matched = false;
    currentPhrase = PhraseClip(phrases, phraseName, &matched);
    if (!matched)
        Debug::LogWarning("Ordlek_AnimScene: no phrase clip " + phraseName + ", the first one plays");
    if (currentPhrase) {
        AudioSource::PlayClipAtPoint(currentPhrase, CameraPosition());
        Debug::Log("Ordlek_AnimScene: says " + currentPhrase->name());
    }
    co_return;
}

void CharacterAnimation::ReplaySound() {
    StopCoroutine("Phrase");
    StartCoroutine("Phrase", Phrase());
}

void CharacterAnimation::ReplayAnimation() {
    if (auto* t = TransitionManager::instance()) t->LoadScene(SceneManager::GetActiveScene().name());
}

void CharacterAnimation::EnableObject() {
    for (auto& o : objects)
        if (o && o->objectType == BildLekData::bildLekObject) o->gameObject()->SetActive(true);
    currentObject = BildLekData::bildLekObject;
    std::string add;
    switch (currentObject) {
        case BildLekObjects::Apple: add = " äpplet."; break;
        case BildLekObjects::Cake: add = " tårtan."; break;
        case BildLekObjects::Shovel: add = " spaden."; break;
        case BildLekObjects::Truck: add = " lastbilen."; break;
        default: break;
    }
    if (!add.empty() && verbText) verbText->SetText(verbText->text() + add);
}

void CharacterAnimation::DisableObject() {
    for (auto& o : objects)
        if (o && o->objectType == BildLekData::bildLekObject) o->gameObject()->SetActive(false);
}

void CharacterAnimation::SetSound(int value) {
    if (value != 0 && value != 1) return;
    soundOn = value == 1;
    AudioListener::SetVolume(soundOn ? 1.0f : 0.0f);
    PlayerPrefs::SetInt(kSoundKey, value);
    if (soundImage) soundImage->SetActive(soundOn);
}

void CharacterAnimation::ToggleSound() { SetSound(soundOn ? 0 : 1); }

}  // namespace app
