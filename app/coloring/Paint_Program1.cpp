#include "app/coloring/Paint_Program1.h"

#include <algorithm>
#include <cmath>

#include "app/audio/AudioPlayer.h"
#include "app/coloring/TemplateSelectButton.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {

namespace {

Rgba8 ToPixel(Color c) {
    const Color32 c32 = c.ToColor32();
    return {c32.r, c32.g, c32.b, c32.a};
}

void SetActive(const Ref<GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const auto& go : objects) SetActive(go, active);
}

}  // namespace

void Paint_Program1::Start() {
    if (!canvas) canvas = FindObjectOfType<PaintCanvas>();
    if (!canvas) {
        Debug::LogError("Free painting: the scene has no painting canvas");
        return;
    }
    HideStickersMenu();
    ShowColorMenu();
    canvas->Clear();
    SetPaintTool(Paint_Tool::PaintBrush);
    // The starting colour: the seventh colour button's, on the line and on all four tool icons.
    if (colors.size() > 6 && colors[6]) {
        currentColor = colors[6]->color;
        canvas->SetColor(ToPixel(currentColor));
        for (const auto& icon : {brushTool, bucketTool, penTool, crayonTool}) {
            if (icon) icon->color = currentColor;
        }
    }
    if (!stickersIcons.empty() && stickersIcons[0]) stickerBaseScale_ = stickersIcons[0]->localScale();
    UpdateScreenOffset();
    SetTemplate(0);
    for (ui::Image* image : FindObjectsOfType<ui::Image>(true)) controlImages_.emplace_back(image, image->raycastTarget);
}

void Paint_Program1::PlaySound(int index) const {
    if (AudioPlayer* player = AudioPlayer::instance()) player->PlaySound(index);
}

void Paint_Program1::Highlight(GameObject* selection) {
    if (currentSelection) currentSelection->SetActive(false);
    currentSelection = selection;
    if (selection) selection->SetActive(true);
}

void Paint_Program1::SetPaintTool(Paint_Tool tool) {
    if (!canvas) return;
    GameObject* selection = nullptr;
    canvas->SetErasing(false);
    canvas->SetMode(PaintMode::Brush);
    switch (tool) {
        case Paint_Tool::PaintBrush:
            canvas->SetBrush(brush);
            if (brushTool) canvas->SetColor(ToPixel(brushTool->color));
            selection = brushSelection.get();
            break;
        case Paint_Tool::Bucket:
            if (bucketTool) canvas->SetColor(ToPixel(bucketTool->color));
            canvas->SetMode(PaintMode::Fill);
            selection = bucketSelection.get();
            break;
        case Paint_Tool::Sticker:
            canvas->SetBrush(stampBrush);
            selection = stickerSelection.get();
            break;
        case Paint_Tool::Eraser:
            // Brush and colour stay; the canvas paints the paper back.
            canvas->SetErasing(true);
            selection = eraserSelection.get();
            break;
        case Paint_Tool::Pen:
            canvas->SetBrush(penBrush);
            if (penTool) canvas->SetColor(ToPixel(penTool->color));
            selection = penSelection.get();
            break;
        case Paint_Tool::Crayon:
            canvas->SetBrush(crayonBrush);
            if (crayonTool) canvas->SetColor(ToPixel(crayonTool->color));
            selection = crayonSelection.get();
            break;
    }
    Highlight(selection);
    currentPaintTool = tool;
    PlaySound(0);
}

void Paint_Program1::SetColor(Color colour) {
    currentColor = colour;
    if (canvas) canvas->SetColor(ToPixel(colour));
    Ref<ui::Image> icon;
    switch (currentPaintTool) {
        case Paint_Tool::PaintBrush: icon = brushTool; break;
        case Paint_Tool::Bucket: icon = bucketTool; break;
        case Paint_Tool::Pen: icon = penTool; break;
        case Paint_Tool::Crayon: icon = crayonTool; break;
        default: break;
    }
    if (icon) icon->color = colour;
    PlaySound(5);
}

