// The free painting scene: a sheet of paper in the middle with the tools down the left side
// (paint brush, pen, crayon, bucket, eraser, stickers), twelve colours — or the stickers — down
// the right, the template pages (blank paper and a colouring page of each of the cast) behind
// the gallery button, and the clear and back buttons. What is painted on a page is kept for it.
#include <string>
#include <vector>

#include "app/coloring/Paint_Program1.h"
#include "app/coloring/SelectColorButton.h"
#include "app/coloring/StickerButton.h"
#include "app/coloring/TemplateSelectButton.h"
#include "app/scenes/HomeCard.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/tracking/GameTracking.h"
#include "app/shell/AndroidBackButton.h"
#include "app/shell/BackButton.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintCanvas.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {

namespace {

constexpr int kPaintLayer = 12;  // the train game uses 8-11
constexpr int kCanvasWidth = 1024;
constexpr int kCanvasHeight = 768;

// The colour drawer, bright and distinct for small fingers; the seventh is the starting colour.
const char* const kColours[] = {"#2D3047", "#FFFFFF", "#F25F5C", "#FF6B6B", "#FF9F43", "#FFD23F",
                                "#4D96FF", "#7EC8F2", "#5ED3B0", "#8BD46E", "#B39DDB", "#A47551"};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            if (!line.empty()) out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

RectTransform* Rect(Component* c) { return static_cast<RectTransform*>(c->transform()); }

ui::Image* Decoration(Transform* parent, const std::string& name, const std::string& asset, Vector2 anchor,
                      Vector2 offset, Vector2 size) {
    ui::Image* image = kit::Picture(parent, name, asset, {0, 0}, size);
    image->raycastTarget = false;
    image->preserveAspect = true;
    kit::Pin(Rect(image), anchor, offset);
    return image;
}

}  // namespace

