// "DownloadBrowser": the grown-ups' download page, reached from the settings (behind the child
// lock): along the top what is on the device already (a downloads row that hides itself, title
// and all, while there is nothing; the lock beside it shows or hides the delete buttons), below
// it every video of the store with its download button.
#include "app/browsers/DownloadBrowserController.h"
#include "app/browsers/DownloadedItemCellView.h"
#include "app/browsers/LockButton.h"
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
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

ui::RecyclingList* Row(Transform* canvas, const std::string& name, float y) {
    ui::RecyclingList* list = itembrowser::RowList(canvas, name, true);
    auto* rt = static_cast<RectTransform*>(list->transform());
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, itembrowser::kRowHeight});
    rt->SetAnchoredPosition({0, y});
    return list;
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

    const std::string id = "_DownloadBrowser_videos";
    auto* store = GameObject::Create(id)->AddComponent<VideoBrowserController>();
    store->browserId = id;
    store->scroller = Row(canvas, "StoreRow", -335);
    store->cellTemplate = VideoItemCellView::Template("video");
    store->cellViewSize = itembrowser::kVideoCellSize;

    itembrowser::Finish(canvas);
}

}  // namespace app
