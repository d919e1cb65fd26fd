// "PaintingStudio": a white sheet in the middle, the tools down the left edge (crayon, fill,
// stickers, templates) with the colour and sticker drawers sliding out beside them, the steps
// down the right edge (undo, redo, clear, save, album), and the gallery of templates, the album
// of saved paintings and the clear/delete question as panels that come down over everything.
// The painting itself lives in the world: strokes, template parts and stickers in front of the
// main camera, whose clear colour is the background; a second camera takes the saved pictures.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/audio/SoundLoader.h"
#include "app/painting/AlbumIcon.h"
#include "app/painting/CanvasFill.h"
#include "app/painting/ColorSelectionButton.h"
#include "app/painting/CrayonButton.h"
#include "app/painting/FillButton.h"
#include "app/painting/GalleryButton.h"
#include "app/painting/MockupImage.h"
#include "app/painting/PaintingManager.h"
#include "app/painting/Sticker.h"
#include "app/painting/StickerSelectButton.h"
#include "app/painting/TrashDialog.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/AndroidBackButton.h"
#include "app/shell/BackButton.h"
#include "app/shell/UIControl.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

// World: 100 px per unit at a 1080-px-high screen. The sheet between the two bars is centred
// 1.15 units right of the screen's middle on every screen shape (the left side holds more).
constexpr float kOrthoSize = 5.4f;
constexpr float kSheetCentreX = 1.15f;
constexpr float kTemplateUnit = 0.01f;  // world units per unit of a template page (800 x 600)
constexpr float kStickerHeight = 4.0f;  // world units at scale 1
constexpr float kStrokeWidth = 0.18f;
constexpr int kStrokeOrder = 2;         // strokes and stickers over the template's parts

// Controls, at the 1080-px-high reference.
constexpr float kToolButton = 130;
constexpr float kDrawerCell = 110;
constexpr float kDrawerGap = 24;
constexpr float kDrawerHeight = 7 * kDrawerCell + 8 * kDrawerGap;
constexpr float kToolBarRightEdge = 195;
constexpr float kDrawerHiddenX = -300;
constexpr float kPanelHiddenY = 1400;

const char* const kColours[] = {"#2D3047", "#FFFFFF", "#FF6B6B", "#FF9F43", "#FFD23F", "#8BD46E", "#5ED3B0",
                                "#7EC8F2", "#4D96FF", "#B39DDB", "#FF8FB1", "#A47551", "#F25F5C", "#9AA0A6"};
const char* const kTemplateNames[] = {"House", "Flower", "Fish", "Rocket", "Butterfly", "Tree"};
const char* const kFrames[] = {"FrameWood", "FrameGold", "FrameFlowers", "FrameDots"};

Color Hex(const char* hex) {
    auto part = [&](int i) { return static_cast<float>(std::stoi(std::string(hex + 1 + 2 * i, 2), nullptr, 16)) / 255.0f; };
    return {part(0), part(1), part(2), 1};
}

RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

std::shared_ptr<Sprite> UiSprite(const std::string& name, float height) {
    return Resources::LoadSprite("painting/ui/" + name, static_cast<int>(height * Resources::SvgScale()));
}

// A world sprite `worldHeight` units high, drawn sharp for this screen.
std::shared_ptr<Sprite> WorldSprite(const std::string& path, float worldHeight) {
    const int px = std::max(8, static_cast<int>(worldHeight * 100.0f * Resources::SvgScale()));
    auto texture = Resources::LoadTexture(path, 0, px);
    if (!texture) return nullptr;
    return Sprite::Create(texture, {}, {}, static_cast<float>(texture->height()) / worldHeight);
}

// A press answers with a small punch, then runs the operation.
void Punchy(ui::Button* button, std::function<void()> op) {
    Ref<Transform> t(button->transform());
    button->onClick.Add(button, [t, op = std::move(op)] {
        if (t) {
            DOKill(t.get(), true);
            DOPunchScale(t.get(), {0.12f, 0.12f, 0}, 0.3f, 6);
        }
        if (op) op();
    });
}

ui::Button* RoundButton(Transform* parent, const std::string& name, const std::string& picture, Vector2 at,
                        float diameter) {
    auto* go = ui::CreateUIObject(name, parent);
    RectTransform* rt = Rect(go);
    rt->SetSizeDelta({diameter, diameter});
    rt->SetAnchoredPosition(at);
    auto* image = go->AddComponent<ui::Image>();
    image->sprite = UiSprite(picture, diameter);
    return go->AddComponent<ui::Button>();
}

