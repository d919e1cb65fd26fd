#pragma once
// DownloadBrowserController: a row of the downloaded items placed on another page
// (DownloadedItemsRow). Its title object and its list are shown exactly while the last scan
// found an item, so the page has no empty row; ToggleDeletion (bound to a control of the page)
// flips the deletion lock without asking the child lock — the page that holds the row is itself
// behind it.
// Thread: main thread only.
#include "app/browsers/DownloadedItemsRow.h"

namespace engine {
class GameObject;
}

namespace app {

class NetworkChecker;

class DownloadBrowserController : public DownloadedItemsRow {
public:
    engine::Ref<engine::GameObject> favoriteTitleDisplay;
    engine::Ref<NetworkChecker> networkChecker;

    void Start() override;

protected:
    void ShowFound(bool any) override;
};

}  // namespace app
