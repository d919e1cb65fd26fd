#pragma once
// SettingsMenu: the parents' page (the "Settings" scene) with a simple and an advanced panel.
// The download-browser button can be pressed exactly while the connectivity checker reports a
// connection (checked every frame; with no checker in the run it stays pressable). Its
// controls open the download browser, the downloads page and the beta navigation through the
// hub, switch panels, open the maker's pages, and ask for a review. BackOrClose (the back
// button and the back key) closes the advanced panel first, then goes back.
// Thread: main thread only.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace app {

class NetworkChecker;
class TransitionManager;

class SettingsMenu : public engine::Behaviour {
public:
    static constexpr const char* kReviewLog = "REQUESTING REVIEW FOR ANDROID";

    engine::Ref<engine::GameObject> advancedOptions;
    engine::Ref<engine::GameObject> simpleOptions;
    engine::Ref<engine::ui::Button> downLoadBrowserButton;
    engine::Ref<NetworkChecker> networkChecker;
    engine::Ref<TransitionManager> transitionManager;

    void OpenBrowser();
    void OpenMyDownloads();
    void OpenBetaNavigation();
    void ShowAdvancedOptions();
    void HideAdvancedOptions();
    void BackOrClose();
    void GoToLink(const std::string& link);
    void RateApp();
    // The store page a review goes to: links.store_android when set, else links.store.
    static std::string StorePage();

    void Start() override;
    void Update() override;

private:
    static void SetActive(const engine::Ref<engine::GameObject>& panel, bool active);
};

}  // namespace app
