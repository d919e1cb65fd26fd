#include "app/games/wordgame/BildLekManager.h"

#include "app/games/wordgame/BildLekData.h"
#include "app/games/wordgame/SwipeSelector.h"
#include "app/shell/TransitionManager.h"
#include "engine/anim/TransformTweens.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using namespace engine;

namespace app {

namespace {
float DrawBounce() { return static_cast<float>(Random::Range(2, 4)); }
void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void BildLekManager::Awake() {
    RegisterOperation("PlayAudio", [this] { PlayAudio(); });
}

void BildLekManager::Start() {
    instance_ = Ref<BildLekManager>(this);
    bounceTimer = DrawBounce();
    buttonSource = Ref<AudioSource>(gameObject()->AddComponent<AudioSource>());
    speaker = Ref<AudioSource>(gameObject()->AddComponent<AudioSource>());
    SetFrameLocked(true, true);
    SetFrameLocked(false, true);
    SetActive(playButton, false);
    if (auto* rect = buttonParent ? dynamic_cast<ui::RectTransform*>(buttonParent.get()) : nullptr)
        rect->SetAnchoredPosition(positions[0]);
    if (BildLekData::hasOpened) {
        if (verbSelector) verbSelector->currentSelectedID = BildLekData::verbIndex;
        OnVerbChanged(verbSelector ? verbSelector->currentSelectedID : 0);
        if (verbSelector) verbSelector->SetSwiper(BildLekData::verbSwiperPos.x, BildLekData::verbSwiperPos.y);
        if (objectSelector) objectSelector->SetSwiper(BildLekData::objectSwiperPos.x, BildLekData::objectSwiperPos.y);
        if (characterSelector) {
            const Vector3 p = BildLekData::tumsarSwiperPos;
            characterSelector->SetSwiper(p.x, p.y, p.z);
        }
    } else {
        OnVerbChanged(verbSelector ? verbSelector->currentSelectedID : 0);
    }
    if (PlayerPrefs::HasKey(kSoundKey)) SetSound(PlayerPrefs::GetInt(kSoundKey));
    Debug::Log(std::string("OrdBildLek: menu at the verb step, verb ") +
               wordgame::VerbName(wordgame::VerbFromIndex(verbSelector ? verbSelector->currentSelectedID : 0)));
}

void BildLekManager::OnDestroy() {
    if (instance_.get() == this) instance_ = {};
}

void BildLekManager::OnVerbChanged(int) {
    const BildLekVerbs verb = wordgame::VerbFromIndex(verbSelector ? verbSelector->currentSelectedID : 0);
    for (auto* set : {&rideCharacters, &rideObjects, &eatCharacters, &eatObjects, &hugCharacters, &hugObjects,
                      &drawCharacters, &drawObjects})
        if (*set) (*set)->gameObject()->SetActive(false);
    Ref<Transform> characters, objects;
    switch (verb) {
        case BildLekVerbs::Ride: characters = rideCharacters; objects = rideObjects; break;
        case BildLekVerbs::Eat: characters = eatCharacters; objects = eatObjects; break;
        case BildLekVerbs::Hug: characters = hugCharacters; objects = hugObjects; break;
        case BildLekVerbs::Paint: characters = drawCharacters; objects = drawObjects; break;
    }
    if (characters) characters->gameObject()->SetActive(true);
    if (objects) objects->gameObject()->SetActive(true);
    if (characterSelector && characters) {
        characterSelector->SetSwipeObject(characters.get());
        characterSelector->SetSwiper(characters->childCount() - 1);
    }
    if (objectSelector && objects) {
        objectSelector->SetSwipeObject(objects.get());
        objectSelector->SetSwiper();
    }
}

void BildLekManager::SetArrows(std::vector<Ref<ui::Image>>& arrows, bool active) {
    for (size_t i = 0; i < arrows.size(); ++i) {
        auto& arrow = arrows[i];
        if (!arrow) continue;
        if (auto* sel = arrow->gameObject()->GetComponent<ui::Selectable>()) sel->SetInteractable(active);
        const bool down = i % 2 == 1;
        const auto& sprite = active ? (down && redArrowDown ? redArrowDown : redArrow)
                                    : (down && greyArrowDown ? greyArrowDown : greyArrow);
        if (sprite) arrow->sprite = sprite;
        arrow->raycastTarget = active;
    }
}

void BildLekManager::SetFrameLocked(bool characterStep, bool locked) {
    SetActive(characterStep ? characterFrameFrozen : objectFrameFrozen, locked);
    SetArrows(characterStep ? characterFrameArrows : objectFrameArrows, !locked);
    SetActive(characterStep ? characterFrame : objectFrame, !locked);
    SetActive(characterStep ? characterBackground : objectBackground, !locked);
    if (characterStep) SetActive(characterImage, !locked);
}

void BildLekManager::StartExercise() {
    SetFrameLocked(true, true);
    SetFrameLocked(false, true);
}

void BildLekManager::OnPressedOk() {
    if (buttonSource && buttonSelectSound) {
        buttonSource->SetPitch(Random::Range(1.0f, 1.5f - 1e-4f));
        buttonSource->PlayOneShot(buttonSelectSound);
    }
    auto* rect = buttonParent ? dynamic_cast<ui::RectTransform*>(buttonParent.get()) : nullptr;
    if (currentIndex == 0) {
        if (rect) rect->SetAnchoredPosition(positions[1]);
        SetFrameLocked(true, false);
        if (verbSelector) verbSelector->LockSwiper();
        currentIndex = 1;
        Debug::Log("OrdBildLek: character step");
    } else if (currentIndex == 1) {
        if (rect) rect->SetAnchoredPosition(positions[2]);
        SetFrameLocked(false, false);
        if (characterSelector) characterSelector->LockSwiper();
        currentIndex = 2;
        Debug::Log("OrdBildLek: object step");
    } else if (currentIndex == 2) {
        if (objectSelector) objectSelector->LockSwiper();
        if (playButton) {
            playButton->SetActive(true);
            DOPunchScale(playButton->transform(), {0.5f, 0.5f, 0.5f}, 0.5f, 10, 1.0f);
        }
        if (soundOn && buttonPopSound) {
            const Vector3 at = Camera::main() ? Camera::main()->transform()->position() : Vector3{};
            AudioSource::PlayClipAtPoint(buttonPopSound, at);
        }
        if (buttonParent) buttonParent->gameObject()->SetActive(false);
        Debug::Log("OrdBildLek: ready to play");
    }
}

void BildLekManager::Update() {
    bounceTimer -= Time::deltaTime;
    if (bounceTimer > 0) return;
    std::vector<Ref<ui::Image>>* arrows = currentIndex == 0   ? &verbCharacterFrameArrows
                                          : currentIndex == 1 ? &characterFrameArrows
                                          : currentIndex == 2 ? &objectFrameArrows
                                                              : nullptr;
    if (arrows && !arrows->empty()) {
        auto& arrow = (*arrows)[static_cast<size_t>(Random::Range(0, static_cast<int>(arrows->size())))];
        if (arrow) DOPunchScale(arrow->transform(), {0.1f, 0.1f, 0.1f}, 0.4f, 10, 1.0f);
    }
    bounceTimer = DrawBounce();
}

std::shared_ptr<AudioClip> BildLekManager::ClipNamed(const std::vector<std::shared_ptr<AudioClip>>& clips,
                                                     const std::string& word) {
    std::shared_ptr<AudioClip> found;
    const std::string want = wordgame::Lower(word);
    for (auto& clip : clips)
        if (clip && wordgame::Lower(clip->name()) == want) found = clip;
    return found;
}

void BildLekManager::PlayAudio() {
    if (speaker) speaker->Stop();
    if (!soundOn) return;
    std::shared_ptr<AudioClip> clip;
    std::string word;
    if (currentIndex == 0) {
        word = wordgame::VerbName(wordgame::VerbFromIndex(verbSelector ? verbSelector->currentSelectedID : 0));
        clip = ClipNamed(verbSounds, word);
    } else if (currentIndex == 1) {
        word = characterSelector ? characterSelector->currentSelectedObject : "";
        clip = ClipNamed(charactersSounds, word);
    } else {
        const auto object = wordgame::ObjectOrApple(objectSelector ? objectSelector->currentSelectedObject : "");
        word = wordgame::MenuObjectWord(object);
        if (!word.empty()) clip = ClipNamed(objectsSounds, word);
    }
    if (!clip || !speaker) return;
    speaker->SetClip(clip);
    speaker->Play();
    Debug::Log("OrdBildLek: says " + wordgame::Lower(word));
}

void BildLekManager::SetSound(int value) {
    if (value == 1) soundOn = true;
    if (value == 0) soundOn = false;
    PlayerPrefs::SetInt(kSoundKey, value);
    SetActive(soundImage, soundOn);
}

void BildLekManager::ToggleSound() {
    soundOn = !soundOn;
    PlayerPrefs::SetInt(kSoundKey, soundOn ? 1 : 0);
    SetActive(soundImage, soundOn);
    Debug::Log(std::string("OrdBildLek: words ") + (soundOn ? "on" : "off"));
}

void BildLekManager::ReloadMenu() {
    if (auto* t = TransitionManager::instance()) t->LoadScene(kMenuScene);
}

void BildLekManager::LoadScene() {
    if (characterSelector) BildLekData::tumsare = characterSelector->currentSelectedObject;
    if (objectSelector) BildLekData::bildLekObject = wordgame::ObjectOrApple(objectSelector->currentSelectedObject);
    BildLekData::verb = wordgame::VerbFromIndex(verbSelector ? verbSelector->currentSelectedID : 0);
    if (objectSelector && objectSelector->swipe2DObject)
        BildLekData::objectSwiperPos = wordgame::RoundEven(objectSelector->swipe2DObject->anchoredPosition());
    if (verbSelector && verbSelector->swipe2DObject)
        BildLekData::verbSwiperPos = wordgame::RoundEven(verbSelector->swipe2DObject->anchoredPosition());
    if (characterSelector && characterSelector->swipeCameraObject)
        BildLekData::tumsarSwiperPos = wordgame::RoundEven(characterSelector->swipeCameraObject->localPosition());
    BildLekData::objectSwiperIndex = objectSelector ? objectSelector->currentSelectedID : 0;
    BildLekData::tumsarSwiperIndex = characterSelector ? characterSelector->currentSelectedID : 0;
    BildLekData::verbIndex = verbSelector ? verbSelector->currentSelectedID : 0;
    BildLekData::hasOpened = true;
    const char* scene = BildLekData::verb == BildLekVerbs::Paint ? kDrawingScene : kAnimationScene;
    Debug::Log(std::string("OrdBildLek: play ") + wordgame::VerbName(BildLekData::verb) + " " + BildLekData::tumsare +
               " " + wordgame::ObjectName(BildLekData::bildLekObject) + " -> " + scene);
    if (auto* t = TransitionManager::instance()) t->LoadScene(scene);
}

}  // namespace app