void Paint_Program1::ShowStickersMenu() { SetActive(stickersMenu, true); }
void Paint_Program1::HideStickersMenu() { SetActive(stickersMenu, false); }
void Paint_Program1::ShowColorMenu() { SetActive(colorMenu, true); }
void Paint_Program1::HideColorMenu() { SetActive(colorMenu, false); }

void Paint_Program1::ClearCanvas() {
    if (!canvas) return;
    if (currentPageIndex >= 0 && currentPageIndex < static_cast<int>(templates.size())) {
        canvas->SetPage(templates[static_cast<std::size_t>(currentPageIndex)]);
    }
    canvas->Clear();
    PlaySound(8);
    UpdateScreenOffset();
}

void Paint_Program1::OpenTemplateGallery() {
    if (!templateGalleryCanvas) return;
    templateGalleryCanvas->alpha = 1;
    templateGalleryCanvas->interactable = true;
    templateGalleryCanvas->blocksRaycasts = true;
    for (TemplateSelectButton* button : templateGalleryCanvas->gameObject()->GetComponentsInChildren<TemplateSelectButton>(true))
        button->RefreshIcon();
}

void Paint_Program1::CloseTemplateGallery() {
    if (!templateGalleryCanvas) return;
    templateGalleryCanvas->alpha = 0;
    templateGalleryCanvas->interactable = false;
    templateGalleryCanvas->blocksRaycasts = false;
}

void Paint_Program1::SetTemplate(int pageIndex) {
    if (!canvas || pageIndex < 0 || pageIndex >= static_cast<int>(templates.size())) return;
    UpdateScreenOffset();
    currentPageIndex = pageIndex;
    canvas->SetPage(templates[static_cast<std::size_t>(pageIndex)]);
    canvas->Clear();
    CloseTemplateGallery();
    UpdateScreenOffset();
    PlaySound(6);
}

void Paint_Program1::SetStickerSelected(int index) {
    if (index < 0 || index >= static_cast<int>(stickersIcons.size()) || !stickersIcons[static_cast<std::size_t>(index)]) return;
    if (lastStickerIcon) lastStickerIcon->SetLocalScale(stickerBaseScale_);
    Transform* icon = stickersIcons[static_cast<std::size_t>(index)].get();
    icon->SetLocalScale(stickerBaseScale_ * 1.5f);
    lastStickerIcon = icon;
    dir = 1;
    // The stamp brush puts down the chosen sticker.
    if (index < static_cast<int>(stickerPictures.size()) && stickerPictures[static_cast<std::size_t>(index)].Valid()) {
        stampBrush = BrushTip::Stamp(stickerPictures[static_cast<std::size_t>(index)], stampSize);
        if (currentPaintTool == Paint_Tool::Sticker && canvas) canvas->SetBrush(stampBrush);
    }
    PlaySound(5);
}

void Paint_Program1::UpdateScreenOffset() {
    if (Screen::height <= 0) return;
    UpdateScreenOffset(static_cast<float>(Screen::width) / static_cast<float>(Screen::height));
}

void Paint_Program1::UpdateScreenOffset(float aspect) {
    // Exactly 1.4 and exactly 1.8 change nothing.
    if (aspect == 1.4f || aspect == 1.8f) return;
    if (aspect < 1.4f) {
        SetAllActive(regularObjects, true);
        SetAllActive(wideObjects, false);
        SetAllActive(extraWideObjects, false);
        UseLayout(LayoutType::Tablet, aspect);
    } else if (aspect < 2.0f) {
        SetAllActive(regularObjects, false);
        SetAllActive(wideObjects, true);
        SetAllActive(extraWideObjects, false);
        UseLayout(LayoutType::Phone, aspect);
    } else {
        SetAllActive(regularObjects, false);
        SetAllActive(wideObjects, false);
        SetAllActive(extraWideObjects, true);
        UseLayout(LayoutType::Phone, aspect);
    }
}

