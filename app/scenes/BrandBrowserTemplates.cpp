#include "app/scenes/BrandBrowserTemplates.h"

#include <string>

#include "app/browsers/BrandBrowserController.h"
#include "app/browsers/BrandBrowserUILink.h"
#include "app/browsers/BrandItemCellView.h"
#include "app/scenes/SceneKit.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app::brandpage {
namespace {

constexpr float kCardHeight = 300;
constexpr float kCardTop = 40;        // room above the card for the new mark, inside the row
constexpr float kWindowTop = 16;      // the picture window's top inside the card
constexpr float kTitleHeight = 66;
constexpr float kBadge = 72;
constexpr float kStar = 104;
constexpr Color kWindowColour{0xBD / 255.0f, 0xE6 / 255.0f, 0xFA / 255.0f};

RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A child placed from its parent's top centre (position of its own top centre).
RectTransform* FromTop(GameObject* go, Vector2 topCentre, Vector2 size) {
    RectTransform* rt = Rect(go);
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(topCentre);
    return rt;
}

ui::Image* Picture(Transform* parent, const char* name, const char* asset, Vector2 topCentre, Vector2 size) {
    GameObject* go = ui::CreateUIObject(name, parent);
    FromTop(go, topCentre, size);
    auto* image = go->AddComponent<ui::Image>();
    image->sprite = Resources::LoadSprite(asset, static_cast<int>(size.y));
    image->raycastTarget = false;
    return image;
}

struct Look {
    float faceShift;   // the card's centre from the cell's centre
    bool videoFrame;   // the wide card (videos) or the square one
};

GameObject* BuildCell(Transform* parent, const Look& look) {
    GameObject* cell = ui::CreateUIObject("Cell", parent);
    auto* view = cell->AddComponent<BrandItemCellView>();
    view->contentSizeAware = true;
    cell->AddComponent<ui::LayoutElement>();
    view->layoutElement = cell->GetComponent<ui::LayoutElement>();

    const float cardWidth = look.videoFrame ? 350.0f : 236.0f;
    const Vector2 thumb = look.videoFrame ? BrandItemCellView::kVideoThumbSize : BrandItemCellView::kItemThumbSize;

    // Everything a child sees and taps, on one face the size of the card.
    GameObject* face = ui::CreateUIObject("Face", cell->transform());
    FromTop(face, {look.faceShift, -kCardTop}, {cardWidth, kCardHeight});
    auto* tapArea = face->AddComponent<ui::Image>();
    tapArea->color = Color::clear();
    view->button = face->AddComponent<ui::Button>();
    Transform* f = face->transform();

    // Until its picture arrives the window shows a calm light sky (a plain fill costs next to
    // nothing to draw).
    GameObject* window = ui::CreateUIObject("Window", f);
    FromTop(window, {0, -kWindowTop}, thumb);
    auto* placeholder = window->AddComponent<ui::Image>();
    placeholder->color = kWindowColour;
    placeholder->raycastTarget = false;

    GameObject* picture = ui::CreateUIObject("Thumbnail", f);
    FromTop(picture, {0, -kWindowTop}, thumb);
    view->thumbDisplay = picture->AddComponent<ui::RawImage>();
    view->thumbDisplay->raycastTarget = false;
    view->thumbDisplay->SetEnabled(false);

    // The frames lie over the picture: their rounded windows round its corners off.
    if (look.videoFrame)
        view->bigFrame = Picture(f, "BigFrame", "browsers/VideoFrame", {0, 0}, {350, kCardHeight})->gameObject();
    ui::Image* small = Picture(f, "SmallFrame", "browsers/ItemFrame", {0, 0}, {236, kCardHeight});
    view->smallFrame = small->gameObject();
    if (look.videoFrame) small->gameObject()->SetActive(false);

    GameObject* title = ui::CreateUIObject("Title", f);
    FromTop(title, {0, -(kWindowTop + thumb.y + 6)}, {cardWidth - 36, kTitleHeight});
    auto* text = title->AddComponent<ui::Text>();
    text->fontSize = 30;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 20;
    text->resizeTextMaxSize = 30;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = kit::palette::ink;
    text->raycastTarget = false;
    view->titleDisplayText = text;

    // The kind badge in the card's upper left corner (thumbnails carry their own title below).
    view->iconDisplay = Picture(f, "KindIcon", "browsers/KindFilm", {-cardWidth / 2 + kBadge / 2 + 2, 6}, {kBadge, kBadge});
    view->iconDisplay->gameObject()->SetActive(false);
    for (const char* kind : {"browsers/KindFilm", "browsers/KindBook", "browsers/KindNote"})
        view->iconSprites.push_back(Resources::LoadSprite(kind, static_cast<int>(kBadge)));

    // The new mark on the card's upper right corner, for either card.
    view->largeFramePosition = {350.0f / 2 - 34, -16};
    view->smallFramePosition = {236.0f / 2 - 34, -16};
    if (!look.videoFrame) view->largeFramePosition = view->smallFramePosition;
    ui::Image* star = Picture(f, "NewContentIcon", "browsers/NewStar", {0, 0}, {kStar, kStar});
    RectTransform* starRt = star->rectTransform();
    starRt->SetPivot({0.5f, 0.5f});
    starRt->SetAnchoredPosition(look.videoFrame ? view->largeFramePosition : view->smallFramePosition);
    view->newContentIcon = starRt;
    star->gameObject()->SetActive(false);
    return cell;
}

}  // namespace

ui::CellViewPrefab VideoCellTemplate() {
    return {"video", [](Transform* parent) { return BuildCell(parent, {0, true}); }};
}

ui::CellViewPrefab BookCellTemplate() {
    return {"book", [](Transform* parent) { return BuildCell(parent, {kItemFaceShift, false}); }};
}

ui::CellViewPrefab MusicCellTemplate() {
    return {"music", [](Transform* parent) { return BuildCell(parent, {kItemFaceShift, false}); }};
}

Prefab RowControllerTemplate() {
    return [](Transform* parent) {
        GameObject* go = GameObject::Create("RowController", parent);
        auto* controller = go->AddComponent<BrandBrowserController>();
        controller->videoCellTemplate = VideoCellTemplate();
        controller->bookCellTemplate = BookCellTemplate();
        controller->musicCellTemplate = MusicCellTemplate();
        controller->cellViewSizes = {kVideoCellSize, kItemCellSize, kItemCellSize};
        return go;
    };
}

Prefab RowListTemplate() {
    return [](Transform* parent) {
        GameObject* go = ui::CreateRecyclingList("Row", parent);
        auto* layout = go->AddComponent<ui::LayoutElement>();
        layout->minHeight = kRowHeight;
        layout->preferredHeight = kRowHeight;
        auto* list = go->GetComponent<ui::RecyclingList>();
        list->spacing = kItemRowSpacing;
        list->padding.right = kRowRightPadding;
        // The shifted cards of book and song rows reach beyond their cells' leading edge.
        list->lookAheadBefore = 100 + kItemFaceShift;
        go->AddComponent<BrandBrowserUILink>();
        return go;
    };
}

Prefab SpacerTemplate() {
    return [](Transform* parent) {
        GameObject* go = ui::CreateUIObject("Spacer", parent);
        auto* layout = go->AddComponent<ui::LayoutElement>();
        layout->minHeight = 60;
        layout->preferredHeight = 60;
        return go;
    };
}

}  // namespace app::brandpage
