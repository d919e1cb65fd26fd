// The second logo scene and the small start-up components.
#include "app/shell/LogoScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/catalog/PreferenceKeys.h"
#include "app/shell/AppInitilizer.h"
#include "app/shell/PreloadTumsarna.h"
#include "engine/core/GameObject.h"
#include "tests/app/shell/ShellFixture.h"

using app::DataManager;
using engine::PlayerPrefs;
using engine::SceneManager;

namespace {

// Builds tiny scenes from lambdas and checks what the start-up components leave in the
// preferences, DataManager, the log and the static sleep setting. Both tests first set stored or
// static values to something else, so a pass cannot come from a value that was already right.
// Frames are stepped by hand because building and starting fall in different frames.
class LogoSceneTest : public shelltest::ShellTest {};

TEST_F(LogoSceneTest, StartsTheRunsStateAndAsksForHome35SecondsAfterItStarted) {
    PlayerPrefs::SetInt(app::PreferenceKeys::kMakerInfoOpened, 1);
    DataManager::lastlevelList.reset();
    std::vector<std::pair<std::string, double>> asked;
    app::EventHandler::onLoadScene.Subscribe(nullptr, "record", [&](const std::string& scene) {
        asked.push_back({scene, engine::Time::timeD});
    });
    SceneManager::RegisterScene("Logo2", [](engine::Scene&) {
        engine::GameObject::Create("LogoScene")->AddComponent<app::LogoScene>();
    });
    SceneManager::LoadScene("Logo2");
    Frame();  // built and awake
    EXPECT_FALSE(PlayerPrefs::HasKey(app::PreferenceKeys::kMakerInfoOpened));
    ASSERT_TRUE(DataManager::lastlevelList.has_value());
    EXPECT_TRUE(DataManager::lastlevelList->empty());
    EXPECT_TRUE(log_->Contains("Initilize Analytics"));
    Frame();  // started
    const double started = engine::Time::timeD;
    // 3.4 s ends about six frames short of the 3.5 s wait, and the next 0.2 s runs past it to 3.6
    // s, so the request must fall in between.
    RunSeconds(3.4);
    EXPECT_TRUE(asked.empty());
    RunSeconds(0.2);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, "Home");
    // A wait ends on the first frame at or after its time, so one frame of lateness is allowed.
    EXPECT_NEAR(asked[0].second - started, 3.5, 1.0 / 60.0 + 1e-6);
}

TEST_F(LogoSceneTest, PreloadedCharactersOutliveTheSceneAndTheScreenStaysAwake) {
    SceneManager::RegisterScene("A", [](engine::Scene&) {
        auto* keep = engine::GameObject::Create("PreloadTumsarna");
        keep->AddComponent<app::PreloadTumsarna>();
        engine::GameObject::Create("Pimmi", keep->transform());
        engine::GameObject::Create("Start")->AddComponent<app::AppInitilizer>();
    });
    SceneManager::RegisterScene("B", [](engine::Scene&) {});
    app::AppInitilizer::sleepTimeout = app::AppInitilizer::SleepTimeout::SystemSetting;
    SceneManager::LoadScene("A");
    Frames(2);
    EXPECT_EQ(app::AppInitilizer::sleepTimeout, app::AppInitilizer::SleepTimeout::NeverSleep);
    SceneManager::LoadScene("B");
    Frames(2);
    EXPECT_EQ(ActiveScene(), "B");
    EXPECT_NE(engine::GameObject::Find("PreloadTumsarna/Pimmi"), nullptr);
    // Start was not kept, so its absence shows that scene A is gone and Pimmi was not found merely
    // because A was still loaded.
    EXPECT_EQ(engine::GameObject::Find("Start"), nullptr);
}

}  // namespace