void Paint_Program1::UseLayout(LayoutType type, float aspect) {
    layout = type;
    SetActive(tabletLayout, type == LayoutType::Tablet);
    SetActive(phoneLayout, type == LayoutType::Phone);
    if (type == LayoutType::Phone && aspect > 1.6f && aspect < 1.7f && paintFrame) paintFrame->SetSizeDelta({742, 742});
}

void Paint_Program1::BlockControls(bool block) {
    if (block == controlsBlocked_) return;
    controlsBlocked_ = block;
    for (auto& [image, touchable] : controlImages_) {
        if (image && touchable) image->raycastTarget = !block;
    }
}

void Paint_Program1::Update() {
    if (!canvas) return;
    Camera* camera = Camera::main();
    const bool touch = Input::touchCount() > 0;
    const bool pressed = touch ? Input::GetTouch(0).phase == TouchPhase::Began : Input::GetMouseButtonDown(0);
    const bool released = touch ? (Input::GetTouch(0).phase == TouchPhase::Ended || Input::GetTouch(0).phase == TouchPhase::Canceled)
                                : Input::GetMouseButtonUp(0);
    const Vector2 screen = touch ? Input::GetTouch(0).position : Input::mousePosition();
    // 1. A press on the painting surface: the controls take no touches until the release.
    const ui::EventSystem* events = ui::EventSystem::current();
    const bool onInterface = events && events->RaycastTop(screen) != nullptr;
    if (pressed && camera && !onInterface) {
        RaycastHit hit;
        if (Physics::Raycast(*camera, screen, hit, 100000.0f, _paintLayer)) BlockControls(true);
    }
    if (released || (!touch && !Input::GetMouseButton(0) && !pressed)) BlockControls(false);
    // 2. The chosen sticker pulses: towards 1.2 × its size and back, the depth held at 0.
    if (lastStickerIcon) {
        const Vector3 now = lastStickerIcon->localScale();
        const float goal = dir == 1 ? stickerBaseScale_.x * 1.2f : stickerBaseScale_.x;
        const float goalY = dir == 1 ? stickerBaseScale_.y * 1.2f : stickerBaseScale_.y;
        const float step = Time::deltaTime;
        const auto toward = [step](float v, float to) { return v < to ? std::min(v + step, to) : std::max(v - step, to); };
        const Vector3 next{toward(now.x, goal), toward(now.y, goalY), toward(now.z, 0.0f)};
        lastStickerIcon->SetLocalScale(next);
        if (std::abs(next.x - goal) < 0.01f && std::abs(next.y - goalY) < 0.01f) dir = -dir;
    }
    // 3. A bucket press on the canvas: the fill's sound (the canvas fills).
    if (pressed && currentPaintTool == Paint_Tool::Bucket && camera && !onInterface) {
        const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        if (canvas->ContainsWorldPoint({world.x, world.y})) PlaySound(7);
    }
}

void Paint_Program1::LateUpdate() { PlaceCanvasInFrame(); }

void Paint_Program1::PlaceCanvasInFrame() {
    Camera* camera = Camera::main();
    if (!canvas || !paintFrame || !camera || !paintFrame->gameObject()->activeInHierarchy()) return;
    Vector3 corners[4];
    paintFrame->GetWorldCorners(corners);  // screen pixels under a screen canvas
    const Vector3 a = camera->ScreenToWorldPoint(corners[0]);
    const Vector3 b = camera->ScreenToWorldPoint(corners[2]);
    const float frameW = std::abs(b.x - a.x), frameH = std::abs(b.y - a.y);
    if (frameW <= 0 || frameH <= 0) return;
    // The canvas fitted inside the frame with a small margin, keeping its shape.
    const float scale = 0.94f * std::min(frameW / canvas->worldSize.x, frameH / canvas->worldSize.y);
    Transform* t = canvas->transform();
    t->SetPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, t->position().z});
    t->SetLocalScale({scale, scale, 1});
}

}  // namespace app
