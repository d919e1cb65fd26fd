// "Navigation": the beta navigation, reached from the settings. A promotion tile with one item
// picked at random from the brand rows of the scene, one row of every video underneath, and
// small controls in the corners: back, reload, the download browser and the developer's switch
// to the test videos.
#include <functional>
#include <string>

#include "app/browsers/BrandBrowserController.h"
#include "app/catalog/AWSItem.h"
#include "app/core/EventHandler.h"
#include "app/localization/LocalizedText.h"
#include "app/scenes/NavigationVideoCell.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/BackButton.h"
#include "app/shell/NavigationManager.h"
#include "app/shell/NavigationPromoLoader.h"
#include "app/shell/NavigationScroller.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

// The label is created blank because its words come from the LocalizedText beside it, which looks
// them up by textID. The label is returned so that callers can still style it, as both callers do
// to make it bold.
ui::Text* Caption(Transform* parent, const std::string& name, const std::string& textId, int size, Vector2 at,
                  Vector2 box) {
    auto* text = kit::Label(parent, name, "", size, at, box);
    text->gameObject()->AddComponent<LocalizedText>()->textID = textId;
    return text;
}

// The row the promotion tile picks from: every video the catalog loader lists for the row
// below, as brand entries. It is not shown; its entries arrive with the listing.
BrandBrowserController* PromoCandidates(NavigationScroller* videos) {
    auto* row = GameObject::Create("PromoCandidates")->AddComponent<BrandBrowserController>();
    row->browserID = "navigation_promo";
    Ref<BrandBrowserController> rowRef(row);
    Ref<NavigationScroller> videosRef(videos);
    static constexpr const char* kKey = "navigation promo candidates";
    EventHandler::onReloadScroller.Subscribe(row, kKey, [rowRef, videosRef] {
        if (!rowRef || !videosRef || !videosRef->records || videosRef->records->empty()) return;
        if (!rowRef->_data.empty()) return;
        for (const VideoItemData& video : *videosRef->records)
            rowRef->_data.push_back({video.title, video.filePath, video.thumbPath, video.descPath});
        EventHandler::onReloadScroller.Unsubscribe(rowRef.get(), kKey);
    });
    return row;
}

NavigationPromoLoader* PromoTile(Transform* canvas) {
    GameObject* tile = ui::CreateUIObject("PromoTile", canvas);
    kit::Pin(static_cast<RectTransform*>(tile->transform()), {0.5f, 0.5f}, {0, 170});
    static_cast<RectTransform*>(tile->transform())->SetSizeDelta({640, 440});
    auto* area = tile->AddComponent<ui::Image>();
    area->color = Color::clear();
    auto* thumbObject = ui::CreateUIObject("Thumbnail", tile->transform());
    kit::Pin(static_cast<RectTransform*>(thumbObject->transform()), {0.5f, 0.5f}, {0, 0});
    static_cast<RectTransform*>(thumbObject->transform())->SetSizeDelta({590, 390});
    auto* thumb = thumbObject->AddComponent<ui::RawImage>();
    thumb->color = Color::white().WithAlpha(0.0f);  // untinted once it has faded in
    thumb->raycastTarget = false;
    // Until an item is picked the frame holds the family, so the tile never looks empty.
    RectTransform* waiting = kit::Group(tile->transform(), "Waiting", {0, -20}, {560, 300});
    const char* cast[] = {"Tullo", "Pimmi", "Vivvi", "Gukko"};
    for (int i = 0; i < 4; ++i)
        kit::Picture(waiting, cast[i], std::string("Logo/Cast/") + cast[i],
                     {static_cast<float>(i) * 130.0f - 195.0f, 0}, {120, 140});
    waiting->SetAsFirstSibling();  // behind the picture that fades in over it
    kit::Picture(tile->transform(), "Frame", "home/PromoFrame", {0, 0}, {640, 440});
    Caption(tile->transform(), "PromoTitle", "NAVIGATION_PROMO", 36, {0, 250}, {600, 56})->fontStyle = FontStyle::Bold;
    tile->AddComponent<ui::Button>();
    tile->AddComponent<AWSItem>();
    auto* promo = tile->AddComponent<NavigationPromoLoader>();
    promo->thumbDisplay = thumb;
    return promo;
}

NavigationScroller* VideoRow(Transform* canvas) {
    Caption(canvas, "RowTitle", "NAVIGATION_TITLE", 36, {0, -128}, {900, 56})->fontStyle = FontStyle::Bold;
    GameObject* list = ui::CreateRecyclingList("AllVideos", canvas);
    auto* rt = static_cast<RectTransform*>(list->transform());
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({0, 330});
    rt->SetAnchoredPosition({0, 40});
    auto* recycling = list->GetComponent<ui::RecyclingList>();
    recycling->spacing = 0;
    recycling->padding.left = 40;
    recycling->padding.right = 40;
    auto* scroller = GameObject::Create("NavigationScroller")->AddComponent<NavigationScroller>();
    scroller->scroller = recycling;
    scroller->cellViewPrefab = NavigationVideoCell::Template();
    return scroller;
}

}  // namespace

void BuildNavigation(Scene&) {
    kit::MainCamera();
    Transform* canvas = kit::ScreenCanvas()->transform();
    kit::OutdoorBackdrop(canvas);
    NavigationScroller* videos = VideoRow(canvas);
    BrandBrowserController* candidates = PromoCandidates(videos);
    PromoTile(canvas)->allBrowsers = {candidates};

    BackButton* back = kit::BackButton(canvas);
    // Without a history to walk, home: the settings are reached only through the child lock.
    back->sceneToLoad = kHomeScene;
    kit::BackKeyPresses(back);

    auto* manager = GameObject::Create("NavigationManager")->AddComponent<NavigationManager>();
    Ref<NavigationManager> managerRef(manager);
    auto corner = [&](const std::string& name, const std::string& picture, Vector2 offset, std::function<void()> fn) {
        ui::Button* b = kit::PictureButton(canvas, name, picture, {0, 0}, 96, std::move(fn));
        kit::Pin(static_cast<RectTransform*>(b->transform()), {1, 1}, offset);
    };
    corner("ReloadButton", "home/Reload", {-84, -84}, [managerRef] {
        if (managerRef) managerRef->ReloadScene();
    });
    corner("DownloadBrowser", "home/Downloads", {-204, -84}, [managerRef] {
        if (managerRef) managerRef->GoToDownloads();
    });
    corner("DebugButton", "home/TestVideos", {-324, -84}, [] {
        if (auto* s = FindObjectOfType<NavigationScroller>()) s->ToggleDebugMode();
    });
    kit::SceneTransitions();
}

}  // namespace app
