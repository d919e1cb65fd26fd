#include "app/scenes/SceneKit.h"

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

GameObject* ScreenCanvas(const std::string& name, int sortingOrder) {
    EventSystem::Ensure();
    auto* go = CreateUIObject(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1.0f;  // the height decides: sizes are "at a 1080-px-high screen"
    go->AddComponent<GraphicRaycaster>();
    return go;
}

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
    img->raycastTarget = false;
    return img;
}

ui::Image* Picture(Transform* parent, const std::string& name, const std::string& asset, Vector2 position, Vector2 size) {
    auto* go = CreateUIObject(name, parent);
    Place(go, position, size);
    auto* img = go->AddComponent<ui::Image>();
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
    auto* img = go->AddComponent<ui::Image>();
    img->sprite = Resources::LoadSprite(asset, static_cast<int>(diameter));
    auto* button = go->AddComponent<Button>();
    if (onClick) button->onClick.Add(std::move(onClick));
    return button;
}

}  // namespace app::kit
