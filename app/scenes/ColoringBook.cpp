// The colouring book: pages of pictures to choose from (three cards a page, the camera moving
// between pages), and each picture on its paper with the colour panel at the right. Every part
// of a picture is a sprite of its own with a collider traced from its outline, so a tap finds
// the part under the finger and tints it.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/audio/SoundLoader.h"
#include "app/coloring/ColorButton.h"
#include "app/coloring/ColoringBookArt.h"
#include "app/coloring/ColoringImageButton.h"
#include "app/coloring/ColoringManager.h"
#include "app/scenes/HomeCard.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/AndroidBackButton.h"
#include "app/tracking/GameTracking.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {

namespace {

constexpr const char* kArt = "coloring/book/";
constexpr int kPicturesPerPage = 3;
constexpr float kPageStep = 20.0f;           // world units between chooser pages
constexpr float kPictureHeight = 7.0f;       // world units, in colour mode
constexpr Vector2 kPictureCentre{-0.9f, -0.2f};  // left of the colour panel
constexpr float kCardWidth = 4.2f;
constexpr float kCardSpacing = 4.6f;

// The colour panel, bright and distinct; the same twelve as free painting's.
const char* const kColours[] = {"#F25F5C", "#FF6B6B", "#FF8FB1", "#FF9F43", "#FFD23F", "#8BD46E",
                                "#5ED3B0", "#7EC8F2", "#4D96FF", "#B39DDB", "#A47551", "#2D3047"};

RectTransform* Rect(Component* c) { return static_cast<RectTransform*>(c->transform()); }

// Pixels per world unit of the screen (the camera shows 10 units of height).
float ScreenPixelsPerUnit() { return static_cast<float>(std::max(1, Screen::height)) / 10.0f; }

// A sprite in the world `height` units tall, rasterised for the screen.
SpriteRenderer* WorldSprite(Transform* parent, const std::string& name, const std::string& asset, float height,
                            Vector3 position, int order) {
    auto* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(position);
    auto* sr = go->AddComponent<SpriteRenderer>();
    const int px = std::max(8, static_cast<int>(std::lround(height * ScreenPixelsPerUnit())));
    if (auto texture = Resources::LoadTexture(asset, 0, px)) {
        sr->sprite = Sprite::Create(texture, {}, {}, static_cast<float>(texture->height()) / height);
    } else {
        Debug::LogWarning("Colouring book: missing picture " + asset);
    }
    sr->sortingOrder = order;
    return sr;
}

// One picture of the book at x = 0: its parts back to front, the colourable ones tagged and
// given colliders traced from their outlines.
GameObject* Picture(const std::string& title) {
    auto* root = GameObject::Create("Picture_" + title);
    root->transform()->SetPosition({kPictureCentre.x, kPictureCentre.y, 0});
    const std::string folder = std::string(kArt) + title + "/";
    const auto parts = ColoringBookArt::ParseParts(Resources::LoadText(folder + "parts.txt").value_or(""), title);
    if (parts.empty()) Debug::LogWarning("Colouring book: the picture " + title + " has no parts");
    const float unit = kPictureHeight / ColoringBookArt::kPictureHeight;  // world units per picture pixel
    int index = 0;
    for (const ColoringPart& part : parts) {
        const Vector3 at{(part.x - ColoringBookArt::kPictureWidth / 2) * unit,
                         (ColoringBookArt::kPictureHeight / 2 - part.y) * unit, -0.01f * static_cast<float>(index)};
        SpriteRenderer* sr = WorldSprite(root->transform(), part.name, folder + part.name, part.height * unit, at, 10 + index);
        if (part.colourable && sr->sprite) {
            sr->gameObject()->SetTag(ColoringManager::kColoringTag);
            sr->gameObject()->AddComponent<PolygonCollider2D>();  // traces the sprite
        }
        ++index;
    }
    return root;
}

std::shared_ptr<const AnimatorController> PanelController(Vector2 shown, Vector2 hidden) {
    auto still = [](const char* name, Vector2 p) {
        auto clip = std::make_shared<AnimationClip>(name);
        clip->AddPosition("", {{0, {p.x, p.y, 0}}});
        clip->SetLength(0.1f);
        return clip;
    };
    // Slides in with a small overshoot (out-back), slides out plainly.
    const Vector2 d = shown - hidden;
    auto showing = std::make_shared<AnimationClip>("Showing");
    showing->AddPosition("", {{0.0f, {hidden.x, hidden.y, 0}},
                              {0.25f, {hidden.x + d.x * 1.06f, shown.y, 0}},
                              {0.4f, {shown.x, shown.y, 0}}});
    auto hiding = std::make_shared<AnimationClip>("Hiding");
    hiding->AddPosition("", {{0.0f, {shown.x, shown.y, 0}}, {0.3f, {hidden.x, hidden.y, 0}}});
    auto c = std::make_shared<AnimatorController>("ColorPanel");
    c->AddBool("isShowing", false);
    c->AddState("Hidden", still("Hidden", hidden));
    c->AddState("Showing", showing);
    c->AddState("Shown", still("Shown", shown));
    c->AddState("Hiding", hiding);
    c->SetDefaultState("Hidden");
    c->AddTransition("Hidden", "Showing").When(AnimatorCondition::IsTrue("isShowing"));
    c->AddTransition("Showing", "Shown").ExitTime(1.0f);
    c->AddTransition("Showing", "Hiding").When(AnimatorCondition::IsFalse("isShowing"));
    c->AddTransition("Shown", "Hiding").When(AnimatorCondition::IsFalse("isShowing"));
    c->AddTransition("Hiding", "Hidden").ExitTime(1.0f);
    c->AddTransition("Hiding", "Showing").When(AnimatorCondition::IsTrue("isShowing"));
    return c;
}

ParticleSystem* Splash() {
    auto* go = GameObject::Create("Splash");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.6f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 26}};
    ps->startLifetime = {0.35f, 0.7f};
    ps->startSpeed = {2.5f, 6.0f};
    ps->startSize = {0.22f, 0.5f};
    ps->spreadAngle = 360;
    ps->gravity = {0, -7, 0};
    ps->endTint = Color{1, 1, 1, 0};
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->texture = Resources::LoadTexture(std::string(kArt) + "Drop", 32, 32);
    ps->sortingOrder = 200;
    return ps;
}

}  // namespace

