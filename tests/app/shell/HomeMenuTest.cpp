// The real home screen: which face it opens on, and coming back to it from a brand with the
// activity menu where the child left it.
#include "app/shell/HomeMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/BackButton.h"
#include "app/shell/HomeBar.h"
#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/app/shell/HomeFixture.h"

using app::DataManager;
using app::HomeBar;
using engine::Animator;
using engine::SceneManager;

namespace {

// Drives the app's own scene builders through button presses and scene loads, then reads which
// face the animators show. SetUp gives every test an English language keeper, the registered
// scenes and an empty level list. DataManager's static state outlives a scene, so the tests can
// compare a rebuilt home screen with the one left behind. Objects are looked up again after a
// load, since the load replaces them.
class HomeMenuTest : public hometest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Speak(engine::SystemLanguage::English);
        RegisterAppScenes();
        DataManager::lastlevelList = std::vector<std::string>{};
    }
    // A failed assertion here leaves only this helper, not the calling test. The two extra frames
    // let the new scene's objects start before they are used.
    void Go(const std::string& scene) {
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == scene; }, 240)) << scene;
        Frames(2);
    }
    void Press(const std::string& name) {
        auto* button = ButtonNamed(name);
        ASSERT_NE(button, nullptr) << name;
        button->Press();
    }
    static Animator* Face(const char* name) { return engine::GameObject::Find(name)->GetComponent<Animator>(); }
    static engine::ui::RectTransform* MenuContent() {
        return engine::FindObjectOfType<app::HomeMenu>()->content.get();
    }
};

TEST_F(HomeMenuTest, TheFirstVisitOpensOnTheTVViewWithTheMenuWaitingBelow) {
    SceneManager::LoadScene(app::kHomeScene);
    Go(app::kHomeScene);
    RunSeconds(1.5);
    EXPECT_TRUE(Face("TVView")->IsInState(HomeBar::kShownState));
    EXPECT_TRUE(Face("ActivityView")->GetBool(HomeBar::kBump));
    EXPECT_NE(engine::GameObject::Find("TVPlayer"), nullptr);
}

TEST_F(HomeMenuTest, BackFromABrandTheActivityViewShowsScrolledWhereItWas) {
    SceneManager::LoadScene(app::kHomeScene);
    Go(app::kHomeScene);
    Press("ActivityTab");
    RunSeconds(1.5);
    ASSERT_TRUE(Face("ActivityView")->IsInState(HomeBar::kShownState));
    // The child swipes the menu along, then taps a brand.
    engine::FindObjectOfType<engine::ui::ScrollRect>()->SetContentAnchoredPosition({-700, 0});
    Frames(2);
    // Read back rather than taken as -700, since the scroll view may move it during the two
    // frames. The bound below keeps it well away from 0, so an unscrolled menu cannot pass the
    // later comparison.
    const float scrolled = MenuContent()->anchoredPosition().x;
    ASSERT_LT(scrolled, -600.0f);
    Press("christmas");
    Go(app::kBrandBrowserScene);  // its own page, or the "coming soon" one
    EXPECT_EQ(DataManager::brandName, "christmas");

    engine::FindObjectOfType<app::BackButton>()->GoBack();
    Go(app::kHomeScene);
    RunSeconds(1.5);  // the scroll view has settled and the TV view has gone below
    EXPECT_FLOAT_EQ(MenuContent()->anchoredPosition().x, scrolled);
    EXPECT_TRUE(Face("ActivityView")->IsInState(HomeBar::kShownState));
    EXPECT_FALSE(Face("TVView")->GetBool(HomeBar::kShow));
    // SetUp emptied the list, so the trip from home to the brand and back leaves a single entry,
    // the home scene.
    EXPECT_EQ(*DataManager::lastlevelList, (std::vector<std::string>{app::kHomeScene}));
}

TEST_F(HomeMenuTest, TheSettingsOpenTheHomeScreenOnEitherFace) {
    for (const char* choice : {"TVScreenButton", "HomeScreenButton"}) {
        SceneManager::LoadScene(app::kSettingsScene);
        Go(app::kSettingsScene);
        Press(choice);
        Go(app::kHomeScene);
        RunSeconds(1.5);
        // For TVScreenButton tv is true and the TV view must be the shown face; for
        // HomeScreenButton it is false and both expectations flip.
        const bool tv = std::string(choice) == "TVScreenButton";
        EXPECT_EQ(Face("TVView")->IsInState(HomeBar::kShownState), tv) << choice;
        EXPECT_EQ(Face("ActivityView")->IsInState(HomeBar::kShownState), !tv) << choice;
    }
}

TEST_F(HomeMenuTest, ADownloadsButtonOpensThemLocked) {
    std::vector<std::string> loads;
    app::EventHandler::onLoadScene.Subscribe(nullptr, "loads", [&](const std::string& s) { loads.push_back(s); });
    // No home scene is built around this menu and no frame runs after the call, so the notice must
    // be raised within GoToDownloads itself.
    auto* menu = engine::GameObject::Create("HomeMenu")->AddComponent<app::HomeMenu>();
    menu->GoToDownloads();
    EXPECT_TRUE(DataManager::downloadBrowserLocked);
    EXPECT_EQ(loads, (std::vector<std::string>{"DownloadedBrowser"}));
}

}  // namespace
