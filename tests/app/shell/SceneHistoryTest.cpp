// The scene history through the real scenes: the start-up scenes stay out of it, two quick
// presses of the back key go back once, going forward to a scene already in it forgets the
// scenes after it, and the pages behind the child lock are never a way back from outside them.
#include "app/shell/SceneHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/catalog/AWSHandler.h"
#include "app/scenes/SceneBuilders.h"
#include "engine/core/Find.h"
#include "tests/app/shell/HomeFixture.h"

using app::DataManager;
using app::EventHandler;
using app::SceneHistory;
using engine::SceneManager;

namespace {

using History = std::vector<std::string>;

struct StepCase {
    const char* what;
    History before;
    std::string current;
    std::string expected;  // empty: nothing to go back to
    History after;
};

class SceneHistorySteps : public shelltest::ShellTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SceneHistorySteps, BackLeadsWhereTheRulesSay) {
    const StepCase& c = GetParam();
    DataManager::lastlevelList = c.before;
    const auto target = SceneHistory::StepBack(c.current);
    EXPECT_EQ(target.value_or(""), c.expected) << c.what;
    EXPECT_EQ(*DataManager::lastlevelList, c.after) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneHistorySteps,
    ::testing::Values(
        StepCase{"one step back", {"Home", "Brand", "Player"}, "Player", "Brand", {"Home", "Brand"}},
        StepCase{"among the settings' pages", {"Home", "Settings", "Navigation"}, "Navigation", "Settings", {"Home", "Settings"}},
        StepCase{"out of the settings", {"Home", "Settings"}, "Settings", "Home", {"Home"}},
        StepCase{"a scene outside them never steps into them",
                 {"Home", "Settings", "Navigation"}, "FavoriteBrowser", "Home", {"Home"}},
        StepCase{"nothing before the first scene", {"Home"}, "Home", "", {"Home"}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return "case" + std::to_string(info.index); });

using SceneHistoryVisits = shelltest::ShellTest;

TEST_F(SceneHistoryVisits, AVisitAppendsOrForgetsTheScenesAfterAnEarlierVisit) {
    DataManager::lastlevelList.emplace();
    for (const char* scene : {"Home", "Settings", "DownloadedBrowser"}) SceneHistory::Visit(scene);
    EXPECT_EQ(*DataManager::lastlevelList, (History{"Home", "Settings", "DownloadedBrowser"}));
    EXPECT_TRUE(SceneHistory::IsBehindLock("DownloadedBrowser"));
    SceneHistory::Visit("Home");
    EXPECT_EQ(*DataManager::lastlevelList, (History{"Home"}));
    EXPECT_FALSE(SceneHistory::IsBehindLock("DownloadedBrowser"));
    SceneHistory::Visit("DownloadedBrowser");  // the child's own way there
    EXPECT_EQ(*DataManager::lastlevelList, (History{"Home", "DownloadedBrowser"}));
    EXPECT_FALSE(SceneHistory::IsBehindLock("DownloadedBrowser"));
}

class SceneHistoryTest : public hometest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Speak(engine::SystemLanguage::English);
        RegisterAppScenes();
        SceneManager::RegisterScene(app::kSecondLogoScene, app::BuildLogoScene2);
    }
    // Until `name` is the active scene and its fade-in is over.
    bool Arrive(const std::string& name) {
        if (!RunUntil([&] { return ActiveScene() == name; }, 900)) return false;
        RunSeconds(1.0);
        return true;
    }
    bool Go(const std::string& name) {
        EventHandler::OnLoadScene(name);
        return Arrive(name);
    }
    static History Now() { return DataManager::lastlevelList.value_or(History{"<none>"}); }
};

TEST_F(SceneHistoryTest, StartUpStaysOutAndTwoQuickBackPressesGoBackOnce) {
    SceneManager::LoadScene(app::kSecondLogoScene);
    ASSERT_TRUE(Arrive(app::kHomeScene));
    EXPECT_EQ(Now(), (History{"Home"}));
    ASSERT_TRUE(Go("FavoriteBrowser"));
    ASSERT_TRUE(Go("GameBrowser"));
    EXPECT_EQ(Now(), (History{"Home", "FavoriteBrowser", "GameBrowser"}));

    PressBackKey();
    Frames(6);
    PressBackKey();  // while the screen still fades out
    ASSERT_TRUE(Arrive("FavoriteBrowser"));
    RunSeconds(1);
    EXPECT_EQ(ActiveScene(), "FavoriteBrowser");
    EXPECT_EQ(Now(), (History{"Home", "FavoriteBrowser"}));

    PressBackKey();
    Frames(6);
    PressBackKey();  // would have reached the logo scene, and on Home it would quit the app
    ASSERT_TRUE(Arrive(app::kHomeScene));
    RunSeconds(4);  // a logo scene would have moved on to Home again by now
    EXPECT_EQ(ActiveScene(), app::kHomeScene);
    EXPECT_EQ(Now(), (History{"Home"}));
    EXPECT_FALSE(eng().quitRequested());
    EXPECT_EQ(engine::FindObjectsOfType<app::AWSHandler>(true).size(), 1u);  // one round of run-long objects
}

TEST_F(SceneHistoryTest, AfterTheSettingsSendTheChildHomeBackNeverLeadsToThem) {
    SceneManager::LoadScene(app::kSecondLogoScene);
    ASSERT_TRUE(Arrive(app::kHomeScene));
    ASSERT_TRUE(Go(app::kSettingsScene));  // as the settings button does once the lock is answered
    EXPECT_EQ(Now(), (History{"Home", "Settings"}));
    ButtonNamed("HomeScreenButton")->Press();
    ASSERT_TRUE(Arrive(app::kHomeScene));
    EXPECT_EQ(Now(), (History{"Home"}));
    ASSERT_TRUE(Go("FavoriteBrowser"));

    ButtonNamed("BackButton")->Press();
    ASSERT_TRUE(Arrive(app::kHomeScene));
    EXPECT_EQ(Now(), (History{"Home"}));
}

}  // namespace
