#include "app/shell/SceneLoadButton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/localization/Localizer.h"
#include "app/parental/MessageHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {
namespace {

// Rounds halves away from zero: (-12.5, 3.4) becomes "(-13, 3)".
std::string Rounded(engine::Vector2 p) {
    return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

}  // namespace

void SceneLoadButton::Awake() {
    if (!button) button = GetComponent<ui::Button>();
    // The subscription lasts until OnDestroy whether or not the object is active, so a button
    // hidden by Check can still be shown by a later update.
    EventHandler::onMessageHandlerUpdated.Subscribe(this, &SceneLoadButton::OnMessageHandlerUpdated);
    // The UI language changes only in the settings, and Home is built anew after them.
    offeredInLanguage_ = OfferedInLanguage();
    Check();
}

void SceneLoadButton::OnDestroy() {
    EventHandler::onMessageHandlerUpdated.Unsubscribe(this, &SceneLoadButton::OnMessageHandlerUpdated);
}

bool SceneLoadButton::OfferedInLanguage() const {
    const Localizer* keeper = Localizer::instance();
    if (!keeper) return true;
    // Once a language keeper exists, an empty list matches no language and hides the button.
    return std::find(avaibleInLanguages.begin(), avaibleInLanguages.end(), keeper->currentLanguage) !=
           avaibleInLanguages.end();
}

bool SceneLoadButton::RemotelyEnabled() {
    if (!checkForUnlocked) return true;
    if (!messageHandler) messageHandler = MessageHandler::instance();
    if (!messageHandler) return true;
    return messageHandler->CheckIfContentEnabled(contentID);
}

void SceneLoadButton::OnMessageHandlerUpdated() { Check(); }

void SceneLoadButton::Check() { gameObject()->SetActive(offeredInLanguage_ && RemotelyEnabled()); }

void SceneLoadButton::LoadLevel() {
    DataManager::dataIndex = 0;
    if (isBrandButton) DataManager::brandName = brandName;
    // Read before the load request, so that it names the scene being left.
    DataManager::lastScene = SceneManager::GetActiveScene().name();
    EventHandler::OnLoadScene(sceneToLoad);
    DataManager::mainMenuOpen = true;
    if (content) {
        DataManager::scrollRectPosition = content->anchoredPosition();
        Debug::Log("Scroll position kept: " + Rounded(DataManager::scrollRectPosition));
    }
    EventHandler::OnPlaySoundByString(kClickSound);
}

}  // namespace app
