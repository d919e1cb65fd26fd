// "DownloadBrowser": the grown-ups' download page, reached from the settings (behind the child
// lock): along the top what is on the device already (a downloads row that hides itself, title
// and all, while there is nothing; the lock beside it shows or hides the delete buttons), below
// it the store's videos, songs or books (three tabs, top right) with their download buttons.
#include "app/browsers/DownloadBrowserController.h"
#include "app/browsers/BookBrowserController.h"
#include "app/browsers/BookItemCellView.h"
#include "app/browsers/DownloadedItemCellView.h"
#include "app/browsers/FavoriteLister.h"
#include "app/browsers/LockButton.h"
#include "app/browsers/MusicBrowserController.h"
#include "app/browsers/MusicItemCellView.h"
#include "app/browsers/VideoBrowserController.h"
#include "app/browsers/VideoItemCellView.h"
#include "app/catalog/DataManager.h"
#include "app/localization/LocalizedText.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/VideoBrowserKit.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

ui::RecyclingList* Row(Transform* parent, const std::string& name, float y, bool video = true) {
    ui::RecyclingList* list = itembrowser::RowList(parent, name, video);
    auto* rt = static_cast<RectTransform*>(list->transform());
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, itembrowser::kRowHeight});
    rt->SetAnchoredPosition({0, y});
    return list;
}

// A tab's panel across the screen where the store's row lies.
Transform* Panel(Transform* canvas, const std::string& name, Ref<ui::CanvasGroup>* group) {
    GameObject* panel = ui::CreateUIObject(name, canvas);
    auto* rt = static_cast<RectTransform*>(panel->transform());
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    rt->SetSizeDelta({0, itembrowser::kRowHeight});
    rt->SetAnchoredPosition({0, -335});
    *group = panel->AddComponent<ui::CanvasGroup>();
    return panel->transform();
}

}  // namespace

void BuildDownloadBrowser(Scene&) {
    itembrowser::EnsureRunManagers();
    Transform* canvas = itembrowser::Page("home/Downloads", "SETTINGS_EXPLORE");

    auto* downloaded = GameObject::Create("DownloadBrowserController")->AddComponent<DownloadBrowserController>();
    downloaded->scroller = Row(canvas, "DownloadedRow", 100);
    downloaded->cellTemplate = DownloadedItemCellView::Template();
    ui::Text* title = kit::Label(canvas, "DownloadedTitle", "", 36, {-660, 330}, {420, 60});
    title->alignment = TextAnchor::MiddleLeft;
    title->gameObject()->AddComponent<LocalizedText>()->textID = "HOME_MY_DOWNLOADS";
    downloaded->favoriteTitleDisplay = title->gameObject();

    // Deleting shows and hides with the lock beside the title (this page is itself behind the
    // child lock).
    Ref<DownloadBrowserController> self(downloaded);
    ui::Button* lock = kit::PictureButton(title->transform(), "LockButton", "downloads/LockClosed", {280, 0}, 96, nullptr);
    auto* lockButton = lock->gameObject()->AddComponent<LockButton>();
    lockButton->lockSprites = {Resources::LoadSprite("downloads/LockClosed", 96), Resources::LoadSprite("downloads/LockOpen", 96)};
    lockButton->button = lock;
    Ref<LockButton> lockRef(lockButton);
    lock->onClick.Add(lockButton, [self, lockRef] {
        if (lockRef) lockRef->Toggle();
        if (self) self->ToggleDeletion();
    });
    lockButton->Show(DataManager::downloadBrowserLocked ? 0 : 1);

    // The store's videos, songs and books, one kind at a time behind three tabs.
    const std::string id = "_DownloadBrowser_videos";
    GameObject* browsers = GameObject::Create(id);
    auto* videos = browsers->AddComponent<VideoBrowserController>();
    videos->browserId = id;
    videos->cellTemplate = VideoItemCellView::Template("video");
    videos->cellViewSize = itembrowser::kVideoCellSize;
    auto* songs = browsers->AddComponent<MusicBrowserController>();
    songs->cellTemplate = MusicItemCellView::Template("music");
    songs->cellViewSize = itembrowser::kSquareCellSize;
    songs->SetEnabled(false);
    auto* books = browsers->AddComponent<BookBrowserController>();
    books->cellTemplate = BookItemCellView::Template("book");
    books->cellViewSize = itembrowser::kSquareCellSize;
    books->SetEnabled(false);
    auto* tabs = browsers->AddComponent<FavoriteLister>();
    videos->scroller = Row(Panel(canvas, "VideoPanel", &tabs->videoBrowserController), "StoreRow", 0, true);
    songs->scroller = Row(Panel(canvas, "MusicPanel", &tabs->musicBrowserController), "SongRow", 0, false);
    books->scroller = Row(Panel(canvas, "BookPanel", &tabs->bookBrowserController), "BookRow", 0, false);

    Ref<FavoriteLister> lister(tabs);
    tabs->videoButton = kit::PictureButton(canvas, "VideoTab", "home/Videos", {0, 0}, 110, [lister] {
        if (lister) lister->ShowVideos();
    });
    tabs->musicButton = kit::PictureButton(canvas, "MusicTab", "home/Songs", {0, 0}, 110, [lister] {
        if (lister) lister->ShowMusic();
    });
    tabs->bookButton = kit::PictureButton(canvas, "BookTab", "home/Books", {0, 0}, 110, [lister] {
        if (lister) lister->ShowBooks();
    });
    float x = -380;
    for (ui::Button* tab : {tabs->videoButton.get(), tabs->musicButton.get(), tabs->bookButton.get()}) {
        kit::Pin(static_cast<RectTransform*>(tab->transform()), {1, 1}, {x, -100});
        x += 140;
    }

    itembrowser::Finish(canvas);
}

}  // namespace app
