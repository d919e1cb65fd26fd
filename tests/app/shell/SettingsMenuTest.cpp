// The settings page: the download browser's button follows the connectivity checker, and the
// back button closes the advanced panel before it leaves.
#include "app/shell/SettingsMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/catalog/NetworkChecker.h"
#include "app/parental/ParentalGate.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/UrlOpener.h"
#include "tests/app/shell/HomeFixture.h"

using app::DataManager;
using app::EventHandler;
using app::NetworkChecker;
using app::SettingsMenu;
using engine::SceneManager;

namespace {

// Loads the real settings scene and works it by pressing buttons found by name, then checks the
// menu's panels, the scenes requested and the addresses opened. The app's scenes have to be
// registered before the load.
class SettingsMenuTest : public hometest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Speak(engine::SystemLanguage::English);
        RegisterAppScenes();
        DataManager::lastlevelList = std::vector<std::string>{"Home"};
        SceneManager::LoadScene(app::kSettingsScene);
        Frames(2);
        menu = engine::FindObjectOfType<SettingsMenu>();
        ASSERT_NE(menu, nullptr);
    }
    // Looks the button up anew at each call, so it reports the present state.
    bool BrowserPressable() { return ButtonNamed("DownloadBrowser")->IsInteractable(); }
    SettingsMenu* menu = nullptr;
};

TEST_F(SettingsMenuTest, TheDownloadBrowserWaitsForTheNetwork) {
    auto* checker = engine::Instantiate(NetworkChecker::Template)->GetComponent<NetworkChecker>();
    checker->pingAddress = "127.0.0.1";  // loopback always answers
    // A short interval brings the checker's next look soon enough for the test to wait for it.
    checker->checkInterval = 0.5f;
    Frame();
    EXPECT_TRUE(BrowserPressable());

    // Reported by hand, since loopback itself would not fail. The check follows one frame later,
    // before the half-second look can find the network again.
    NetworkChecker::ReportConnectionLost();
    Frame();
    EXPECT_FALSE(BrowserPressable());
    bool pressed = false;
    // The |= keeps an earlier true, so a request for some other scene cannot undo it.
    EventHandler::onLoadScene.Subscribe(nullptr, "loads", [&](const std::string& s) { pressed |= s == "DownloadBrowser"; });
    // Pressing goes through the button itself, so this shows that a disabled button raises
    // nothing.
    ButtonNamed("DownloadBrowser")->Press();
    EXPECT_FALSE(pressed);

    // The checker's next look finds the network again.
    ASSERT_TRUE(PumpUntil([&] { return checker->connectionAvaible; }));
    // The menu follows the checker on its own update, so it gets one more frame before the button
    // is checked.
    Frame();
    EXPECT_TRUE(BrowserPressable());
    ButtonNamed("DownloadBrowser")->Press();
    EXPECT_TRUE(pressed);
}

TEST_F(SettingsMenuTest, BackClosesTheAdvancedPanelFirstThenGoesBack) {
    std::vector<std::string> loads;
    EventHandler::onLoadScene.Subscribe(nullptr, "loads", [&](const std::string& s) { loads.push_back(s); });
    // Settings stands last as the current page, so going back must lead to the entry before it,
    // Home.
    DataManager::lastlevelList = std::vector<std::string>{"Home", "Settings"};
    ButtonNamed("MoreButton")->Press();
    EXPECT_TRUE(menu->advancedOptions->activeSelf());
    EXPECT_FALSE(menu->simpleOptions->activeSelf());

    PressBackKey();
    EXPECT_FALSE(menu->advancedOptions->activeSelf());
    EXPECT_TRUE(menu->simpleOptions->activeSelf());
    // The first back was used up by closing the panel; with the panel closed, the next one leaves
    // the page.
    EXPECT_TRUE(loads.empty());
    ButtonNamed("BackButton")->Press();
    EXPECT_EQ(loads, (std::vector<std::string>{"Home"}));
}

TEST_F(SettingsMenuTest, ItsLinksOpenTheirPagesAndTheReviewIsAsked) {
    std::vector<std::string> opened;
    engine::UrlOpener::SetRecorder([&](const std::string& address) { opened.push_back(address); });
    app::ParentalGate::_unlocked = true;  // a grown-up passed the page's gate
    ButtonNamed("MoreButton")->Press();
    ButtonNamed("PrivacyButton")->Press();
    std::vector<std::string> loads;
    EventHandler::onLoadScene.Subscribe(nullptr, "loads", [&](const std::string& s) { loads.push_back(s); });
    menu->RateApp();
    EXPECT_TRUE(log_->Contains(SettingsMenu::kReviewLog));
    engine::UrlOpener::SetRecorder({});
    app::ParentalGate::_unlocked = false;
    EXPECT_EQ(opened, (std::vector<std::string>{engine::Config::Global().GetString("links.privacy"),
                                                 SettingsMenu::StorePage()}));
    EXPECT_FALSE(SettingsMenu::StorePage().empty());
    ButtonNamed("Navigation")->Press();
    menu->OpenMyDownloads();
    EXPECT_EQ(loads, (std::vector<std::string>{"Navigation", "DownloadedBrowser"}));
}

}  // namespace