void BuildColoringBook(Scene& scene) {
    Debug::Log("Colouring book: " + scene.name());
    kit::MainCamera(kit::palette::sky);
    GameObject* managerGo = GameObject::Create("ColoringManager");
    auto* manager = managerGo->AddComponent<ColoringManager>();
    Ref<ColoringManager> managerRef(manager);

    // The pictures, at x = 0 on their paper; only the chosen one shows.
    const auto titles = ColoringBookArt::ParseList(Resources::LoadText(std::string(kArt) + "list.txt").value_or(""));
    if (titles.empty()) Debug::LogWarning("Colouring book: no pictures (coloring/book/list.txt is missing or empty)");
    SpriteRenderer* paper = WorldSprite(nullptr, "Paper", std::string(kArt) + "Paper", kPictureHeight * 640.0f / 600.0f,
                                        {kPictureCentre.x, kPictureCentre.y, 1}, 0);
    paper->color = kit::palette::cream;
    manager->paperBackground = paper;
    for (const std::string& title : titles) manager->images.emplace_back(Picture(title));

    // The chooser: three cards a page, the pages side by side from x = 40.
    const int pages = std::max(1, static_cast<int>((titles.size() + kPicturesPerPage - 1) / kPicturesPerPage));
    for (int p = 0; p < pages; ++p) manager->setPositions.push_back(ColoringManager::kChooserX + kPageStep * static_cast<float>(p));
    for (int p = 0; p < pages; ++p) {  // rolling hills under every page
        auto* hills = WorldSprite(nullptr, "Hills", "Shell/Hills", 3.0f,
                                  {manager->setPositions[static_cast<std::size_t>(p)], -4.1f, 5}, -10);
        hills->transform()->SetLocalScale({kPageStep / (3.0f * 1920.0f / 360.0f), 1, 1});  // a page wide
    }
    const float cardHeight = kCardWidth * 320.0f / 420.0f;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const int page = static_cast<int>(i) / kPicturesPerPage, slot = static_cast<int>(i) % kPicturesPerPage;
        // A last page with fewer cards keeps them in the middle.
        const int onPage = std::min(kPicturesPerPage, static_cast<int>(titles.size()) - page * kPicturesPerPage);
        const float x = manager->setPositions[static_cast<std::size_t>(page)] +
                        kCardSpacing * (static_cast<float>(slot) - static_cast<float>(onPage - 1) / 2);
        SpriteRenderer* card = WorldSprite(nullptr, "Choose_" + titles[i], std::string(kArt) + "Card", cardHeight,
                                           {x, 0.3f, 0}, 0);
        WorldSprite(card->transform(), "Thumbnail", std::string(kArt) + titles[i] + "/Whole", cardHeight * 0.86f,
                    {0, 0, -0.01f}, 1);
        auto* box = card->gameObject()->AddComponent<BoxCollider2D>();
        box->SetSize({kCardWidth, cardHeight});
        card->gameObject()->AddComponent<ColoringImageButton>()->imageIndex = static_cast<int>(i);
    }
    for (const auto& image : manager->images) image->SetActive(false);

    auto* splash = Splash();
    manager->splashEffect.emplace_back(splash);
    manager->chooseColorSound = SoundLoader::LoadSound("Sounds/Painting/ColorPop");
    manager->bubbleSound = SoundLoader::LoadSound("Sounds/Coloring/Bubble");
    manager->changeImageSound = SoundLoader::LoadSound("Sounds/Painting/NewPaper");

    // The interface: back, the page buttons, the colour panel.
    Transform* ui = kit::ScreenCanvas("Canvas")->transform();
    ui::Button* back = kit::PictureButton(ui, "BackButton", "UI/BackButton", {0, 0}, 120, [managerRef] {
        if (managerRef) managerRef->GoBack();
    });
    kit::Pin(Rect(back), {0, 1}, {110, -110});
    ui::Button* prev = kit::PictureButton(ui, "PrevButton", "cast/Arrow", {0, 0}, 140, [managerRef] {
        if (managerRef) managerRef->PrevImageSet();
    });
    prev->transform()->SetLocalEulerAngles({0, 0, 90});
    kit::Pin(Rect(prev), {0, 0.5f}, {110, -60});
    ui::Button* next = kit::PictureButton(ui, "NextButton", "cast/Arrow", {0, 0}, 140, [managerRef] {
        if (managerRef) managerRef->NextImageSet();
    });
    next->transform()->SetLocalEulerAngles({0, 0, -90});
    kit::Pin(Rect(next), {1, 0.5f}, {-110, -60});
    manager->prevButton = prev->gameObject();
    manager->nextButton = next->gameObject();

    auto* dock = kit::Group(ui, "ColorDock", {0, 0}, {260, 860});
    kit::Pin(dock, {1, 0.5f}, {-150, -20});
    const Vector2 shown{0, 0}, hidden{460, 0};
    ui::Image* panel = kit::Panel(dock, "ColorPanel", kit::palette::cream, hidden, {250, 840});
    kit::MakeCard(panel);
    panel->raycastTarget = true;  // taps between the colours stay off the picture
    for (int i = 0; i < 12; ++i) {
        const Vector2 at{i % 2 == 0 ? -55.0f : 55.0f, 335.0f - static_cast<float>(i / 2) * 134.0f};
        ui::Button* swatch = kit::PictureButton(panel->transform(), "Color_" + std::to_string(i), "coloring/tools/Swatch", at, 104, {});
        const Color colour = Color::FromHex(kColours[i]).value_or(Color::white());
        swatch->gameObject()->GetComponent<ui::Image>()->color = colour;
        ui::Image* ring = kit::Picture(swatch->transform(), "Outline", "coloring/tools/Highlight", {0, 0}, {128, 128});
        ring->raycastTarget = false;
        ring->gameObject()->SetActive(false);
        auto* button = swatch->gameObject()->AddComponent<ColorButton>();
        button->color = colour;
        button->outline = ring->gameObject();
        button->manager = manager;
    }
    manager->buttonAnimator = panel->gameObject()->AddComponent<Animator>(PanelController(shown, hidden));

    GameObject::Create("AndroidBackButton")->AddComponent<AndroidBackButton>()->_onEscapeClicked.push_back([managerRef] {
        if (managerRef) managerRef->GoBack();
    });
    GameObject::Create("GameTracking")->AddComponent<GameTracking>();  // the time spent colouring
    kit::SceneTransitions();
}

}  // namespace app