void BuildFreePainting(Scene& scene) {
    Debug::Log("Free painting: " + scene.name());
    kit::MainCamera(kit::palette::sky);

    // The paper, in the world; the program fits it into the frame of the layout in use.
    GameObject* paper = GameObject::Create("PaintCanvas");
    paper->SetLayer(kPaintLayer);
    auto* canvas = paper->AddComponent<PaintCanvas>(Vector2{8.0f, 6.0f}, kCanvasWidth, kCanvasHeight);
    canvas->saveFolder = "Paintings/FreePainting";
    auto* surface = paper->AddComponent<BoxCollider>();
    surface->size = {8.0f, 6.0f, 0.1f};

    Transform* ui = kit::ScreenCanvas("Canvas")->transform();
    GameObject* programGo = GameObject::Create("PaintProgram");
    auto* program = programGo->AddComponent<Paint_Program1>();
    program->canvas = canvas;
    program->_paintLayer = 1u << kPaintLayer;
    program->brush = BrushTip::Round(30, 0.35f);
    program->penBrush = BrushTip::Round(10, 1.0f);
    program->crayonBrush = BrushTip::Crayon(26);

    // The two arrangements: boards behind the controls, tall on a tablet, short on a phone.
    auto* tablet = kit::Group(ui, "TabletLayout", {0, 0}, {1920, 1080});
    auto* phone = kit::Group(ui, "PhoneLayout", {0, 0}, {1920, 1080});
    for (const auto& [layout, height] : {std::pair{tablet, 900.0f}, std::pair{phone, 820.0f}}) {
        ui::Image* left = kit::Panel(layout, "ToolBoard", kit::palette::cream, {0, 0}, {170, height});
        left->raycastTarget = false;
        kit::Pin(Rect(left), {0, 0.5f}, {105, -40});
        ui::Image* right = kit::Panel(layout, "ColourBoard", kit::palette::cream, {0, 0}, {250, height});
        right->raycastTarget = false;
        kit::Pin(Rect(right), {1, 0.5f}, {-150, 0});
    }
    program->tabletLayout = tablet->gameObject();
    program->phoneLayout = phone->gameObject();
    auto* frame = kit::Group(ui, "PaintFrame", {-20, -10}, {1000, 750});
    program->paintFrame = frame;
    // Sizes of the frame: its default for the tablet; the phone's own is set here and changed
    // to a square between 1.6 and 1.7 by the program.
    frame->SetSizeDelta({1000, 750});

    // Pictures that only the wider screens have room for.
    program->regularObjects.emplace_back(
        Decoration(ui, "CornerSun", "coloring/tools/Sticker", {1, 1}, {-70, -70}, {90, 90})->gameObject());
    program->wideObjects.emplace_back(
        Decoration(ui, "PeekingPimmi", "painting/stickers/Pimmi", {0.5f, 0}, {-640, 70}, {120, 120})->gameObject());
    program->extraWideObjects.emplace_back(
        Decoration(ui, "PeekingPimmiWide", "painting/stickers/Pimmi", {0, 0}, {330, 90}, {150, 150})->gameObject());
    program->extraWideObjects.emplace_back(
        Decoration(ui, "PeekingGukkoWide", "painting/stickers/Gukko", {1, 0}, {-380, 90}, {150, 150})->gameObject());

    // The tools down the left, each with its highlight ring behind it.
    struct ToolSpec {
        const char* name;
        const char* asset;
        Paint_Tool tool;
        float y;
    };
    const ToolSpec tools[] = {{"Brush", "coloring/tools/Brush", Paint_Tool::PaintBrush, 250},
                              {"Pen", "coloring/tools/Pen", Paint_Tool::Pen, 130},
                              {"Crayon", "coloring/tools/Crayon", Paint_Tool::Crayon, 10},
                              {"Bucket", "coloring/tools/Bucket", Paint_Tool::Bucket, -110},
                              {"Eraser", "coloring/tools/Eraser", Paint_Tool::Eraser, -230},
                              {"Sticker", "coloring/tools/Sticker", Paint_Tool::Sticker, -350}};
    Ref<Paint_Program1> programRef(program);
    for (const auto& t : tools) {
        ui::Image* ring = kit::Picture(ui, std::string(t.name) + "Selection", "coloring/tools/Highlight", {0, 0}, {130, 130});
        ring->raycastTarget = false;
        kit::Pin(Rect(ring), {0, 0.5f}, {105, t.y});
        ring->gameObject()->SetActive(false);
        const Paint_Tool tool = t.tool;
        ui::Button* button = kit::PictureButton(ui, std::string(t.name) + "Tool", t.asset, {0, 0}, 110, [programRef, tool] {
            if (!programRef) return;
            programRef->SetPaintTool(tool);
            if (tool == Paint_Tool::Sticker) {
                programRef->HideColorMenu();
                programRef->ShowStickersMenu();
            } else {
                programRef->HideStickersMenu();
                programRef->ShowColorMenu();
            }
        });
        kit::Pin(Rect(button), {0, 0.5f}, {105, t.y});
        auto* icon = button->gameObject()->GetComponent<ui::Image>();
        switch (tool) {
            case Paint_Tool::PaintBrush: program->brushTool = icon, program->brushSelection = ring->gameObject(); break;
            case Paint_Tool::Pen: program->penTool = icon, program->penSelection = ring->gameObject(); break;
            case Paint_Tool::Crayon: program->crayonTool = icon, program->crayonSelection = ring->gameObject(); break;
            case Paint_Tool::Bucket: program->bucketTool = icon, program->bucketSelection = ring->gameObject(); break;
            case Paint_Tool::Eraser: program->eraserSelection = ring->gameObject(); break;
            case Paint_Tool::Sticker: program->stickerSelection = ring->gameObject(); break;
        }
    }

    // Twelve colours in two columns down the right.
    auto* colours = kit::Group(ui, "ColorMenu", {0, 0}, {240, 800});
    kit::Pin(colours, {1, 0.5f}, {-150, 0});
    for (int i = 0; i < 12; ++i) {
        const Vector2 at{i % 2 == 0 ? -55.0f : 55.0f, 325.0f - (i / 2) * 130.0f};
        ui::Button* swatch = kit::PictureButton(colours, "Color_" + std::to_string(i), "coloring/tools/Swatch", at, 104, {});
        swatch->gameObject()->GetComponent<ui::Image>()->color = Color::FromHex(kColours[i]).value_or(Color::white());
        swatch->gameObject()->AddComponent<SelectColorButton>()->program = program;
        program->colors.emplace_back(swatch->gameObject()->GetComponent<ui::Image>());
    }
    program->colorMenu = colours->gameObject();

    // The stickers in the same place, when the sticker tool is chosen.
    auto* stickers = kit::Group(ui, "StickersMenu", {0, 0}, {240, 800});
    kit::Pin(stickers, {1, 0.5f}, {-150, 0});
    const auto names = Lines(Resources::LoadText("painting/stickers/list.txt").value_or(""));
    if (names.empty()) Debug::LogWarning("Free painting: no stickers (painting/stickers/list.txt is missing or empty)");
    for (std::size_t i = 0; i < names.size() && i < 12; ++i) {
        const Vector2 at{i % 2 == 0 ? -55.0f : 55.0f, 325.0f - static_cast<float>(i / 2) * 130.0f};
        const std::string asset = "painting/stickers/" + names[i];
        ui::Button* button = kit::PictureButton(stickers, "Sticker_" + std::to_string(i), asset, at, 104, {});
        button->gameObject()->AddComponent<StickerButton>()->program = program;
        program->stickersIcons.emplace_back(button->transform());
        auto picture = Resources::LoadTexture(asset, 256, 256);
        program->stickerPictures.push_back(picture ? picture->GetPixels() : Image());
    }
    program->stickersMenu = stickers->gameObject();
    if (!program->stickerPictures.empty() && program->stickerPictures[0].Valid())
        program->stampBrush = BrushTip::Stamp(program->stickerPictures[0], program->stampSize);

    // The pages: blank paper first, then a colouring page of each of the cast.
    program->templates.push_back(PaintPage{"Blank", nullptr, Resources::LoadTexture("coloring/tools/Swatch", 192, 192)});
    for (const std::string& name : Lines(Resources::LoadText("coloring/pages/list.txt").value_or(""))) {
        const std::string asset = "coloring/pages/" + name;
        program->templates.push_back(PaintPage{name, Resources::LoadTexture(asset, kCanvasWidth, kCanvasHeight),
                                               Resources::LoadTexture(asset, 256, 192)});
    }

    // Clear and the template gallery at the bottom right.
    ui::Button* clear = kit::PictureButton(ui, "ClearButton", "coloring/tools/Clear", {0, 0}, 110, [programRef] {
        if (programRef) programRef->ClearCanvas();
    });
    kit::Pin(Rect(clear), {1, 0}, {-90, 90});
    ui::Button* galleryButton = kit::PictureButton(ui, "GalleryButton", "coloring/tools/Gallery", {0, 0}, 110, [programRef] {
        if (programRef) programRef->OpenTemplateGallery();
    });
    kit::Pin(Rect(galleryButton), {1, 0}, {-220, 90});

    BackButton* back = kit::BackButton(ui);
    back->sceneToLoad = kHomeScene;
    Ref<BackButton> backRef(back);

    // The gallery: every page as a card, over a veil; closed until the button opens it.
    GameObject* galleryCanvas = kit::ScreenCanvas("TemplateGalleryCanvas", 50);
    auto* gallery = kit::Group(galleryCanvas->transform(), "TemplateGallery", {0, 0}, {1920, 1080});
    gallery->StretchToParent();
    auto* galleryGroup = gallery->gameObject()->AddComponent<ui::CanvasGroup>();
    program->templateGalleryCanvas = galleryGroup;
    // The veil takes the touches meant for what lies under the gallery.
    kit::Panel(gallery, "Veil", Color{0.18f, 0.19f, 0.28f, 0.55f}, {0, 0}, {4000, 2000})->raycastTarget = true;
    ui::Image* board = kit::Panel(gallery, "Board", kit::palette::cream, {0, 0}, {1320, 900});
    kit::MakeCard(board);
    for (std::size_t i = 0; i < program->templates.size() && i < 9; ++i) {
        const Vector2 at{-420.0f + static_cast<float>(i % 3) * 420.0f, 270.0f - static_cast<float>(i / 3) * 280.0f};
        ui::Image* card = kit::Panel(gallery, "Page_" + std::to_string(i), Color::white(), at, {340, 255});
        card->raycastTarget = true;
        auto* button = card->gameObject()->AddComponent<ui::Button>();
        button->targetGraphic = card;
        ui::Image* icon = kit::Picture(card->transform(), "Icon", "coloring/tools/Swatch", {0, 0}, {320, 240});
        icon->raycastTarget = false;
        auto* select = card->gameObject()->AddComponent<TemplateSelectButton>();
        select->pageScriptableObject = program->templates[i];
        select->pageIndex = static_cast<int>(i);
        select->program = program;
        select->icon = icon;
    }
    ui::Button* closeGallery = kit::PictureButton(gallery, "CloseGalleryButton", "Shell/CloseButton", {600, 400}, 110, [programRef] {
        if (programRef) programRef->CloseTemplateGallery();
    });
    (void)closeGallery;
    galleryGroup->alpha = 0;
    galleryGroup->interactable = false;
    galleryGroup->blocksRaycasts = false;

    // The back key closes the gallery first, then leaves.
    GameObject::Create("AndroidBackButton")->AddComponent<AndroidBackButton>()->_onEscapeClicked.push_back(
        [programRef, backRef, groupRef = Ref<ui::CanvasGroup>(galleryGroup)] {
            if (groupRef && groupRef->alpha > 0.5f && programRef) {
                programRef->CloseTemplateGallery();
                return;
            }
            if (backRef) backRef->GoBack();
        });
    // Game scenes report the time spent in them.
    GameObject::Create("GameTracking")->AddComponent<GameTracking>();
    kit::SceneTransitions();
}

}  // namespace app