// The sun ring that marks the chosen tool or colour, behind the button's picture.
void SelectionRing(Transform* button, float diameter) {
    auto* go = ui::CreateUIObject("Selection", button);
    Rect(go)->SetSizeDelta({diameter + 26, diameter + 26});
    auto* ring = go->AddComponent<ui::Image>();
    ring->sprite = UiSprite("Selection", diameter + 26);
    ring->raycastTarget = false;
}

ui::Image* ChildPicture(Transform* parent, const std::string& name, const std::string& picture, Vector2 size,
                        Vector2 at = {0, 0}) {
    auto* go = ui::CreateUIObject(name, parent);
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(at);
    auto* image = go->AddComponent<ui::Image>();
    image->sprite = UiSprite(picture, size.y);
    image->raycastTarget = false;
    return image;
}

// A bar of the app's cream with rounded ends, pinned to a point of the canvas.
RectTransform* Bar(Transform* canvas, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size) {
    auto* go = ui::CreateUIObject(name, canvas);
    RectTransform* rt = Rect(go);
    rt->SetSizeDelta(size);
    kit::Pin(rt, anchor, offset);
    auto* image = go->AddComponent<ui::Image>();
    image->sprite = UiSprite("Bar", 200);
    image->type = ui::Image::Type::Sliced;
    image->border = {60, 60, 60, 60};
    return rt;
}

// A full-screen layer that takes every touch while shown (so nothing is painted behind it) and
// waits above the screen while hidden. It comes and goes at once: a child who asked for the
// album wants to see it now.
UIControl* Overlay(Transform* canvas, const std::string& name, Vector2 cardSize, RectTransform*& card) {
    auto* go = ui::CreateUIObject(name, canvas);
    RectTransform* rt = Rect(go);
    rt->StretchToParent();
    rt->SetAnchoredPosition({0, kPanelHiddenY});
    auto* shade = go->AddComponent<ui::Image>();
    shade->color = Color{0x1E / 255.0f, 0x2A / 255.0f, 0x4A / 255.0f, 0.35f};
    auto* control = go->AddComponent<UIControl>();
    control->anchoredShowPosition = {0, 0, 0};
    auto* cardGo = ui::CreateUIObject("Card", go->transform());
    card = Rect(cardGo);
    card->SetSizeDelta(cardSize);
    auto* image = cardGo->AddComponent<ui::Image>();
    image->sprite = UiSprite("Sheet", 300);
    image->type = ui::Image::Type::Sliced;
    image->border = {70, 70, 70, 70};
    return control;
}

// A drawer of `columns` columns of cells, beside the tool bar while shown (it comes at once, so
// the tool a child chose answers at once), off the left edge while hidden.
UIControl* Drawer(Transform* canvas, const std::string& name, int columns) {
    const float width = static_cast<float>(columns) * kDrawerCell + static_cast<float>(columns + 1) * kDrawerGap;
    const float hiddenX = kDrawerHiddenX - width / 2;
    RectTransform* rt = Bar(canvas, name, {0, 0.5f}, {hiddenX, -40}, {width, kDrawerHeight});
    auto* grid = rt->gameObject()->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {kDrawerCell, kDrawerCell};
    grid->spacing = {kDrawerGap, kDrawerGap};
    grid->padding.left = grid->padding.right = grid->padding.top = grid->padding.bottom = static_cast<int>(kDrawerGap);
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->childAlignment = TextAnchor::MiddleCenter;
    auto* control = rt->gameObject()->AddComponent<UIControl>();
    control->anchoredShowPosition = {kToolBarRightEdge + 16 + width / 2, -40, 0};
    return control;
}

// --- The world --------------------------------------------------------------------------------

Prefab StrokePrefab() {
    return [](Transform* parent) {
        GameObject* go = GameObject::Create("BrushStroke", parent);
        auto* line = go->AddComponent<LineRenderer>();
        line->startWidth = line->endWidth = kStrokeWidth;
        line->roundCaps = true;
        line->sortingOrder = kStrokeOrder;
        return go;
    };
}

