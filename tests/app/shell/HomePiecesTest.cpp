// The home screen as the app builds it, with what it holds besides the two faces: the grown-up's
// screen-time notice with its page dots, the TV view's one-time help, the notice button, the
// activity counts, the corner controls on very wide phones and the menu's scroll tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/catalog/PreferenceKeys.h"
#include "app/parental/MessageHandler.h"
#include "app/scenes/SceneKit.h"
#include "app/parental/ScreenTimeInfoBox.h"
#include "app/shell/Dots.h"
#include "app/shell/ScrollSound.h"
#include "app/shell/TutorialHandling.h"
#include "app/shell/UIControl.h"
#include "app/tracking/ActivityManager.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/app/shell/HomeFixture.h"

using app::DataManager;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::SceneManager;

namespace {

class HomePiecesTest : public hometest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Speak(engine::SystemLanguage::English);
        RegisterAppScenes();
        DataManager::lastlevelList = std::vector<std::string>{};
    }
    void TearDown() override {
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
        HomeTest::TearDown();
    }
    void OpenHome() {
        SceneManager::LoadScene(app::kHomeScene);
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == app::kHomeScene; }, 240));
        RunSeconds(1.0);
    }
    void Press(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        auto* button = go->GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Press();
        Frames(2);
    }
    static app::UIControl* Help(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<app::UIControl>() : nullptr;
    }
    static engine::Color DotColor(const char* name) {
        return GameObject::Find(std::string("ScreenTimeInfoBox/Card/") + name)->GetComponent<engine::ui::Image>()->color;
    }
    static engine::Vector2 Anchored(const char* name) {
        return static_cast<engine::ui::RectTransform*>(GameObject::Find(name)->transform())->anchoredPosition();
    }
};

TEST_F(HomePiecesTest, TheScreenTimeNoticeGreetsTheFirstVisitWithADotPerPageUntilAccepted) {
    OpenHome();
    ASSERT_NE(engine::FindObjectOfType<app::ScreenTimeInfoBox>(), nullptr);
    const engine::Color ink = app::kit::palette::ink;
    EXPECT_EQ(DotColor("Dot1"), ink);
    EXPECT_LT(DotColor("Dot2").a, 0.5f);
    Press("ScreenTimeInfoBox/Card/Page1/NextButton");
    EXPECT_LT(DotColor("Dot1").a, 0.5f);
    EXPECT_EQ(DotColor("Dot2"), ink);
    Press("ScreenTimeInfoBox/Card/Page2/AcceptButton");
    EXPECT_EQ(engine::FindObjectOfType<app::ScreenTimeInfoBox>(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt(app::PreferenceKeys::kShowedScreenTimeInfo, 0), 1);

    OpenHome();  // accepted once: never again
    EXPECT_EQ(engine::FindObjectOfType<app::ScreenTimeInfoBox>(), nullptr);
}

// Closing the notice starts the TV view's help (the home screen opened on the TV view): a
// bubble about the television, then one about the games' tab, gone for good on the third press.
TEST_F(HomePiecesTest, ClosingTheNoticeStartsTheTVViewsHelpWhichEndsOnTheThirdPress) {
    OpenHome();
    ASSERT_NE(Help("HelpTV"), nullptr);
    ASSERT_NE(Help("HelpActivities"), nullptr);
    EXPECT_FALSE(Help("HelpTV")->isShowing);
    Press("ScreenTimeInfoBox/Card/CloseButton");
    RunSeconds(4.0);
    EXPECT_TRUE(Help("HelpTV")->isShowing);
    EXPECT_NEAR(Anchored("HelpTV").y, 462.0f, 1.0f);  // slid in over the television
    Tap({100, 540});
    RunSeconds(1.0);
    EXPECT_FALSE(Help("HelpTV")->isShowing);
    EXPECT_TRUE(Help("HelpActivities")->isShowing);
    Tap({100, 540});
    Tap({100, 540});
    RunSeconds(1.0);
    EXPECT_FALSE(Help("HelpTV")->isShowing);
    EXPECT_FALSE(Help("HelpActivities")->isShowing);
    EXPECT_EQ(PlayerPrefs::GetInt(app::PreferenceKeys::kTvHelpShowed, 0), 1);
    // Put away, the bubbles stay off screen also when the TV view slides away for the menu.
    for (bool activity : {false, true}) {
        if (activity) Press("ActivityTab");
        RunSeconds(2.0);
        for (const char* name : {"HelpTV", "HelpActivities"}) {
            engine::Vector3 corners[4];
            static_cast<engine::ui::RectTransform*>(GameObject::Find(name)->transform())->GetWorldCorners(corners);
            const bool onScreen = corners[0].y < 1080 && corners[1].y > 0 && corners[0].x < 1920 && corners[2].x > 0;
            EXPECT_FALSE(onScreen) << name << (activity ? " over the activity view" : " over the TV view");
        }
    }
}

TEST_F(HomePiecesTest, TheNoticeButtonOpensTheRemoteNoticesBox) {
    GameObject* handlerObject = app::MessageHandler::Template();
    engine::SceneManager::DontDestroyOnLoad(handlerObject);
    OpenHome();
    Press("ScreenTimeInfoBox/Card/CloseButton");
    Press("ActivityTab");
    RunSeconds(1.5);
    auto* box = app::MessageHandler::instance()->messageBox.get();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isShowing);
    Press("NoticeButton");
    EXPECT_TRUE(box->isShowing);
}

TEST_F(HomePiecesTest, EveryMenuButtonCountsAUseOfItsActivity) {
    GameObject* counts = GameObject::Create("ActivityManager");
    counts->AddComponent<app::ActivityManager>();
    OpenHome();
    Press("ScreenTimeInfoBox/Card/CloseButton");
    Press("ActivityTab");
    RunSeconds(1.5);
    Press("TrainGame");
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == app::kTrainGameScene; }, 240));
    OpenHome();
    Press("ActivityTab");
    RunSeconds(1.5);
    Press("TrainGame");
    RunSeconds(1.5);
    EXPECT_EQ(PlayerPrefs::GetString("ActivityData", ""), "TrainGame,2;");
}

TEST_F(HomePiecesTest, TheCornerControlsStepInOnPhonesOfTwoToOneAndWider) {
    const struct {
        int width, height;
        float menuX, settingsX;
    } rows[] = {{1920, 1080, 84, -84}, {2340, 1080, 170, -170}, {1440, 1080, 84, -84}, {2160, 1080, 170, -170}};
    OpenHome();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        engine::Screen::width = row.width;
        engine::Screen::height = row.height;
        Frames(2);
        EXPECT_FLOAT_EQ(Anchored("MenuButton").x, row.menuX);
        EXPECT_FLOAT_EQ(Anchored("SettingsButton").x, row.settingsX);
    }
}

TEST_F(HomePiecesTest, TheMenuTicksAsItScrolls) {
    OpenHome();
    auto* tick = engine::FindObjectOfType<app::ScrollSound>();
    ASSERT_NE(tick, nullptr);
    ASSERT_NE(tick->scrollSound, nullptr);
    Frames(1);
    auto* scroll = tick->GetComponent<engine::ui::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    scroll->SetContentAnchoredPosition({-300, 0});
    Frames(2);
    EXPECT_EQ(tick->lastValue, 300);
}

}  // namespace
