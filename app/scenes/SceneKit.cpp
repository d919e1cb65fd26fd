#include "app/scenes/SceneKit.h"

#include <string>
#include <vector>

#include "app/localization/LocalizedText.h"
#include "app/scenes/StartAction.h"
#include "app/shell/AndroidBackButton.h"
#include "app/shell/BackButton.h"
#include "app/shell/TransitionManager.h"
#include "engine/anim/UITweens.h"

#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::Canvas;
using engine::ui::CanvasScaler;
using engine::ui::CreateUIObject;
using engine::ui::EventSystem;
using engine::ui::GraphicRaycaster;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace app::kit {

GameObject* MainCamera(Color background) {
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->backgroundColor = background;
    return go;
}

GameObject* ScreenCanvas(const std::string& name, int sortingOrder, Fit fit) {
    // A scene may hold several canvases (SceneTransitions adds its own), so the event system is
    // ensured for each canvas rather than created.
    EventSystem::Ensure();
    auto* go = CreateUIObject(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1.0f;  // the height decides: sizes are "at a 1080-px-high screen"
    // On a 1440x1080 screen the height match gives scale 1 and a canvas 1440 units wide, losing
    // 240 units at each side of the reference. Expand takes the smaller ratio, 1440/1920 = 0.75,
    // so the canvas becomes 1920x1440.
    if (fit == Fit::WholeReference) scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    go->AddComponent<GraphicRaycaster>();
    return go;
}

// Both anchors meet at the parent's centre, so `position` counts from there, y upwards, and the
// size delta is the real size. The cast needs an object made by CreateUIObject.
static RectTransform* Place(GameObject* go, Vector2 position, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

ui::Image* FullScreenPicture(Transform* parent, const std::string& name, const std::string& asset) {
    auto* go = CreateUIObject(name, parent);
    static_cast<RectTransform*>(go->transform())->StretchToParent();
    auto* img = go->AddComponent<ui::Image>();
    img->sprite = Resources::LoadSprite(asset, 1080);
    // Decoration must not catch taps meant for a button it overlaps.
    img->raycastTarget = false;
    return img;
}

ui::Image* Picture(Transform* parent, const std::string& name, const std::string& asset, Vector2 position, Vector2 size) {
    auto* go = CreateUIObject(name, parent);
    Place(go, position, size);
    auto* img = go->AddComponent<ui::Image>();
    // The height in canvas units, with its fraction cut off, is also the size the sprite is
    // requested at.
    img->sprite = Resources::LoadSprite(asset, static_cast<int>(size.y));
    img->raycastTarget = false;
    return img;
}

Text* Label(Transform* parent, const std::string& name, const std::string& text, int fontSize, Vector2 position,
            Vector2 size, Color color) {
    auto* go = CreateUIObject(name, parent);
    Place(go, position, size);
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

Button* PictureButton(Transform* parent, const std::string& name, const std::string& asset, Vector2 position,
                      float diameter, std::function<void()> onClick) {
    auto* go = CreateUIObject(name, parent);
    Place(go, position, {diameter, diameter});
    // Unlike in Picture, raycastTarget is left as it is, because this image is the button's touch
    // area.
    auto* img = go->AddComponent<ui::Image>();
    img->sprite = Resources::LoadSprite(asset, static_cast<int>(diameter));
    auto* button = go->AddComponent<Button>();
    // An empty callback is allowed: BackButton passes nullptr and binds its own handler later.
    if (onClick) button->onClick.Add(std::move(onClick));
    return button;
}

ui::Image* Panel(Transform* parent, const std::string& name, Color color, Vector2 position, Vector2 size) {
    auto* go = CreateUIObject(name, parent);
    Place(go, position, size);
    auto* img = go->AddComponent<ui::Image>();
    img->color = color;
    img->raycastTarget = false;
    return img;
}

// Leaves the size alone. With anchor {0.5, 1} and offset {-710, -170}, the object sits 710 units
// left of the top middle and 170 below the edge.
void Pin(RectTransform* rt, Vector2 anchor, Vector2 offset) {
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(offset);
}

void OutdoorBackdrop(Transform* canvas) {
    FullScreenPicture(canvas, "Sky", "Shell/Sky");
    struct CloudSpot {
        Vector2 offsetFromTop;
        float width;
    };
    const CloudSpot clouds[] = {{{-710, -170}, 300}, {{690, -130}, 340}, {{430, -300}, 170}};
    int n = 0;
    for (const CloudSpot& c : clouds) {
        auto* cloud = Picture(canvas, "Cloud" + std::to_string(++n), "Shell/Cloud", {0, 0}, {c.width, c.width / 2});
        Pin(static_cast<RectTransform*>(cloud->transform()), {0.5f, 1.0f}, c.offsetFromTop);
    }
    // The zero width is provisional; the 360 already matters here, as it sets the height the
    // sprite is loaded at.
    auto* hills = Picture(canvas, "Hills", "Shell/Hills", {0, 0}, {0, 360});
    auto* rt = static_cast<RectTransform*>(hills->transform());
    // Anchored to both bottom corners, a width delta of 0 means exactly as wide as the canvas. The
    // bottom pivot then rests the hills on the edge.
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 0.0f});
    rt->SetSizeDelta({0, 360});
    rt->SetAnchoredPosition({0, 0});
}

ui::RectTransform* Group(Transform* parent, const std::string& name, Vector2 position, Vector2 size) {
    return Place(CreateUIObject(name, parent), position, size);
}

app::TransitionManager* SceneTransitions() {
    GameObject* canvas = ScreenCanvas("FadeCanvas", kSceneFadeSortingOrder);
    GameObject* cover = CreateUIObject("FadeImage", canvas->transform());
    static_cast<RectTransform*>(cover->transform())->StretchToParent();
    auto* image = cover->AddComponent<ui::Image>();
    image->color = Color::black();
    auto* manager = GameObject::Create("TransitionManager")->AddComponent<app::TransitionManager>();
    manager->fadeImage = image;
    return manager;
}

GameObject* LoadingIndicator(Transform* parent) {
    GameObject* canvas = ScreenCanvas("LoadingIndicator", kLoadingSortingOrder);
    if (parent) canvas->transform()->SetParent(parent, false);
    RectTransform* group = Group(canvas->transform(), "Dots", {0, 0}, {360, 220});
    std::vector<Ref<RectTransform>> dots;
    for (int i = 0; i < 3; ++i) {
        auto* dot = Picture(group, "Dot" + std::to_string(i + 1), "UI/LoadingDot", {(i - 1) * 100.0f, 30}, {70, 70});
        dots.emplace_back(static_cast<RectTransform*>(dot->transform()));
    }
    auto* label = Label(group, "Text", "", 36, {0, -70}, {360, 60});
    label->gameObject()->AddComponent<LocalizedText>()->textID = "COMMON_LOADING";
    auto* bounce = canvas->AddComponent<StartAction>();
    bounce->action = [dots] {
        for (size_t i = 0; i < dots.size(); ++i)
            if (RectTransform* rt = dots[i].get())
                DOAnchorPosY(rt, 70, 0.3f)
                    ->SetEase(Ease::OutQuad)
                    ->SetDelay(0.15f * static_cast<float>(i))
                    ->SetLoops(-1, LoopType::Yoyo);
    };
    return canvas;
}

app::BackButton* BackButton(Transform* parent, Vector2 offset) {
    Button* button = PictureButton(parent, "BackButton", "UI/BackButton", {0, 0}, 120, nullptr);
    auto* rt = static_cast<RectTransform*>(button->transform());
    // Replaces the centre anchors that PictureButton set; the offset must follow, since it is
    // measured from the anchor.
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetAnchoredPosition(offset);
    auto* back = button->gameObject()->AddComponent<app::BackButton>();
    button->onClick.Add(back, [back = Ref<app::BackButton>(back)] {
        if (back) back->GoBack();
    });
    return back;
}

void BackKeyPresses(app::BackButton* back) {
    GameObject::Create("AndroidBackButton")->AddComponent<app::AndroidBackButton>()->_onEscapeClicked.push_back(
        [back = Ref<app::BackButton>(back)] {
            if (back) back->GoBack();
        });
}

}  // namespace app::kit