std::vector<std::string> StickerNames() {
    std::vector<std::string> names;
    std::istringstream list(Resources::LoadText("painting/stickers/list").value_or(""));
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

Prefab StickerPrefab(const std::string& name) {
    auto sprite = WorldSprite("painting/stickers/" + name, kStickerHeight);
    return [sprite, name](Transform* parent) {
        GameObject* go = GameObject::Create("Sticker " + name, parent);
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->sprite = sprite;
        renderer->sortingOrder = kStrokeOrder;
        auto* box = go->AddComponent<BoxCollider>();
        if (sprite) box->size = {sprite->WorldWidth(), sprite->WorldHeight(), 0.1f};
        go->AddComponent<Sticker>();
        return go;
    };
}

// A template page: its parts, each a tinted sprite with a collider traced from its picture.
GameObject* TemplatePage(const std::string& name) {
    GameObject* page = GameObject::Create("Template " + name);
    page->transform()->SetPosition({kSheetCentreX, 0, 0});
    const std::string folder = "painting/templates/" + name + "/";
    std::istringstream parts(Resources::LoadText(folder + "parts").value_or(""));
    for (std::string line; std::getline(parts, line);) {
        std::istringstream fields(line);
        std::string part;
        float x = 0, y = 0, w = 0, h = 0;
        if (!(fields >> part >> x >> y >> w >> h) || w <= 0 || h <= 0) continue;
        GameObject* go = GameObject::Create(part, page->transform());
        go->SetTag(CanvasFill::kColoringTag);
        go->transform()->SetLocalPosition({(x + w / 2 - 400) * kTemplateUnit, (300 - (y + h / 2)) * kTemplateUnit, 0});
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->sprite = WorldSprite(folder + part, h * kTemplateUnit);
        go->AddComponent<PolygonCollider2D>();
    }
    page->SetActive(false);
    return page;
}

// --- The controls -----------------------------------------------------------------------------

void ToolBar(Transform* canvas, PaintingManager* m) {
    RectTransform* bar = Bar(canvas, "ToolBar", {0, 0.5f}, {110, -40}, {170, 4 * kToolButton + 5 * 36});
    const float step = kToolButton + 36;
    const float top = 1.5f * step;

    ui::Button* crayon = RoundButton(bar, "CrayonButton", "Button", {0, top}, kToolButton);
    SelectionRing(crayon->transform(), kToolButton);
    ui::Image* body = ChildPicture(crayon->transform(), "Crayon", "CrayonBody", {80, 100});
    body->color = m->crayonColor;
    ChildPicture(crayon->transform(), "CrayonLines", "CrayonLines", {80, 100});
    crayon->gameObject()->AddComponent<CrayonButton>();

    ui::Button* fill = RoundButton(bar, "FillButton", "Splash", {0, top - step}, kToolButton);
    fill->GetComponent<ui::Image>()->color = Hex("#7EC8F2");
    SelectionRing(fill->transform(), kToolButton);
    // The ring goes behind the splash, the bucket in front.
    fill->transform()->GetChild(0)->SetSiblingIndex(0);
    ChildPicture(fill->transform(), "Bucket", "Bucket", {kToolButton, kToolButton});
    fill->gameObject()->AddComponent<FillButton>();

    ui::Button* stickers = RoundButton(bar, "StickerButton", "Stickers", {0, top - 2 * step}, kToolButton);
    SelectionRing(stickers->transform(), kToolButton);
    stickers->gameObject()->AddComponent<StickerSelectButton>();

    ui::Button* gallery = RoundButton(bar, "TemplatesButton", "Templates", {0, top - 3 * step}, kToolButton);
    Ref<PaintingManager> ref(m);
    Punchy(gallery, [ref] {
        if (ref) ref->ShowGallery();
    });
}

void StepBar(Transform* canvas, PaintingManager* m) {
    RectTransform* bar = Bar(canvas, "StepBar", {1, 0.5f}, {-110, -40}, {170, 5 * kToolButton + 6 * 30});
    const float step = kToolButton + 30;
    Ref<PaintingManager> ref(m);
    auto op = [ref](void (PaintingManager::*f)()) {
        return [ref, f] {
            if (ref) (ref.get()->*f)();
        };
    };
    ui::Button* undo = RoundButton(bar, "UndoButton", "Undo", {0, 2 * step}, kToolButton);
    Punchy(undo, op(&PaintingManager::Undo));
    ui::Button* redo = RoundButton(bar, "RedoButton", "Redo", {0, step}, kToolButton);
    Punchy(redo, op(&PaintingManager::Redo));
    Punchy(RoundButton(bar, "ClearButton", "Trash", {0, 0}, kToolButton), op(&PaintingManager::StartClearing));
    Punchy(RoundButton(bar, "SaveButton", "Camera", {0, -step}, kToolButton), op(&PaintingManager::SaveImageWithButton));
    ui::Button* album = RoundButton(bar, "AlbumButton", "Album", {0, -2 * step}, kToolButton);
    Punchy(album, op(&PaintingManager::ShowAlbums));
    m->undoButton = Ref<ui::Button>(undo);
    m->redoButton = Ref<ui::Button>(redo);
    m->albumButton = Ref<Transform>(album->transform());
}

void ColourDrawer(Transform* canvas, PaintingManager* m) {
    UIControl* drawer = Drawer(canvas, "ColorDrawer", 2);
    int i = 0;
    for (const char* hex : kColours) {
        ui::Button* dot = RoundButton(drawer->transform(), "Color" + std::to_string(i), "ColorDot", {0, 0}, kDrawerCell);
        dot->GetComponent<ui::Image>()->color = Hex(hex);
        SelectionRing(dot->transform(), kDrawerCell - 10);
        ChildPicture(dot->transform(), "Rim", "DotRim", {kDrawerCell, kDrawerCell});
        auto* colour = dot->gameObject()->AddComponent<ColorSelectionButton>();
        colour->startColor = i == 0;  // the crayon starts in ink
        ++i;
    }
    m->colorDrawer = Ref<UIControl>(drawer);
}

void StickerDrawer(Transform* canvas, PaintingManager* m, const std::vector<std::string>& names) {
    UIControl* drawer = Drawer(canvas, "StickerDrawer", (static_cast<int>(names.size()) + 6) / 7);
    Ref<PaintingManager> ref(m);
    for (size_t i = 0; i < names.size(); ++i) {
        auto* go = ui::CreateUIObject("Sticker" + std::to_string(i), drawer->transform());
        auto* image = go->AddComponent<ui::Image>();
        image->sprite = Resources::LoadSprite("painting/stickers/" + names[i],
                                              static_cast<int>(kDrawerCell * Resources::SvgScale()));
        image->preserveAspect = true;
        auto* button = go->AddComponent<ui::Button>();
        const int id = static_cast<int>(i);
        button->onClick.Add(button, [ref, id] {
            if (ref) ref->SpawnSticker(id);
        });
    }
    m->stickerDrawer = Ref<UIControl>(drawer);
}

void Gallery(Transform* canvas, PaintingManager* m) {
    RectTransform* card = nullptr;
    UIControl* gallery = Overlay(canvas, "Gallery", {1380, 900}, card);
    Ref<PaintingManager> ref(m);
    Punchy(RoundButton(card, "CloseGallery", "Close", {630, 390}, 110), [ref] {
        if (ref) ref->HideGallery();
    });
    for (int i = 0; i < 6; ++i) {
        const Vector2 at{-420.0f + 420.0f * static_cast<float>(i % 3), 185.0f - 370.0f * static_cast<float>(i / 3)};
        auto* go = ui::CreateUIObject(std::string("Template") + std::to_string(i), card);
        Rect(go)->SetSizeDelta({380, 285});
        Rect(go)->SetAnchoredPosition(at);
        auto* image = go->AddComponent<ui::Image>();
        image->sprite = Resources::LoadSprite(std::string("painting/templates/") + kTemplateNames[i] + "/Thumb",
                                              static_cast<int>(285 * Resources::SvgScale()));
        go->AddComponent<ui::Button>();
        go->AddComponent<GalleryButton>()->id = i;
    }
    m->gallery = Ref<UIControl>(gallery);
}

// One album entry: the painting's picture in a frame; a tap on it opens the painting, the small
// bin in its corner asks whether to throw it away.
Prefab AlbumEntry(std::vector<std::shared_ptr<Sprite>> frames) {
    return [frames](Transform* parent) {
        auto* go = ui::CreateUIObject("AlbumIcon", parent);
        Rect(go)->SetSizeDelta({320, 240});
        auto* icon = go->AddComponent<AlbumIcon>();
        auto* previewGo = ui::CreateUIObject("OpenButton", go->transform());
        Rect(previewGo)->SetSizeDelta({252, 184});
        auto* preview = previewGo->AddComponent<ui::RawImage>();
        preview->color = Color::white();
        // The 16:9 picture fills the frame's 4:3 window: its middle is shown.
        const float shown = (252.0f / 184.0f) / (16.0f / 9.0f);
        preview->uvRect = engine::Rect{(1 - shown) / 2, 0, shown, 1};
        auto* open = previewGo->AddComponent<ui::Button>();
        auto* frameGo = ui::CreateUIObject("Frame", go->transform());
        Rect(frameGo)->StretchToParent();
        auto* frame = frameGo->AddComponent<ui::Image>();
        frame->raycastTarget = false;
        auto* del = RoundButton(go->transform(), "DeleteButton", "Trash", {140, 100}, 96);
        icon->previewImage = Ref<ui::RawImage>(preview);
        icon->frame = Ref<ui::Image>(frame);
        icon->frameSprites = frames;
        Ref<AlbumIcon> ref(icon);
        open->onClick.Add(open, [ref] {
            if (ref) ref->Open();
        });
        Punchy(del, [ref] {
            if (ref) ref->Delete();
        });
        return go;
    };
}

void Album(Transform* canvas, PaintingManager* m) {
    RectTransform* card = nullptr;
    UIControl* album = Overlay(canvas, "Album", {1480, 940}, card);
    Ref<PaintingManager> ref(m);
    Punchy(RoundButton(card, "CloseAlbum", "Close", {680, 410}, 110), [ref] {
        if (ref) ref->HideAlbums();
    });
    auto* viewport = ui::CreateUIObject("Viewport", card);
    Rect(viewport)->SetSizeDelta({1400, 800});
    Rect(viewport)->SetAnchoredPosition({0, -30});
    viewport->AddComponent<ui::RectMask2D>();
    auto* hit = viewport->AddComponent<ui::Image>();
    hit->color = Color::clear();
    auto* content = ui::CreateUIObject("Paintings", viewport->transform());
    RectTransform* rt = Rect(content);
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 0});
    auto* grid = content->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {320, 240};
    grid->spacing = {30, 40};
    grid->padding.top = grid->padding.bottom = 20;
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = TextAnchor::UpperCenter;
    content->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = viewport->AddComponent<ui::ScrollRect>();
    scroll->viewport = Rect(viewport);
    scroll->content = rt;
    scroll->horizontal = false;
    std::vector<std::shared_ptr<Sprite>> frames;
    for (const char* f : kFrames) frames.push_back(UiSprite(f, 240));
    m->album = Ref<UIControl>(album);
    m->albumRect = Ref<Transform>(content->transform());
    m->albumIconPrefab = AlbumEntry(frames);
}

