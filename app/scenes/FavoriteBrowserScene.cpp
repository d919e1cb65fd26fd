// "FavoriteBrowser": the child's favourites as a scrolling band of tiles (videos, books and
// songs, in the order they were hearted; the empty-heart picture while there are none) and,
// along the bottom, the videos watched last from the video browsers.
#include "app/browsers/BookItem.h"
#include "app/browsers/FavoriteBrowser.h"
#include "app/browsers/MusicItem.h"
#include "app/browsers/RecentIcon.h"
#include "app/browsers/RecentManager.h"
#include "app/browsers/VideoItem.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/VideoBrowserKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

constexpr float kBandHeight = 330;
constexpr float kBandY = 60;
constexpr float kRecentHeight = 200;
constexpr float kRecentY = 140;  // from the bottom edge

// A horizontally scrolling band across the screen; returns its content.
RectTransform* Band(Transform* canvas, const std::string& name, Vector2 anchor, float y, float height) {
    GameObject* scroll = ui::CreateScrollView(name, canvas, true, false);
    auto* rt = static_cast<RectTransform*>(scroll->transform());
    rt->SetAnchors({0, anchor.y}, {1, anchor.y});
    rt->SetSizeDelta({0, height});
    rt->SetAnchoredPosition({0, y});
    return scroll->GetComponent<ui::ScrollRect>()->content.get();
}

}  // namespace

void BuildFavoriteBrowser(Scene&) {
    itembrowser::EnsureRunManagers();
    Transform* canvas = itembrowser::Page("home/Favourites", "HOME_FAVOURITES");

    RectTransform* tiles = Band(canvas, "Favorites", {0, 0.5f}, kBandY, kBandHeight);
    auto* grid = tiles->gameObject()->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {350, 300};
    grid->spacing = {30, 0};
    grid->padding.left = 80;
    grid->padding.right = 80;
    grid->startAxis = ui::GridLayoutGroup::Axis::Vertical;
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->childAlignment = TextAnchor::MiddleLeft;
    tiles->gameObject()->AddComponent<ui::ContentSizeFitter>()->horizontalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;

    auto* browser = GameObject::Create("FavoriteBrowser")->AddComponent<FavoriteBrowser>();
    browser->videoTemplate = VideoItem::Template;
    browser->bookTemplate = BookItem::Template;
    browser->songTemplate = MusicItem::Template;
    browser->uiParent = tiles;
    ui::Image* empty = kit::Picture(canvas, "EmptyPage", "downloads/EmptyFavourites", {0, kBandY}, {520, 400});
    empty->raycastTarget = false;
    browser->backgroundObject = empty->gameObject();

    RectTransform* recent = Band(canvas, "Recents", {0, 0}, kRecentY, kRecentHeight);
    auto* row = recent->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 30;
    row->padding.left = 80;
    row->padding.right = 80;
    row->childAlignment = TextAnchor::MiddleLeft;
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    recent->gameObject()->AddComponent<ui::ContentSizeFitter>()->horizontalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    auto* recents = GameObject::Create("RecentManager")->AddComponent<RecentManager>();
    recents->iconTemplate = RecentIcon::Template;
    recents->recentParent = recent;

    itembrowser::Finish(canvas);
}

}  // namespace app
