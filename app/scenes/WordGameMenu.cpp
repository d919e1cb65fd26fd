// "OrdBildLek": the word-picture game's menu. Three frames side by side: the verb strip on the
// left and the object strip on the right (pictures on the canvas, clipped to their frames), and
// in the middle the character column in the world, which the camera travels along (the
// character strip's moving object), so the chosen character stands in the middle frame. Each
// frame has an up and a down arrow; the OK button walks the three steps, then the play button
// opens the animation (or drawing) scene. The sound switch sits in the top-right corner, the
// back button and the back key lead home.
#include <array>
#include <set>
#include <string>

#include "app/audio/SoundLoader.h"
#include "app/cast/Cast.h"
#include "app/games/wordgame/BildLekData.h"
#include "app/games/wordgame/BildLekManager.h"
#include "app/games/wordgame/SwipeSelector.h"
#include "app/games/wordgame/WordGameOffer.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/BackButton.h"
#include "app/tracking/GameTracking.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {

namespace {

constexpr float kFrameSize = 360.0f;
constexpr float kStripGrid = 360.0f;  // UI strips: one picture a frame apart
constexpr float kColumnGrid = 12.0f;  // the character column: world units between characters
constexpr float kColumnX[] = {-620.0f, 0.0f, 620.0f};
constexpr float kArrowY = 290.0f;
constexpr float kOkY = -440.0f;
const std::string kArt = "games/wordgame/";

ui::RectTransform* Strip(Transform* parent, const std::string& name) {
    auto* strip = kit::Group(parent, name, {0, 0}, {kFrameSize, kFrameSize});
    return strip;
}

// A picture strip's pictures, one grid step apart downward, named after what they show.
void StripPictures(ui::RectTransform* strip, const std::vector<std::string>& names, const std::string& folder) {
    for (size_t k = 0; k < names.size(); ++k)
        kit::Picture(strip, names[k], folder + names[k], {0, -kStripGrid * static_cast<float>(k)},
                     {kFrameSize - 60, kFrameSize - 60})
            ->raycastTarget = false;
}

// A rounded card of one colour filling a frame (the frame's background or its frozen veil).
ui::Image* Card(Transform* parent, const std::string& name, Color color, float x) {
    auto* card = kit::Picture(parent, name, kArt + "UI/Paper", {x, 0}, {kFrameSize + 10, kFrameSize + 10});
    card->color = color;
    card->raycastTarget = false;
    return card;
}

std::vector<std::shared_ptr<AudioClip>> Words(const std::set<std::string>& words) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (auto& w : words)
        if (auto clip = SoundLoader::LoadSound(kArt + "Speech/Words/" + w)) clips.push_back(clip);
    return clips;
}

// The arrows of one frame (up, then down), bound to the strip's steps.
std::vector<Ref<ui::Image>> Arrows(Transform* canvas, const std::string& stem, float x, Ref<SwipeSelector> strip) {
    std::vector<Ref<ui::Image>> arrows;
    auto* up = kit::PictureButton(canvas, stem + "Up", kArt + "UI/RedArrowUp", {x, kArrowY}, 130, [strip] {
        if (strip && !strip->isLocked) strip->MoveUp();
    });
    auto* down = kit::PictureButton(canvas, stem + "Down", kArt + "UI/RedArrowDown", {x, -kArrowY}, 130, [strip] {
        if (strip && !strip->isLocked) strip->MoveDown();
    });
    arrows.emplace_back(up->GetComponent<ui::Image>());
    arrows.emplace_back(down->GetComponent<ui::Image>());
    return arrows;
}

}  // namespace

