// The settings button's two steps and its part in the child lock's conversation: only the
// request it made itself opens the settings.
#include "app/shell/SettingsButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/parental/ChildLock.h"
#include "app/scenes/SceneKit.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/app/shell/ShellFixture.h"

using app::ChildLock;
using app::DataManager;
using app::EventHandler;
using app::SettingsButton;
using engine::SceneManager;

namespace {

// Builds a small home scene with the button, its hidden gear, the child lock and the scene
// transitions. The lock is needed to answer the button's request, and the transitions to carry out
// the scene change that follows.
void HomeWithSettingsButton(engine::Scene&) {
    auto* canvas = app::kit::ScreenCanvas()->transform();
    auto* button = app::kit::PictureButton(canvas, "SettingsButton", "home/SettingsBase", {0, 0}, 96, nullptr);
    auto* gear = app::kit::Picture(button->transform(), "SettingsImage", "home/SettingsGear", {0, 0}, {96, 96});
    // Starts hidden because its visibility is what tells the first tap from the second.
    gear->gameObject()->SetActive(false);
    button->gameObject()->AddComponent<SettingsButton>()->settingsImage = gear;
    app::BuildChildLock();
    app::kit::SceneTransitions();
}

// Loads the home scene and keeps its button and lock for the tests. They call UnlockSettings
// directly, answer through the lock's own fields, and count in asks how often the lock was
// requested.
class SettingsButtonTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        SceneManager::RegisterScene("Home", HomeWithSettingsButton);
        SceneManager::RegisterScene("Settings", [](engine::Scene&) { app::kit::SceneTransitions(); });
        EventHandler::onShowChildLock.Subscribe(nullptr, "asks", [this] { ++asks; });
        SceneManager::LoadScene("Home");
        Frames(2);
        // Lets the opening fade finish, so a later scene change starts from a clear screen.
        RunSeconds(1);
        button = engine::FindObjectOfType<SettingsButton>();
        lock = ChildLock::FindAnswering();
        ASSERT_NE(button, nullptr);
        ASSERT_NE(lock, nullptr);
    }
    bool LockShowing() const { return lock->isShowing; }
    // Reads the expected answer from the lock itself, so the test works whatever sum is shown.
    void AnswerRight() { lock->EnterNumber(lock->result); }

    SettingsButton* button = nullptr;
    ChildLock* lock = nullptr;
    int asks = 0;
};

TEST_F(SettingsButtonTest, TheFirstTapOnlyRevealsItTheSecondAsksTheLock) {
    button->UnlockSettings();
    EXPECT_TRUE(button->settingsImage->gameObject()->activeSelf());
    EXPECT_EQ(asks, 0);
    EXPECT_FALSE(LockShowing());
    button->UnlockSettings();
    EXPECT_EQ(asks, 1);
    EXPECT_TRUE(button->startedOpeningSettings);
    EXPECT_TRUE(LockShowing());

    // Cleared first, so that finding "Home" afterwards proves this opening wrote it.
    DataManager::lastScene.clear();
    AnswerRight();
    // The change comes after a fade out, so it needs many frames; 120 are two seconds at 60 a
    // second.
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Settings"; }, 120));
    EXPECT_EQ(DataManager::lastScene, "Home");
}

TEST_F(SettingsButtonTest, ClosingTheLockForgetsTheRequestSoAnotherControlsAnswerOpensNothing) {
    button->UnlockSettings();
    // The first call reveals the gear and the second asks the lock, so there is an open request
    // for Close to drop.
    button->UnlockSettings();
    lock->Close();
    EXPECT_FALSE(button->startedOpeningSettings);
    // Another control asks the lock and gets the right answer.
    EventHandler::OnShowChildLock();
    AnswerRight();
    // Two seconds is as long as the previous test allows for Settings to open, so a wrongly kept
    // request would have shown itself by now.
    RunSeconds(2);
    EXPECT_EQ(ActiveScene(), "Home");
}

}  // namespace
