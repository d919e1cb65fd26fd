#include "app/scenes/WordGameSceneKit.h"

#include <algorithm>
#include <cmath>

#include "app/games/wordgame/BildLekManager.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/BackButton.h"
#include "app/shell/TransitionManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app::wordkit {

namespace {
const std::string kArt = "games/wordgame/";
}

SpriteRenderer* WorldPicture(Transform* parent, const std::string& name, const std::string& asset, float height,
                             Vector3 position, int order) {
    auto* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(position);
    auto* sr = go->AddComponent<SpriteRenderer>();
    const int px = std::clamp(static_cast<int>(std::lround(height * Screen::height / 10.0f)), 8, 2048);
    if (auto texture = Resources::LoadTexture(asset, 0, px))
        sr->sprite = Sprite::Create(texture, {}, {}, static_cast<float>(texture->height()) / height);
    sr->sortingOrder = order;
    return sr;
}

struct Controls Controls(Transform* canvas, const ControlActions& actions) {
    struct Controls c;
    c.sentence = kit::Label(canvas, "Sentence", "", 72, {0, 400}, {1500, 140});
    Color sc = c.sentence->color;
    sc.a = 0;
    c.sentence->color = sc;
    c.sentence->raycastTarget = false;

    auto* main = kit::Group(canvas, "MainButtons", {0, 0}, {1920, 1080});
    kit::Pin(main, {0.5f, 0.5f}, {0, 0});
    c.main = main->gameObject()->AddComponent<ui::CanvasGroup>();
    BackButton* back = kit::BackButton(main);
    back->sceneToLoad = BildLekManager::kMenuScene;
    kit::BackKeyPresses(back);
    auto* speak = kit::PictureButton(main, "SpeakButton", kArt + "UI/SpeakButton", {0, 0}, 120, actions.replaySound);
    kit::Pin(speak->GetComponent<ui::RectTransform>(), {1, 1}, {-260, -110});
    auto* sound = kit::PictureButton(main, "SoundButton", kArt + "UI/SoundOff", {0, 0}, 120, actions.toggleSound);
    kit::Pin(sound->GetComponent<ui::RectTransform>(), {1, 1}, {-110, -110});
    auto* on = kit::Picture(sound->transform(), "SoundOn", kArt + "UI/SoundOn", {0, 0}, {120, 120});
    on->raycastTarget = false;
    c.soundOn = on->gameObject();

    auto* replay = kit::Group(canvas, "ReplayPanel", {0, -330}, {700, 260});
    c.replay = replay->gameObject()->AddComponent<ui::CanvasGroup>();
    c.replay->alpha = 0;
    c.replay->interactable = false;
    c.replay->blocksRaycasts = false;
    kit::PictureButton(replay, "ReplayButton", kArt + "UI/ReplayButton", {-150, 0}, 200, actions.replay);
    kit::PictureButton(replay, "MenuButton", kArt + "UI/MenuButton", {150, 0}, 200, [] {
        if (auto* t = TransitionManager::instance()) t->LoadScene(BildLekManager::kMenuScene);
    });
    return c;
}

}  // namespace app::wordkit
