// "BrandBrowser_Layered", the brand page: everything of the brand the child chose on the home
// screen, each kind in rows of cards on a page that scrolls up and down, over the brand's tint.
// The back button and the back key return to the scene before it.
#include <string>

#include "app/browsers/BackgroundSettings.h"
#include "app/browsers/BrandBrowserLayered.h"
#include "app/browsers/BrowserTag.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/BrowserManager.h"
#include "app/catalog/NetworkChecker.h"
#include "app/localization/Localizer.h"
#include "app/parental/MessageHandler.h"
#include "app/localization/LocalizedText.h"
#include "app/scenes/BrandBrowserTemplates.h"
#include "app/scenes/HomeCard.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/AndroidBackButton.h"
#include "app/shell/BackButton.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

constexpr float kPageTop = 190;  // the rows start below the back button
constexpr float kRowGap = 0;  // the rows keep room above their cards for the new marks

RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// The managers the page talks to live for the whole run and normally come with the logo
// scenes; a page opened straight away (tools, tests) brings its own.
void EnsureRunManagers() {
    if (!BrowserManager::instance()) GameObject::Create("BrowserManager")->AddComponent<BrowserManager>();
    if (!Localizer::instance()) GameObject::Create("Localizer")->AddComponent<Localizer>();
    if (!AWSHandler::instance())
        GameObject::Create("AWSHandler")->AddComponent<AWSHandler>()->preloadObjectVideo = kit::LoadingIndicator;
    if (!NetworkChecker::instance()) NetworkChecker::Template();
    if (!MessageHandler::instance()) MessageHandler::Template();
}

// The vertical page: a scroll view whose content lays the rows out top to bottom.
RectTransform* Page(Transform* canvas) {
    GameObject* page = ui::CreateUIObject("BrandBrowser", canvas);
    Rect(page)->StretchToParent();
    page->AddComponent<ui::Image>()->color = Color::clear();  // drags between the rows
    GameObject* viewport = ui::CreateUIObject("Viewport", page->transform());
    Rect(viewport)->StretchToParent();
    viewport->AddComponent<ui::RectMask2D>();
    GameObject* content = ui::CreateUIObject("BrowserParent", viewport->transform());
    RectTransform* rt = Rect(content);
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    auto* column = content->AddComponent<ui::VerticalLayoutGroup>();
    column->padding.top = kPageTop;
    column->spacing = kRowGap;
    column->childControlWidth = true;
    column->childControlHeight = true;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    content->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;

    auto* scroll = page->AddComponent<ui::ScrollRect>();
    scroll->viewport = Rect(viewport);
    scroll->content = rt;
    scroll->horizontal = false;
    scroll->vertical = true;
    auto* tag = page->AddComponent<BrowserTag>();
    tag->browserID = std::string(kBrandBrowserScene) + "_";
    tag->appendBrand = true;
    return rt;
}

// What the page shows when the brand has nothing in this language: a card with the builder
// and a friendly line, hidden until the page finds nothing.
GameObject* EmptyNotice(Transform* canvas) {
    ui::Image* cardImage = kit::Panel(canvas, "BrandEmpty", Color::white(), {0, -40}, {1000, 560});
    kit::MakeCard(cardImage);
    Transform* card = cardImage->transform();
    kit::Picture(card, "Builder", "home/ComingSoon", {0, 70}, {360, 293});
    auto* text = kit::Label(card, "Text", "", 40, {0, -185}, {900, 110});
    text->gameObject()->AddComponent<LocalizedText>()->textID = "BRAND_EMPTY";
    cardImage->gameObject()->SetActive(false);
    return cardImage->gameObject();
}

}  // namespace

void BuildBrandBrowserLayered(Scene&) {
    EnsureRunManagers();
    GameObject* camera = kit::MainCamera();
    Transform* canvas = kit::ScreenCanvas()->transform();

    // The brand's tint with a few clouds: a plain fill, since a full-screen picture over it
    // would cost more to draw than all the cards of the page together.
    ui::Image* tint = kit::Panel(canvas, "Background", Color::white(), {0, 0}, {0, 0});
    static_cast<RectTransform*>(tint->transform())->StretchToParent();
    ui::Image* firstCloud = nullptr;
    struct CloudSpot {
        Vector2 offsetFromTop;
        float width;
    };
    const CloudSpot clouds[] = {{{-760, -90}, 240}, {{520, -70}, 300}, {{150, -150}, 150}};
    int n = 0;
    for (const CloudSpot& c : clouds) {
        auto* cloud = kit::Picture(canvas, "Cloud" + std::to_string(++n), "Shell/Cloud", {0, 0}, {c.width, c.width / 2});
        if (!firstCloud) firstCloud = cloud;
        kit::Pin(static_cast<RectTransform*>(cloud->transform()), {0.5f, 1.0f}, c.offsetFromTop);
    }

    RectTransform* rows = Page(canvas);
    Ref<BackButton> back(kit::BackButton(canvas));
    back->sceneToLoad = kHomeScene;  // where there is no history to go back to
    GameObject::Create("AndroidBackButton")->AddComponent<AndroidBackButton>()->_onEscapeClicked.push_back([back] {
        if (back) back->GoBack();
    });

    GameObject* pageObject = GameObject::Create("BrandBrowserLayered");
    auto* page = pageObject->AddComponent<BrandBrowserLayered>();
    page->browserParent = rows;
    page->rowControllerTemplate = brandpage::RowControllerTemplate();
    page->rowListTemplate = brandpage::RowListTemplate();
    page->spacerTemplate = brandpage::SpacerTemplate();
    page->backgroundColors = {kit::palette::sky, kit::palette::mint, kit::palette::lavender, kit::palette::sun};
    page->backgroundObjects = {tint};
    page->emptyNotice = EmptyNotice(canvas);

    // Presets a control of the page may switch to; nothing switches by itself.
    auto* presets = pageObject->AddComponent<BackgroundSettings>();
    presets->cloudImage = firstCloud;
    presets->_camera = camera->GetComponent<Camera>();
    presets->settings = {{Color::white(), kit::palette::sky}, {Color(1, 1, 1, 0.4f), kit::palette::night}};

    kit::SceneTransitions();
}

}  // namespace app
