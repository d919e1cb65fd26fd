// The settings page as the app builds it: its screen-time panel arms the screen-time lock, and
// the back button and the back key close that panel before they leave the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/app/shell/HomeFixture.h"

using app::DataManager;
using engine::GameObject;
using engine::SceneManager;

namespace {

class SettingsScreenTimeTest : public hometest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Speak(engine::SystemLanguage::English);
        RegisterAppScenes();
        DataManager::lastlevelList = std::vector<std::string>{app::kHomeScene};
        SceneManager::LoadScene(app::kSettingsScene);
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == app::kSettingsScene; }, 240));
        RunSeconds(1.0);
    }
    void Press(const std::string& name) {
        auto* button = ButtonNamed(name);
        ASSERT_NE(button, nullptr) << name;
        button->Press();
        Frames(2);
    }
    static bool Shown(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
};

TEST_F(SettingsScreenTimeTest, ThePanelArmsTheLockForTheChosenMinutes) {
    EXPECT_FALSE(Shown("ScreenTimeOptions"));
    Press("ScreenTimeButton");
    ASSERT_TRUE(Shown("ScreenTimeOptions"));
    EXPECT_FALSE(Shown("SimpleOptions"));
    for (int i = 0; i < 5; ++i) Press("MinusButton");
    Press("PlusButton");
    const double now = engine::Time::realtimeD;
    Press("TimerButton");
    EXPECT_TRUE(DataManager::timeLockOn);
    EXPECT_EQ(DataManager::timeInMinutes, 26);
    EXPECT_NEAR(DataManager::timeToLock, now + 26 * 60, 0.1);
    Press("TimerButton");  // and cancels it again
    EXPECT_FALSE(DataManager::timeLockOn);
}

TEST_F(SettingsScreenTimeTest, BackClosesThePanelFirstThenLeavesThePage) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        Press("ScreenTimeButton");
        ASSERT_TRUE(Shown("ScreenTimeOptions"));
        if (byKey) PressBackKey(); else Press("BackButton");
        RunSeconds(1.0);
        EXPECT_EQ(ActiveScene(), app::kSettingsScene);
        EXPECT_FALSE(Shown("ScreenTimeOptions"));
        EXPECT_TRUE(Shown("SimpleOptions"));
    }
    Press("BackButton");
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == app::kHomeScene; }, 240));
}

}  // namespace
