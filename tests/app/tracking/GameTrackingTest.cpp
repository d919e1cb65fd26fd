// Game scenes timed by GameTracking, written to a real local usage database file.
#include "app/tracking/GameTracking.h"

#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "tests/app/tracking/TrackingFixture.h"

using namespace app;
using namespace trackingtest;
using engine::GameObject;
using engine::SceneManager;

namespace {

std::string GameTotal(const std::string& name) { return "2024-3-7/brands/games/types/game/" + name + "/secondsSpent"; }
const std::string kGamesTotal = "2024-3-7/brands/games/secondsSpent";

class Games : public TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        SceneManager::RegisterScene("Home", [](engine::Scene&) {});
        SceneManager::RegisterScene("Snowman", [](engine::Scene&) { GameObject::Create("Tracker")->AddComponent<GameTracking>(); });
        SceneManager::RegisterScene("PaintBook", [](engine::Scene&) {
            GameObject::Create("Tracker")->AddComponent<GameTracking>()->activityName = "paint";
        });
    }
    // Loads a game scene and runs the frame in which its tracker starts.
    void EnterGame(const char* scene) {
        SceneManager::LoadScene(scene);
        Step(2);
        ASSERT_NE(engine::FindObjectOfType<GameTracking>(), nullptr);
        ASSERT_TRUE(engine::FindObjectOfType<GameTracking>()->tracking());
    }
};

TEST_F(Games, ASceneWithoutActivityNameReportsUnderItsSceneName) {
    EnterGame("Snowman");
    EXPECT_TRUE(log_->Contains("GameTracking log startTime"));
    Seconds(20);
    EventHandler::OnLoadScene("Home");  // the back button
    // The fade: a second request and the app pausing before the scene is gone add nothing.
    Seconds(0.5);
    EventHandler::OnLoadScene("Home");
    eng().SetPaused(true);
    Seconds(2);
    eng().SetPaused(false);
    Seconds(0.3);
    SceneManager::LoadScene("Home");
    Step(2);
    PumpUntilWritten();
    EXPECT_EQ(Totals(), (std::map<std::string, int64_t>{{GameTotal("Snowman"), 20}, {kGamesTotal, 20}}));
    EXPECT_EQ(log_->Count("LOG TIME INTERVAL:"), 1);
}

TEST_F(Games, ActivityNameWinsOverTheSceneName) {
    EnterGame("PaintBook");
    Seconds(8);
    EventHandler::OnLoadScene("Home");
    PumpUntilWritten();
    EXPECT_EQ(Totals(), (std::map<std::string, int64_t>{{GameTotal("paint"), 8}, {kGamesTotal, 8}}));
}

TEST_F(Games, TimeInTheBackgroundIsNotCounted) {
    EnterGame("Snowman");
    Seconds(10);
    eng().SetPaused(true);
    EXPECT_TRUE(log_->Contains("Application OnPause SendEndAnalytics"));
    Seconds(30);  // real time goes on in the background
    eng().SetPaused(false);
    EXPECT_TRUE(log_->Contains("Application OnResumed SendEndAnalytics"));
    Seconds(5);
    EventHandler::OnLoadScene("Home");
    PumpUntilWritten();
    EXPECT_EQ(Totals(), (std::map<std::string, int64_t>{{GameTotal("Snowman"), 15}, {kGamesTotal, 15}}));
}

TEST_F(Games, ASceneLeftWithoutTheHubEventStillReports) {
    // Some games call the scene change directly; their time is reported when the scene goes.
    EnterGame("Snowman");
    Seconds(7);
    SceneManager::LoadScene("Home");
    Step(2);
    PumpUntilWritten();
    EXPECT_EQ(Totals(), (std::map<std::string, int64_t>{{GameTotal("Snowman"), 7}, {kGamesTotal, 7}}));
    EXPECT_TRUE(EventHandler::onLoadScene.empty());
}

TEST_F(Games, APauseThenTheSceneGoingReportsOnce) {
    EnterGame("Snowman");
    Seconds(4);
    eng().SetPaused(true);  // also what the program does when it quits
    SceneManager::LoadScene("Home");
    Step(2);  // the scene goes while the app is in the background
    ASSERT_EQ(engine::FindObjectOfType<GameTracking>(), nullptr);
    PumpUntilWritten();
    EXPECT_EQ(Totals(), (std::map<std::string, int64_t>{{GameTotal("Snowman"), 4}, {kGamesTotal, 4}}));
    EXPECT_EQ(log_->Count("LOG TIME INTERVAL:"), 1);
}

}  // namespace
