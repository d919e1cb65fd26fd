#include "app/shell/SceneHistory.h"

#include <algorithm>
#include <vector>

#include "app/catalog/DataManager.h"
#include "engine/core/Log.h"

namespace app {
namespace {

using History = std::vector<std::string>;

History::iterator LockStart(History& history) {
    return std::find(history.begin(), history.end(), SceneHistory::kLockedScene);
}

}  // namespace

void SceneHistory::Visit(const std::string& scene) {
    if (!DataManager::lastlevelList) return;
    History& history = *DataManager::lastlevelList;
    auto it = std::find(history.begin(), history.end(), scene);
    if (it == history.end()) {
        history.push_back(scene);
        return;
    }
    history.erase(it + 1, history.end());
}

bool SceneHistory::IsBehindLock(std::string_view scene) {
    if (!DataManager::lastlevelList) return scene == kLockedScene;
    History& history = *DataManager::lastlevelList;
    auto lock = LockStart(history);
    return scene == kLockedScene || std::find(lock, history.end(), scene) != history.end();
}

std::optional<std::string> SceneHistory::StepBack(const std::string& current) {
    if (!DataManager::lastlevelList) return std::nullopt;
    History& history = *DataManager::lastlevelList;
    if (history.size() < 2) return std::nullopt;
    std::string target = history[history.size() - 2];
    if (IsBehindLock(target) && !IsBehindLock(current)) {
        // The history is out of step with the scenes (the current one never entered it): the
        // settings' pages are not a way back for a scene outside them.
        engine::Debug::LogWarning("Back from " + current + " skips the pages behind the child lock");
        history.erase(LockStart(history), history.end());
        if (history.empty()) return std::nullopt;
        return history.back();
    }
    history.pop_back();
    return target;
}

}  // namespace app
