/*
 * Keeps browser indexes and scroll positions in one registry that outlives scene changes. A
 * browser has to be added before its index or position is saved, since the setters only alter
 * entries that exist. The getters and the duplicate check share FindLast.
 */
#include "app/catalog/BrowserManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace app {

void BrowserManager::Start() {
    if (instance_ && instance_.get() != this) {
        Object::Destroy(gameObject());
        // Leaves before the lines below, so a duplicate never takes over instance_ or becomes
        // persistent.
        return;
    }
    instance_ = this;
    browserInfos.clear();
    SceneManager::DontDestroyOnLoad(gameObject());
}

void BrowserManager::OnDestroy() {
    // A duplicate is destroyed too; without this test its end would clear the reference to the
    // manager in use.
    if (instance_.get() == this) instance_ = Ref<BrowserManager>();
}

const BrowserInfo* BrowserManager::FindLast(std::string_view id) const {
    // Searches from the back so that the newest entry wins. The result points into the vector, and
    // adding an entry may invalidate it, so callers use it at once and don't keep it.
    for (auto it = browserInfos.rbegin(); it != browserInfos.rend(); ++it)
        if (it->browserID == id) return &*it;
    return nullptr;
}

void BrowserManager::AddBrowserInfo(std::string_view browserID) {
    if (ContainsBrowser(browserID)) return;
    browserInfos.push_back(BrowserInfo{std::string(browserID)});
}

bool BrowserManager::ContainsBrowser(std::string_view id) const { return FindLast(id) != nullptr; }

void BrowserManager::SetBrowserIndex(std::string_view id, int index) {
    for (auto& info : browserInfos)
        if (info.browserID == id) info.currentDataIndex = index;
}

int BrowserManager::GetBrowserIndex(std::string_view id) const {
    const BrowserInfo* info = FindLast(id);
    return info ? info->currentDataIndex : 0;
}

void BrowserManager::SaveBrowserPosition(std::string_view id, float x, float y) {
    for (auto& info : browserInfos)
        if (info.browserID == id) info.browserPosition = Vector2{x, y};
}

Vector2 BrowserManager::GetBrowserPosition(std::string_view id) const {
    const BrowserInfo* info = FindLast(id);
    return info ? info->browserPosition : Vector2{};
}

}  // namespace app