void Question(Transform* canvas, PaintingManager* m) {
    RectTransform* card = nullptr;
    UIControl* dialog = Overlay(canvas, "TrashDialog", {760, 420}, card);
    dialog->gameObject()->AddComponent<TrashDialog>();
    ChildPicture(card, "Bin", "Trash", {150, 150}, {0, 80});
    Ref<PaintingManager> ref(m);
    Punchy(RoundButton(card, "YesButton", "Yes", {-150, -100}, 140), [ref] {
        if (ref) ref->ClearOK();
    });
    Punchy(RoundButton(card, "NoButton", "No", {150, -100}, 140), [ref] {
        if (ref) ref->ClearNotOk();
    });
    m->trashIcon = Ref<UIControl>(dialog);
}

// The just-saved picture: it pops up in the middle, rests, and shrinks away towards the album.
void Preview(Transform* canvas, PaintingManager* m) {
    auto* go = ui::CreateUIObject("MockupImage", canvas);
    Rect(go)->SetSizeDelta({768, 432});
    auto* raw = go->AddComponent<ui::RawImage>();
    raw->raycastTarget = false;
    go->AddComponent<MockupImage>();
    auto hidden = std::make_shared<AnimationClip>("Hidden");
    hidden->AddScale("", {{0, Vector3{0, 0, 1}}});
    hidden->SetLength(0.1f);
    auto show = std::make_shared<AnimationClip>("Show");
    show->AddScale("", {{0.0f, Vector3{0, 0, 1}},
                        {0.2f, Vector3{1.08f, 1.08f, 1}},
                        {0.3f, Vector3{1, 1, 1}},
                        {0.8f, Vector3{1, 1, 1}},
                        {1.0f, Vector3{0, 0, 1}}});
    auto controller = std::make_shared<AnimatorController>("SavedPicture");
    controller->AddTrigger(PaintingManager::kShowTrigger);
    controller->AddState("Hidden", hidden);
    controller->AddState("Show", show);
    controller->SetDefaultState("Hidden");
    controller->AddAnyStateTransition("Show").When(AnimatorCondition::Trigger(PaintingManager::kShowTrigger));
    controller->AddTransition("Show", "Hidden").ExitTime(1.0f);
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(controller);
    m->mockupImageDisplay = Ref<ui::RawImage>(raw);
    m->mockupImageAnimator = Ref<Animator>(animator);
}

}  // namespace