void BuildWordGameMenu(Scene&) {
    GameObject* camera = kit::MainCamera();
    // The hills travel with the camera down the character column.
    if (auto sprite = Resources::LoadSprite("Shell/Hills", 300)) {
        auto* hills = GameObject::Create("Hills", camera->transform());
        hills->transform()->SetLocalPosition({0, -4.2f, 20});
        hills->transform()->SetLocalScale({2.2f, 1, 1});
        auto* sr = hills->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->sortingOrder = -50;
    }

    auto* manager = GameObject::Create("BildLekManager")->AddComponent<BildLekManager>();
    Transform* canvas = kit::ScreenCanvas()->transform();

    // Frames' backgrounds (under the strips) and the frames.
    Card(canvas, "VerbBackground", kit::palette::cream, kColumnX[0]);
    auto* objectBack = Card(canvas, "ObjectBackground", kit::palette::cream, kColumnX[2]);

    // The verb strip.
    auto* verbMask = kit::Group(canvas, "VerbStrip", {kColumnX[0], 0}, {kFrameSize, kFrameSize});
    verbMask->gameObject()->AddComponent<ui::RectMask2D>();
    auto* verbPictures = Strip(verbMask, "VerbPictures");
    StripPictures(verbPictures, {"Ride", "Eat", "Hug", "Paint"}, kArt + "Verbs/");
    auto* verbFrame = kit::Picture(canvas, "VerbFrame", kArt + "UI/Frame", {kColumnX[0], 0}, {kFrameSize + 30, kFrameSize + 30});
    verbFrame->raycastTarget = false;

    // The object strip: one picture set per verb, the verb's set shown.
    auto* objectMask = kit::Group(canvas, "ObjectStrip", {kColumnX[2], 0}, {kFrameSize, kFrameSize});
    objectMask->gameObject()->AddComponent<ui::RectMask2D>();
    std::array<Ref<Transform>, 4> objectSets;
    for (size_t v = 0; v < wordgame::kOffer.size(); ++v) {
        auto& offer = wordgame::kOffer[v];
        auto* set = Strip(objectMask, std::string(wordgame::VerbName(offer.verb)) + "Objects");
        std::vector<std::string> names;
        for (auto o : offer.objects) names.emplace_back(wordgame::ObjectName(o));
        StripPictures(set, names, kArt + "Objects/");
        objectSets[v] = Ref<Transform>(set);
    }
    auto* objectFrame = kit::Picture(canvas, "ObjectFrame", kArt + "UI/Frame", {kColumnX[2], 0}, {kFrameSize + 30, kFrameSize + 30});
    objectFrame->raycastTarget = false;

    // The character column in the world: one set per verb, character k at y = -k × grid.
    std::array<Ref<Transform>, 4> characterSets;
    std::set<std::string> characterWords, objectWords;
    for (size_t v = 0; v < wordgame::kOffer.size(); ++v) {
        auto& offer = wordgame::kOffer[v];
        auto* set = GameObject::Create(std::string(wordgame::VerbName(offer.verb)) + "Characters");
        for (size_t k = 0; k < offer.characters.size(); ++k) {
            CastOptions o;
            o.position = {0, -kColumnGrid * static_cast<float>(k), 0};
            o.height = 2.6f;
            o.parent = set->transform();
            Cast::Build(std::string(offer.characters[k]), o);
            characterWords.insert(wordgame::Lower(offer.characters[k]));
        }
        for (auto obj : offer.objects)
            if (auto w = wordgame::MenuObjectWord(obj); !w.empty()) objectWords.insert(w);
        characterSets[v] = Ref<Transform>(set->transform());
    }
    auto* characterFrame = kit::Picture(canvas, "CharacterFrame", kArt + "UI/Frame", {kColumnX[1], 0},
                                        {kFrameSize + 30, kFrameSize + 30});
    characterFrame->raycastTarget = false;

    // Frozen veils over the frames not yet reached.
    Color veil = kit::palette::ink;
    veil.a = 0.55f;
    auto* characterFrozen = Card(canvas, "CharacterFrameFrozen", veil, kColumnX[1]);
    auto* objectFrozen = Card(canvas, "ObjectFrameFrozen", veil, kColumnX[2]);

    // The strips' selectors (on the frames' objects, so each has its own audio source).
    auto stepSound = SoundLoader::LoadSound("Sounds/UI/ScrollTick");
    auto* verbSel = GameObject::Create("VerbSelector")->AddComponent<SwipeSelector>();
    verbSel->gridSize = kStripGrid;
    verbSel->selectionArea = Ref<Transform>(verbFrame->transform());
    verbSel->swipeCameraObject = Ref<Transform>(verbPictures);
    verbSel->onChangedValueSound = stepSound;
    verbSel->SetSwipeObject(verbPictures);
    verbSel->SetSwiper();
    auto* charSel = GameObject::Create("CharacterSelector")->AddComponent<SwipeSelector>();
    charSel->gridSize = kColumnGrid;
    charSel->dontUpdateObject = true;
    charSel->swipeCameraObject = Ref<Transform>(camera->transform());
    charSel->onChangedValueSound = stepSound;
    charSel->SetSwiper();
    auto* objSel = GameObject::Create("ObjectSelector")->AddComponent<SwipeSelector>();
    objSel->gridSize = kStripGrid;
    objSel->selectionArea = Ref<Transform>(objectFrame->transform());
    objSel->onChangedValueSound = stepSound;

    Ref<BildLekManager> m(manager);
    verbSel->onSwiperValueChanged.Add(manager, [m](int index) {
        if (m) m->OnVerbChanged(index);
    });
    auto verbArrows = Arrows(canvas, "Verb", kColumnX[0], Ref<SwipeSelector>(verbSel));
    auto characterArrows = Arrows(canvas, "Character", kColumnX[1], Ref<SwipeSelector>(charSel));
    auto objectArrows = Arrows(canvas, "Object", kColumnX[2], Ref<SwipeSelector>(objSel));
    for (auto& a : verbArrows) verbSel->objectsHiddenWhenLocked.emplace_back(a->gameObject());
    for (auto& a : characterArrows) charSel->objectsHiddenWhenLocked.emplace_back(a->gameObject());
    for (auto& a : objectArrows) objSel->objectsHiddenWhenLocked.emplace_back(a->gameObject());

    // OK, play and the sound switch.
    auto* buttonParent = kit::Group(canvas, "ButtonParent", {kColumnX[0], kOkY}, {170, 170});
    kit::PictureButton(buttonParent, "OkButton", kArt + "UI/OkButton", {0, 0}, 170, [m] {
        if (m) m->OnPressedOk();
    });
    auto* play = kit::PictureButton(canvas, "PlayButton", kArt + "UI/PlayButton", {0, kOkY}, 190, [m] {
        if (m) m->LoadScene();
    });
    auto* sound = kit::PictureButton(canvas, "SoundButton", kArt + "UI/SoundOff", {0, 0}, 120, [m] {
        if (m) m->ToggleSound();
    });
    kit::Pin(sound->GetComponent<ui::RectTransform>(), {1, 1}, {-110, -110});
    auto* soundOn = kit::Picture(sound->transform(), "SoundOn", kArt + "UI/SoundOn", {0, 0}, {120, 120});
    soundOn->raycastTarget = false;

    manager->verbSelector = Ref<SwipeSelector>(verbSel);
    manager->characterSelector = Ref<SwipeSelector>(charSel);
    manager->objectSelector = Ref<SwipeSelector>(objSel);
    manager->rideCharacters = characterSets[0];
    manager->eatCharacters = characterSets[1];
    manager->hugCharacters = characterSets[2];
    manager->drawCharacters = characterSets[3];
    manager->rideObjects = objectSets[0];
    manager->eatObjects = objectSets[1];
    manager->hugObjects = objectSets[2];
    manager->drawObjects = objectSets[3];
    manager->characterFrameFrozen = Ref<GameObject>(characterFrozen->gameObject());
    manager->objectFrameFrozen = Ref<GameObject>(objectFrozen->gameObject());
    manager->characterFrame = Ref<GameObject>(characterFrame->gameObject());
    manager->objectFrame = Ref<GameObject>(objectFrame->gameObject());
    manager->objectBackground = Ref<GameObject>(objectBack->gameObject());
    manager->verbCharacterFrameArrows = verbArrows;
    manager->characterFrameArrows = characterArrows;
    manager->objectFrameArrows = objectArrows;
    manager->redArrow = Resources::LoadSprite(kArt + "UI/RedArrowUp", 130);
    manager->redArrowDown = Resources::LoadSprite(kArt + "UI/RedArrowDown", 130);
    manager->greyArrow = Resources::LoadSprite(kArt + "UI/GreyArrowUp", 130);
    manager->greyArrowDown = Resources::LoadSprite(kArt + "UI/GreyArrowDown", 130);
    manager->playButton = Ref<GameObject>(play->gameObject());
    manager->buttonParent = Ref<Transform>(buttonParent);
    manager->positions = {Vector2{kColumnX[0], kOkY}, Vector2{kColumnX[1], kOkY}, Vector2{kColumnX[2], kOkY}};
    manager->verbSounds = Words({"ride", "eat", "hug", "paint"});
    manager->charactersSounds = Words(characterWords);
    manager->objectsSounds = Words(objectWords);
    manager->buttonSelectSound = SoundLoader::LoadSound("Sounds/UI/UISound3");
    manager->buttonPopSound = SoundLoader::LoadSound("Sounds/UI/UISound5");
    manager->soundImage = Ref<GameObject>(soundOn->gameObject());

    BackButton* back = kit::BackButton(canvas);
    back->sceneToLoad = kHomeScene;
    kit::BackKeyPresses(back);
    GameObject::Create("GameTracking")->AddComponent<GameTracking>();
    kit::SceneTransitions();
}

}  // namespace app
