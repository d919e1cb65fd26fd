#include "app/shell/SettingsMenu.h"

#include "app/catalog/NetworkChecker.h"
#include "app/core/EventHandler.h"
#include "app/shell/BackButton.h"
#include "app/shell/TransitionManager.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace app {

void SettingsMenu::Start() {
    if (!networkChecker) networkChecker = NetworkChecker::instance();
    if (!transitionManager) transitionManager = FindObjectOfType<TransitionManager>();
}

void SettingsMenu::Update() {
    if (!downLoadBrowserButton) return;
    // Looked up again while empty, so a checker that appears after Start is still picked up.
    if (!networkChecker) networkChecker = NetworkChecker::instance();
    const bool online = !networkChecker || networkChecker->connectionAvaible;
    // Touches the button only when the state differs, not on every frame.
    if (downLoadBrowserButton->interactable() != online) downLoadBrowserButton->SetInteractable(online);
}

void SettingsMenu::OpenBrowser() { EventHandler::OnLoadScene("DownloadBrowser"); }
void SettingsMenu::OpenMyDownloads() { EventHandler::OnLoadScene("DownloadedBrowser"); }
void SettingsMenu::OpenBetaNavigation() { EventHandler::OnLoadScene("Navigation"); }

// Accepts an empty reference, so a scene may leave out either panel.
void SettingsMenu::SetActive(const Ref<GameObject>& panel, bool active) {
    if (panel) panel->SetActive(active);
}

void SettingsMenu::ShowAdvancedOptions() {
    SetActive(advancedOptions, true);
    SetActive(simpleOptions, false);
}

void SettingsMenu::HideAdvancedOptions() {
    SetActive(advancedOptions, false);
    SetActive(simpleOptions, true);
}

void SettingsMenu::BackOrClose() {
    // The advanced panel's own active state decides, so no separate flag has to be kept in step;
    // if it is missing, this goes straight back.
    if (advancedOptions && advancedOptions->activeSelf()) {
        HideAdvancedOptions();
        return;
    }
    if (auto* back = FindObjectOfType<BackButton>()) back->GoBack();
}

void SettingsMenu::GoToLink(const std::string& link) {
    // RateApp ends here, with just its log line, when both store settings are empty.
    if (link.empty()) return;
    Application::OpenURL(link);
}

std::string SettingsMenu::StorePage() {
    const Config& config = Config::Global();
    std::string page = config.GetString("links.store_android");
    // The general link is read only when the Android one is empty.
    return page.empty() ? config.GetString("links.store") : page;
}

void SettingsMenu::RateApp() {
    Debug::Log(kReviewLog);
    GoToLink(StorePage());
}

}  // namespace app
