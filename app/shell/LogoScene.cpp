#include "app/shell/LogoScene.h"

#include "app/catalog/DataManager.h"
#include "app/catalog/PreferenceKeys.h"
#include "app/core/EventHandler.h"
#include "engine/storage/PlayerPrefs.h"

using namespace engine;

namespace app {

void LogoScene::Awake() {
    if (PlayerPrefs::HasKey(PreferenceKeys::kMakerInfoOpened)) PlayerPrefs::DeleteKey(PreferenceKeys::kMakerInfoOpened);
    DataManager::lastlevelList.emplace();
    DataManager::InitilizeAnalytics();
}

void LogoScene::Start() { StartCoroutine(LoadHome()); }

Routine LogoScene::LoadHome() {
    co_await WaitForSeconds(kWait);
    EventHandler::OnLoadScene(kNextScene);
}

}  // namespace app
