#include "app/scenes/VideoBrowserKit.h"

#include "app/browsers/BookBrowserController.h"
#include "app/browsers/BookItemCellView.h"
#include "app/browsers/VideoBrowserController.h"
#include "app/browsers/VideoItemCellView.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/BrowserManager.h"
#include "app/catalog/DownloadManager.h"
#include "app/catalog/NetworkChecker.h"
#include "app/catalog/VideoCacheHandler.h"
#include "app/localization/LocalizedText.h"
#include "app/localization/Localizer.h"
#include "app/parental/MessageHandler.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/BackButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app::itembrowser {

void EnsureRunManagers() {
    if (!BrowserManager::instance()) GameObject::Create("BrowserManager")->AddComponent<BrowserManager>();
    if (!Localizer::instance()) GameObject::Create("Localizer")->AddComponent<Localizer>();
    if (!AWSHandler::instance())
        GameObject::Create("AWSHandler")->AddComponent<AWSHandler>()->preloadObjectVideo = kit::LoadingIndicator;
    if (!DownloadManager::instance()) GameObject::Create("DownloadManager")->AddComponent<DownloadManager>();
    if (!VideoCacheHandler::instance()) GameObject::Create("VideoCacheHandler")->AddComponent<VideoCacheHandler>();
    if (!NetworkChecker::instance()) NetworkChecker::Template();
    if (!MessageHandler::instance()) MessageHandler::Template();
}

Transform* Page(const std::string& picture, const std::string& textId) {
    kit::MainCamera();
    Transform* canvas = kit::ScreenCanvas()->transform();
    kit::OutdoorBackdrop(canvas);
    // The kind's picture with its name beside it, the pair centred at the top (the back button
    // keeps its corner).
    RectTransform* header = kit::Group(canvas, "Header", {0, 0}, {0, 150});
    kit::Pin(header, {0.5f, 1.0f}, {0, -100});
    // The header starts with no width: the fitter sets it to what the pair prefers. A name 300
    // wide gives 140 + 28 + 300 = 468, so the pair stays centred whatever the language.
    auto* pair = header->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    pair->spacing = 28;
    pair->childAlignment = TextAnchor::MiddleCenter;
    pair->childControlWidth = true;
    pair->childControlHeight = true;
    // With expansion on, spare room would be shared out and the picture stretched beyond its 140.
    pair->childForceExpandWidth = false;
    pair->childForceExpandHeight = false;
    header->gameObject()->AddComponent<ui::ContentSizeFitter>()->horizontalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    ui::Image* kind = kit::Picture(header, "KindPicture", picture, {0, 0}, {140, 140});
    // The group sizes its children by their preferred sizes, so the picture's size has to be
    // stated here as well.
    auto* kindSize = kind->gameObject()->AddComponent<ui::LayoutElement>();
    kindSize->preferredWidth = 140;
    kindSize->preferredHeight = 140;
    ui::Text* name = kit::Label(header, "KindName", "", 48, {0, 0}, {0, 80});
    name->fontStyle = FontStyle::Bold;
    // Only the height is fixed; the width is left to the text, so that the header follows the
    // length of the localized name.
    name->gameObject()->AddComponent<ui::LayoutElement>()->preferredHeight = 80;
    name->gameObject()->AddComponent<LocalizedText>()->textID = textId;
    return canvas;
}

// Leaves the height to the callers, which set it in different ways. With 330 cells and 50 spacing,
// video cells start 380 apart: at 60, 440, 820.
ui::RecyclingList* RowList(Transform* parent, const std::string& name, bool video) {
    GameObject* go = ui::CreateRecyclingList(name, parent);
    auto* list = go->GetComponent<ui::RecyclingList>();
    list->spacing = video ? kVideoSpacing : kSquareSpacing;
    list->padding.left = kRowPadding;
    list->padding.right = kRowPadding;
    return list;
}

Prefab LayeredRowListTemplate() {
    return [](Transform* parent) {
        ui::RecyclingList* list = RowList(parent, "Row", true);
        // The layered page's vertical layout controls its children's heights, so the row states
        // its height through a layout element and not through its rect.
        auto* layout = list->gameObject()->AddComponent<ui::LayoutElement>();
        layout->minHeight = kRowHeight;
        layout->preferredHeight = kRowHeight;
        return list->gameObject();
    };
}

Prefab LayeredRowControllerTemplate() {
    return [](Transform* parent) {
        GameObject* go = GameObject::Create("RowController", parent);
        // No scroller is set here, because the list comes from the other template; whoever creates
        // the two has to join them.
        auto* controller = go->AddComponent<VideoBrowserController>();
        controller->customDataLoading = true;
        controller->cellTemplate = VideoItemCellView::Template();
        controller->cellViewSize = kVideoCellSize;
        return go;
    };
}

ui::RecyclingList* SingleRow(Transform* canvas, bool video) {
    ui::RecyclingList* list = RowList(canvas, "Row", video);
    auto* rt = static_cast<RectTransform*>(list->transform());
    // Anchored to both sides, so a width delta of 0 means the full canvas width. The centre lies
    // 70 below the middle: on a 1080-high screen the row runs from 380 to 840 below the top.
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, kRowHeight});
    rt->SetAnchoredPosition({0, -70});
    return list;
}

void BookPage(const std::string& picture, const std::string& textId) {
    EnsureRunManagers();
    Transform* canvas = Page(picture, textId);
    auto* controller = GameObject::Create("BookBrowserController")->AddComponent<BookBrowserController>();
    // The false picks the square spacing, which must go with the kSquareCellSize set below.
    controller->scroller = SingleRow(canvas, false);
    controller->cellTemplate = BookItemCellView::Template();
    controller->cellViewSize = kSquareCellSize;
    Finish(canvas);
}

void Finish(Transform* canvas) {
    BackButton* back = kit::BackButton(canvas);
    back->sceneToLoad = "Home";  // where there is no history to go back to
    kit::BackKeyPresses(back);
    kit::SceneTransitions();
}

}  // namespace app::itembrowser
