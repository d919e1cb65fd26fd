// The developer console made at start-up: its key shows and hides it, and each makers' scene has
// a button on it that asks for that scene through the hub.
#include "app/parental/DeveloperConsole.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/app/parental/ParentalFixture.h"

namespace {

class DeveloperConsoleTest : public parentaltest::ParentalTest {};

TEST_F(DeveloperConsoleTest, ItsKeyShowsAndHidesItAndItsButtonsOpenTheMakersScenes) {
    app::DeveloperConsole::Install();
    app::DeveloperConsole::Install();  // once is enough: still one console
    Frame();
    app::DeveloperConsole* console = app::DeveloperConsole::instance();
    ASSERT_NE(console, nullptr);
    EXPECT_FALSE(console->isShowing());
    PressKey(engine::KeyCode::F12);
    EXPECT_TRUE(console->isShowing());
    EXPECT_TRUE(log_->Contains("Developer console shown"));

    std::vector<std::string> loads;
    app::EventHandler::onLoadScene.Subscribe(nullptr, "loads", [&](const std::string& s) { loads.push_back(s); });
    for (const char* scene : app::DeveloperConsole::kScenes) ASSERT_TRUE(TapNamed(scene)) << scene;
    EXPECT_EQ(loads, std::vector<std::string>(app::DeveloperConsole::kScenes.begin(), app::DeveloperConsole::kScenes.end()));

    PressKey(engine::KeyCode::F12);
    EXPECT_FALSE(console->isShowing());
    loads.clear();
    TapNamed(app::DeveloperConsole::kScenes[0]);  // hidden with its panel: nothing to press
    EXPECT_TRUE(loads.empty());
}

}  // namespace
