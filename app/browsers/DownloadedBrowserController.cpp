#include "app/browsers/DownloadedBrowserController.h"

#include "app/browsers/LockButton.h"
#include "app/catalog/NetworkChecker.h"
#include "app/shell/AndroidBackButton.h"
#include "app/core/EventHandler.h"
#include "app/parental/ChildLock.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace app {

void DownloadedBrowserController::Start() {
    if (!childLock) childLock = FindObjectOfType<ChildLock>(true);
    if (!backKey) backKey = FindObjectOfType<AndroidBackButton>();
    DownloadedItemsRow::Start();
    EventHandler::onChildLockUnlocked.Subscribe(this, &DownloadedBrowserController::OnChildLockUnlocked);
    listening_ = true;
}

void DownloadedBrowserController::OnDestroy() {
    DownloadedItemsRow::OnDestroy();
    if (listening_) EventHandler::onChildLockUnlocked.Unsubscribe(this, &DownloadedBrowserController::OnChildLockUnlocked);
}

void DownloadedBrowserController::Update() {
    NetworkChecker* checker = NetworkChecker::instance();
    const bool connected = !checker || checker->connectionAvaible;
    if (backButton && backButton->activeSelf() != connected) backButton->SetActive(connected);
    if (backKey && backKey->enabled() != connected) backKey->SetEnabled(connected);
}

void DownloadedBrowserController::ShowFound(bool any) {
    if (UIbackground) UIbackground->SetActive(!any);
}

void DownloadedBrowserController::ShowLock(bool locked) {
    if (!lockButton) return;
    lockButton->lockSprites = {lockedIcon, unlockedIcon};
    lockButton->Show(locked ? 0 : 1);
}

void DownloadedBrowserController::StartUnlocking() {
    if (childLock) childLock->GenerateQuestion();
}

void DownloadedBrowserController::OnChildLockUnlocked() {
    if (childLock) childLock->Hide();
    ToggleDeletion();
}

}  // namespace app
