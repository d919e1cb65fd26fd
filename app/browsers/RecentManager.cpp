#include "app/browsers/RecentManager.h"

#include <algorithm>

#include "app/browsers/RecentIcon.h"
#include "app/catalog/AWSItem.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/PreferenceKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"

using namespace engine;

namespace app {
namespace {

Ref<RecentManager>& Current() {
    static Ref<RecentManager> current;
    return current;
}

std::string Join(const std::vector<std::string>& paths) {
    std::string out;
    for (const std::string& path : paths) out += path + ";";
    return out;
}

}  // namespace

RecentManager* RecentManager::instance() { return Current().get(); }

std::vector<std::string> RecentManager::Paths(std::string_view stored) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= stored.size()) {
        const size_t end = std::min(stored.find(';', start), stored.size());
        const std::string_view piece = CatalogText::Trim(stored.substr(start, end - start));
        if (!piece.empty()) out.emplace_back(piece);
        start = end + 1;
    }
    return out;
}

std::string RecentManager::WithRecent(std::string_view stored, std::string_view path) {
    std::vector<std::string> paths = Paths(stored);
    const std::string wanted(CatalogText::Trim(path));
    if (wanted.empty()) return Join(paths);
    if (auto it = std::find(paths.begin(), paths.end(), wanted); it != paths.end()) {
        paths.erase(it);
        paths.insert(paths.begin(), wanted);
    } else if (static_cast<int>(paths.size()) >= kCapacity) {
        paths.resize(kCapacity);
        paths.front() = wanted;
    } else {
        paths.push_back(wanted);
    }
    return Join(paths);
}

void RecentManager::AddRecentItem(const AWSItem* item, std::string_view typeOfRecent) {
    if (item) AddRecentItem(item->path, typeOfRecent);
}

void RecentManager::AddRecentItem(std::string_view path, std::string_view typeOfRecent) {
    Debug::Log("AddRecentObject: " + std::string(path));
    const std::string key = PreferenceKeys::RecentKey(typeOfRecent);
    const std::string text = WithRecent(PlayerPrefs::GetString(key, ""), path);
    PlayerPrefs::SetString(key, text);
    PlayerPrefs::Save();
    if (RecentManager* manager = instance(); manager && manager->typeOfRecent == typeOfRecent)
        manager->fullDataString = text;
}

void RecentManager::Awake() { Current() = this; }

void RecentManager::OnDestroy() {
    if (Current().get() == this) Current() = nullptr;
}

void RecentManager::Start() { LoadAllRecentItems(); }

void RecentManager::LoadAllRecentItems() {
    fullDataString = PlayerPrefs::GetString(PreferenceKeys::RecentKey(typeOfRecent), "");
    for (const std::string& path : Paths(fullDataString)) SpawnObject(path);
}

bool RecentManager::DoesItemExist(std::string_view path) const {
    const auto paths = Paths(fullDataString);
    return std::find(paths.begin(), paths.end(), std::string(CatalogText::Trim(path))) != paths.end();
}

void RecentManager::SpawnObject(const std::string& path) {
    if (!iconTemplate) return;
    GameObject* go = iconTemplate(recentParent.get());
    if (!go) return;
    go->transform()->SetLocalScale({1, 1, 1});
    if (auto* icon = go->GetComponent<RecentIcon>()) {
        icon->filePath = path;
        icon->imagePath = CatalogText::ReplaceAll(path, ".mp4", "_thumb.jpg");
        icon->descPath = CatalogText::ReplaceAll(path, ".mp4", "_desc.txt");
    }
}

void RecentManager::Update() {
    if (!Input::GetKeyDown(KeyCode::K)) return;
    PlayerPrefs::DeleteKey(PreferenceKeys::RecentKey(typeOfRecent));
    PlayerPrefs::Save();
    fullDataString.clear();
    Debug::Log("Recents emptied");
}

}  // namespace app
