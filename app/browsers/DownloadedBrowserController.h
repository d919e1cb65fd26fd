#pragma once
// DownloadedBrowserController: the downloads page ("DownloadedBrowser") — the row of every
// downloaded item (DownloadedItemsRow), the empty-page picture while there is none, the
// grown-ups' lock for deleting and a back button that is there only while connected.
//
// - `UIbackground` shows exactly while the last scan found nothing (also after a download
//   finishes on the page, or the last item is deleted).
// - The lock button asks the child lock (StartUnlocking); only its right answer
//   (OnChildLockUnlocked) hides the lock and flips deleting: locked -> unlocked shows
//   `unlockedIcon` and every cell's delete button, unlocked -> locked `lockedIcon`. The state
//   lasts for the run (DataManager::downloadBrowserLocked); the connectivity checker sets it
//   to locked before it opens this page.
// - Every frame the back button is active, and the back key works, exactly while the
//   connectivity checker says the network is there, so a child without a network stays with
//   what works offline.
// Thread: main thread only. Unsubscribes when destroyed.
#include <memory>

#include "app/browsers/DownloadedItemsRow.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace app {

class AndroidBackButton;
class ChildLock;
class LockButton;

class DownloadedBrowserController : public DownloadedItemsRow {
public:
    engine::Ref<engine::GameObject> UIbackground;
    engine::Ref<LockButton> lockButton;
    std::shared_ptr<engine::Sprite> lockedIcon;
    std::shared_ptr<engine::Sprite> unlockedIcon;
    engine::Ref<ChildLock> childLock;
    engine::Ref<engine::GameObject> backButton;
    engine::Ref<AndroidBackButton> backKey;  // the scene's back key; found when the page starts

    void StartUnlocking();
    void OnChildLockUnlocked();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void ShowFound(bool any) override;
    void ShowLock(bool locked) override;

private:
    bool listening_ = false;
};

}  // namespace app
