// The makers' second cast page (CastPlayground): the mini-games' characters in a row on the sky,
// a strip of name cards to scroll along the top with three parallax waves along the bottom, and
// an arrow column of the names on the right. Reached from the developer console.
#include <string>

#include "app/cast/ArrowSelector.h"
#include "app/cast/Cast.h"
#include "app/cast/CastPlayground.h"
#include "app/cast/ParallaxController.h"
#include "app/cast/TumsarCharacter.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/BackButton.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {

namespace {
constexpr float kSpacing = 2.0f;
constexpr float kHeight = 1.5f;
constexpr float kRowY = -0.9f;
constexpr float kCardStep = 120.0f;  // the arrow column's grid

ui::Image* Wave(Transform* canvas, const char* name, const char* asset, float y) {
    ui::Image* wave = kit::Picture(canvas, name, asset, {0, y}, {2600, 160});
    kit::Pin(static_cast<RectTransform*>(wave->transform()), {0.5f, 0.0f}, {0, y});
    return wave;
}

// The strip of name cards along the top: dragging it is what the waves follow.
void NameStrip(Transform* canvas) {
    GameObject* view = ui::CreateScrollView("NameStrip", canvas, true, false);
    auto* rt = static_cast<RectTransform*>(view->transform());
    rt->SetSizeDelta({1400, 170});
    rt->SetAnchoredPosition({-120, 370});
    auto* scroll = view->GetComponent<ui::ScrollRect>();
    RectTransform* content = scroll->content.get();
    content->SetSizeDelta({static_cast<float>(Cast::kNames.size()) * 300.0f + 40, 0});
    for (size_t i = 0; i < Cast::kNames.size(); ++i) {
        ui::Image* card = kit::Panel(content, std::string(Cast::kNames[i]) + "Card", kit::palette::cream,
                                     {0, 0}, {260, 140});
        auto* cardRt = static_cast<RectTransform*>(card->transform());
        cardRt->SetAnchors({0, 0.5f}, {0, 0.5f});
        cardRt->SetAnchoredPosition({170.0f + 300.0f * static_cast<float>(i), 0});
        card->raycastTarget = false;
        kit::Label(card->transform(), "Label", Cast::kNames[i], 36, {0, 0}, {250, 120});
    }
}

ArrowSelector* NameColumn(Transform* canvas, ui::Text** label) {
    ui::Image* frame = kit::Panel(canvas, "NameColumn", kit::palette::cream, {790, 180}, {260, kCardStep});
    frame->raycastTarget = false;
    frame->gameObject()->AddComponent<ui::RectMask2D>();
    auto* column = static_cast<RectTransform*>(kit::Group(frame->transform(), "Column", {0, 0}, {260, kCardStep}));
    for (size_t i = 0; i < Cast::kNames.size(); ++i) {
        ui::Text* name = kit::Label(column, Cast::kNames[i], Cast::kNames[i], 40,
                                    {0, -kCardStep * static_cast<float>(i)}, {250, kCardStep});
        name->raycastTarget = false;
    }
    ui::Image* mark = kit::Panel(frame->transform(), "CenterMark", kit::palette::sun, {-120, 0}, {12, 60});
    mark->raycastTarget = false;

    auto* selectorObject = GameObject::Create("ArrowSelector");
    selectorObject->SetActive(false);  // the settings first, then it wakes and takes its bounds
    auto* selector = selectorObject->AddComponent<ArrowSelector>();
    selector->objectTransform = column;
    selector->gridsize = kCardStep;
    selector->centerPos = frame->transform();
    selector->selectionDist = kCardStep / 3;
    selectorObject->SetActive(true);

    Ref<ArrowSelector> ref(selector);
    kit::PictureButton(canvas, "UpButton", "cast/Arrow", {790, 310}, 110, [ref] {
        if (ref) ref->MoveUp();
    });
    ui::Button* down = kit::PictureButton(canvas, "DownButton", "cast/Arrow", {790, 55}, 110, [ref] {
        if (ref) ref->MoveDown();
    });
    down->transform()->SetLocalEulerAngles({0, 0, 180});
    *label = kit::Label(canvas, "SelectedLabel", "", 36, {560, 180}, {200, 60});
    return selector;
}

}  // namespace

void BuildCastPlayground(Scene&) {
    kit::MainCamera(kit::palette::sky);
    auto* playground = GameObject::Create("CastPlayground")->AddComponent<CastPlayground>();

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetPosition({0, 1.6f, 0});
    sun->transform()->SetLocalScale({0.7f, 0.7f, 1});
    auto* sunRenderer = sun->AddComponent<SpriteRenderer>();
    sunRenderer->sprite = Resources::LoadSprite("Logo/Star", 76);
    sunRenderer->sortingOrder = 200;
    playground->sun = sun->transform();

    for (size_t i = 0; i < Cast::kNames.size(); ++i) {
        CastOptions o;
        o.height = kHeight;
        o.position = {(static_cast<float>(i) - 3.5f) * kSpacing, kRowY, 0};
        o.sortingOrder = static_cast<int>(i) * 10;
        playground->characters.emplace_back(Cast::BuildTumsar(Cast::kNames[i], o));
    }

    // The canvas comes after the characters, so a script's "tap Gukko" finds the character
    // before the arrow column's entry of the same name.
    Transform* canvas = kit::ScreenCanvas("Canvas", 10)->transform();
    auto* parallax = GameObject::Create("ParallaxController")->AddComponent<ParallaxController>();
    parallax->waveOne = Wave(canvas, "WaveOne", "cast/Wave1", 200);
    parallax->waveTwo = Wave(canvas, "WaveTwo", "cast/Wave2", 140);
    parallax->waveThree = Wave(canvas, "WaveThree", "cast/Wave3", 80);
    parallax->speedOne = 0.05f;
    parallax->speedTwo = 0.12f;
    parallax->speedThree = 0.25f;
    parallax->minXOne = -150, parallax->maxXOne = 150;
    parallax->minXTwo = -250, parallax->maxXTwo = 250;
    parallax->minXThree = -340, parallax->maxXThree = 340;
    playground->waveOne = parallax->waveOne->transform();
    NameStrip(canvas);

    ui::Text* label = nullptr;
    playground->selector = NameColumn(canvas, &label);
    playground->selectedLabel = label;

    BackButton* backButton = kit::BackButton(canvas);
    backButton->sceneToLoad = kHomeScene;
    kit::SceneTransitions();
}

}  // namespace app