void BuildPaintingStudio(Scene&) {
    GameObject* cameraGo = kit::MainCamera(Color::white());
    auto* camera = cameraGo->GetComponent<Camera>();
    camera->orthographicSize = kOrthoSize;

    auto* manager = GameObject::Create("PaintingManager")->AddComponent<PaintingManager>();
    manager->brushStrokePrefab = StrokePrefab();
    manager->paintInterval = 0.1f;
    manager->currentLayerZ = -0.01f;
    const std::vector<std::string> stickerNames = StickerNames();
    for (const std::string& name : stickerNames) manager->stickersPrefab.push_back(StickerPrefab(name));
    for (const char* name : kTemplateNames) manager->templates.emplace_back(TemplatePage(name));

    // The picture camera sees what the main camera sees, into a 16:9 picture.
    GameObject* shotGo = GameObject::Create("ScreenShotCamera");
    shotGo->transform()->SetPosition(cameraGo->transform()->position());
    auto* shot = shotGo->AddComponent<Camera>();
    shot->orthographicSize = kOrthoSize;
    shot->depth = -1;
    manager->renderTexture = RenderTexture::Create(960, 540);
    shot->targetTexture = manager->renderTexture;
    shot->SetEnabled(false);
    manager->screenShotCamera = Ref<Camera>(shot);

    manager->popSound = SoundLoader::LoadSound("Sounds/Painting/ColorPop");
    manager->colorSplash = SoundLoader::LoadSound("Sounds/Painting/Splash");
    manager->newPaperSound = SoundLoader::LoadSound("Sounds/Painting/NewPaper");
    manager->shutterSound = SoundLoader::LoadSound("Sounds/Painting/Shutter");
    manager->popButtonSound = SoundLoader::LoadSound("Sounds/Painting/StickerPop");

    GameObject* canvasGo = kit::ScreenCanvas("Canvas");
    Transform* canvas = canvasGo->transform();
    manager->m_Raycaster = Ref<ui::GraphicRaycaster>(canvasGo->GetComponent<ui::GraphicRaycaster>());
    manager->m_EventSystem = Ref<ui::EventSystem>(ui::EventSystem::current());
    ColourDrawer(canvas, manager);
    StickerDrawer(canvas, manager, stickerNames);
    ToolBar(canvas, manager);
    StepBar(canvas, manager);

    BackButton* back = kit::BackButton(canvas);
    back->sceneToLoad = kHomeScene;
    // The back key first closes what lies open over the sheet (the question answered "no"),
    // then leaves the studio.
    Ref<BackButton> backRef(back);
    Ref<PaintingManager> managerRef(manager);
    GameObject::Create("AndroidBackButton")->AddComponent<AndroidBackButton>()->_onEscapeClicked.push_back(
        [backRef, managerRef] {
            PaintingManager* m = managerRef.get();
            if (m && m->trashIcon && m->trashIcon->isShowing) {
                m->ClearNotOk();
            } else if (m && m->album && m->album->isShowing) {
                m->HideAlbums();
            } else if (m && m->gallery && m->gallery->isShowing) {
                m->HideGallery();
            } else if (backRef) {
                backRef->GoBack();
            }
        });

    Gallery(canvas, manager);
    Album(canvas, manager);
    Question(canvas, manager);
    Preview(canvas, manager);
    kit::SceneTransitions();
}

}  // namespace app
