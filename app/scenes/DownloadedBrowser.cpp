// "DownloadedBrowser": the downloads page — one row of everything downloaded, played without a
// network; the empty-page picture while there is nothing; the grown-ups' lock (top right,
// behind the child lock) that shows the delete buttons; the back button only while connected.
#include "app/browsers/DownloadedBrowserController.h"
#include "app/browsers/DownloadedItemCellView.h"
#include "app/browsers/LockButton.h"
#include "app/parental/ChildLock.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/VideoBrowserKit.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {

void BuildDownloadedBrowser(Scene&) {
    itembrowser::EnsureRunManagers();
    Transform* canvas = itembrowser::Page("home/Downloads", "HOME_MY_DOWNLOADS");
    auto* controller = GameObject::Create("DownloadedBrowserController")->AddComponent<DownloadedBrowserController>();
    controller->scroller = itembrowser::SingleRow(canvas, true);
    controller->cellTemplate = DownloadedItemCellView::Template();

    ui::Image* empty = kit::Picture(canvas, "EmptyPage", "downloads/EmptyDownloads", {0, -70}, {520, 400});
    empty->raycastTarget = false;
    controller->UIbackground = empty->gameObject();

    controller->lockedIcon = Resources::LoadSprite("downloads/LockClosed", 96);
    controller->unlockedIcon = Resources::LoadSprite("downloads/LockOpen", 96);
    Ref<DownloadedBrowserController> self(controller);
    ui::Button* lock = kit::PictureButton(canvas, "LockButton", "downloads/LockClosed", {0, 0}, 96, [self] {
        if (self) self->StartUnlocking();
    });
    kit::Pin(static_cast<RectTransform*>(lock->transform()), {1, 1}, {-90, -90});
    auto* lockButton = lock->gameObject()->AddComponent<LockButton>();
    lockButton->button = lock;
    controller->lockButton = lockButton;

    itembrowser::Finish(canvas);
    // This page's own (the scene being left still has one of its own while this one is built).
    if (Transform* back = canvas->Find("BackButton")) controller->backButton = back->gameObject();
    controller->childLock = BuildChildLock(nullptr);
}

}  // namespace app
