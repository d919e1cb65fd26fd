#include "app/parental/ParentalKit.h"

#include <algorithm>
#include <utility>

#include "app/localization/LocalizedText.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app::parentalkit {

GameObject* OverlayCanvas(const std::string& name, int sortingOrder, Transform* parent) {
    ui::EventSystem::Ensure();
    GameObject* go = ui::CreateUIObject(name, parent);
    auto* canvas = go->AddComponent<ui::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // A nested canvas needs the override for its own sortingOrder to count; a root canvas does
    // not.
    canvas->overrideSorting = parent != nullptr;
    if (parent) {
        static_cast<ui::RectTransform*>(go->transform())->StretchToParent();
    } else {
        auto* scaler = go->AddComponent<ui::CanvasScaler>();
        scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920, 1080};
        // A match of 1 scales by height alone: on a screen 720 pixels high the factor is 720 /
        // 1080, so a 120 unit button covers 80 pixels.
        scaler->matchWidthOrHeight = 1.0f;
    }
    go->AddComponent<ui::GraphicRaycaster>();
    return go;
}

ui::RectTransform* Place(GameObject* go, Vector2 position, Vector2 size) {
    auto* rt = static_cast<ui::RectTransform*>(go->transform());
    // Positions become offsets from the parent's centre. A caller that wants a corner must set the
    // anchors and then the position again, as TimeLock::LockScreen does.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

ui::Image* Blocker(Transform* parent, const std::string& name, Color color) {
    GameObject* go = ui::CreateUIObject(name, parent);
    static_cast<ui::RectTransform*>(go->transform())->StretchToParent();
    auto* image = go->AddComponent<ui::Image>();
    image->color = color;
    image->raycastTarget = true;
    return image;
}

ui::Image* Panel(Transform* parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject* go = ui::CreateUIObject(name, parent);
    Place(go, position, size);
    auto* image = go->AddComponent<ui::Image>();
    image->sprite = Resources::LoadSprite("parental/PanelSlice.svg", 200);
    image->type = ui::Image::Type::Sliced;
    image->border = {64, 72, 64, 64};  // the corners with the shadow below: left, bottom, right, top
    image->raycastTarget = false;
    return image;
}

ui::Image* Picture(Transform* parent, const std::string& name, const std::string& asset, Vector2 position,
                   Vector2 size, Color tint) {
    GameObject* go = ui::CreateUIObject(name, parent);
    Place(go, position, size);
    auto* image = go->AddComponent<ui::Image>();
    image->sprite = Resources::LoadSprite(asset, static_cast<int>(size.y));
    image->color = tint;
    image->raycastTarget = false;
    return image;
}

ui::Text* Label(Transform* parent, const std::string& name, const std::string& textId, const std::string& fallback,
                int fontSize, Vector2 position, Vector2 size, Color color) {
    GameObject* go = ui::CreateUIObject(name, parent);
    Place(go, position, size);
    auto* text = go->AddComponent<ui::Text>();
    text->SetText(fallback);
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    // Without an id the text stays as the caller set it.
    if (!textId.empty()) go->AddComponent<LocalizedText>()->textID = textId;
    return text;
}

ui::Button* Button(Transform* parent, const std::string& name, const std::string& asset, Vector2 position,
                   Vector2 size, std::function<void()> onClick) {
    GameObject* go = ui::CreateUIObject(name, parent);
    // However small the art, the target a finger meets is never under the house minimum.
    Place(go, position, {std::max(size.x, kMinTarget), std::max(size.y, kMinTarget)});
    auto* image = go->AddComponent<ui::Image>();
    // Uses the raised height, so art asked for at 80 is loaded for the 96 it is shown at.
    image->sprite = Resources::LoadSprite(asset, static_cast<int>(std::max(size.y, kMinTarget)));
    auto* button = go->AddComponent<ui::Button>();
    // An empty handler is not registered; the caller can add one later, as TimeLock does for its
    // unlock button.
    if (onClick) button->onClick.Add(std::move(onClick));
    return button;
}

}  // namespace app::parentalkit
