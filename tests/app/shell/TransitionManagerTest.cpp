// Scene changes through the transition manager: fade in and out, the load fadeSpeed later, the
// history the back button walks, the scene-change notice, and the catalog loader's routines.
#include "app/shell/TransitionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/catalog/AWSHandler.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/BackButton.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/app/shell/ShellFixture.h"

using app::DataManager;
using app::EventHandler;
using app::TransitionManager;
using engine::SceneManager;

namespace {

using History = std::vector<std::string>;

// A navigable scene: its transition manager and a back button.
void NavigableScene(engine::Scene&) {
    app::kit::SceneTransitions();
    auto* canvas = app::kit::ScreenCanvas()->transform();
    app::kit::BackButton(canvas)->sceneToLoad = "Home";
}

class TransitionManagerTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (const char* name : {"Home", "BrandBrowser_Layered", "VideoPlayer"})
            SceneManager::RegisterScene(name, NavigableScene);
        EventHandler::onPlaySoundByString.Subscribe(nullptr, "sounds",
                                                    [this](const std::string& id) { sounds.push_back(id); });
    }
    // Loads a scene directly (as the logo scene's background load would) and lets it start.
    void Open(const std::string& name) {
        SceneManager::LoadScene(name);
        Frames(2);
    }
    // Raises the change and runs until the new scene has started.
    void Navigate(const std::string& name) {
        EventHandler::OnLoadScene(name);
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == name; }, 120));
        Frames(2);
    }
    static engine::ui::Image* Cover() { return TransitionManager::instance()->fadeImage.get(); }
    static app::BackButton* Back() { return engine::FindObjectOfType<app::BackButton>(); }

    std::vector<std::string> sounds;
};

TEST_F(TransitionManagerTest, FadesInThenStopsCatchingTouches) {
    Open("Home");
    TransitionManager* manager = TransitionManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<TransitionManager>().size(), 1u);
    EXPECT_FLOAT_EQ(Cover()->color.a, 1.0f);
    EXPECT_GT(Cover()->tintColor().a, 0.9f);
    RunSeconds(0.4);
    EXPECT_NEAR(Cover()->tintColor().a, 0.5f, 0.05f);
    EXPECT_TRUE(Cover()->gameObject()->activeSelf());
    RunSeconds(0.45);
    EXPECT_FLOAT_EQ(Cover()->tintColor().a, 0.0f);
    EXPECT_FALSE(Cover()->gameObject()->activeSelf());
}

TEST_F(TransitionManagerTest, ChangesTheSceneAfterTheFadeOut) {
    Open("Home");
    RunSeconds(1);
    int notices = 0;
    TransitionManager::instance()->onChangingScene.Subscribe(nullptr, "count", [&] { ++notices; });

    EventHandler::OnLoadScene("VideoPlayer");
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(TransitionManager::instance()->sceneToLoad, "VideoPlayer");
    EXPECT_TRUE(Cover()->gameObject()->activeSelf());  // the cover is back and takes the touches
    EXPECT_LT(Cover()->tintColor().a, 0.03f);          // from clear (this frame counts as a step)
    RunSeconds(0.4);
    EXPECT_NEAR(Cover()->tintColor().a, 0.5f, 0.05f);
    RunSeconds(0.35);
    EXPECT_EQ(ActiveScene(), "Home");
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "VideoPlayer"; }, 10));
    // The new scene's manager covers the screen and fades in.
    EXPECT_GT(Cover()->tintColor().a, 0.9f);
}

TEST_F(TransitionManagerTest, ARequestDuringTheFadeInKeepsTheCover) {
    Open("Home");
    RunSeconds(0.5);
    EventHandler::OnLoadScene("VideoPlayer");
    RunSeconds(0.5);  // past the fade-in's own switch-off time
    EXPECT_TRUE(Cover()->gameObject()->activeSelf());
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == "VideoPlayer"; }, 30));
}

TEST_F(TransitionManagerTest, HistoryFollowsTheVisitsAndTheBackButtonWalksIt) {
    DataManager::lastlevelList.emplace();
    Open("Home");
    EXPECT_EQ(*DataManager::lastlevelList, (History{"Home"}));
    Navigate("BrandBrowser_Layered");
    Navigate("VideoPlayer");
    EXPECT_EQ(*DataManager::lastlevelList, (History{"Home", "BrandBrowser_Layered", "VideoPlayer"}));

    Back()->GoBack();
    EXPECT_EQ(*DataManager::lastlevelList, (History{"Home", "BrandBrowser_Layered"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"Click_on_icon_main_menu"}));
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "BrandBrowser_Layered"; }, 120));
    Frames(2);
    // The brand page finds its name present and adds nothing.
    EXPECT_EQ(*DataManager::lastlevelList, (History{"Home", "BrandBrowser_Layered"}));

    // Going forward to a scene already in the history forgets the scenes after it: back from
    // the next page leads here, not to them.
    Navigate("Home");
    EXPECT_EQ(*DataManager::lastlevelList, (History{"Home"}));
    Navigate("VideoPlayer");
    EXPECT_EQ(*DataManager::lastlevelList, (History{"Home", "VideoPlayer"}));
}

TEST_F(TransitionManagerTest, WithoutAHistoryNothingIsRecordedAndBackUsesItsFallback) {
    Open("VideoPlayer");
    EXPECT_FALSE(DataManager::lastlevelList.has_value());
    Back()->GoBack();
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == "Home"; }, 120));
    EXPECT_FALSE(DataManager::lastlevelList.has_value());
}

// Stands for a catalog fetch: flags when its wait is over.
engine::Routine LongFetch(bool* finished) {
    co_await engine::WaitForSeconds(0.3f);
    *finished = true;
}

TEST_F(TransitionManagerTest, StopsTheCatalogLoadersRoutinesBeforeTheFadeOut) {
    Open("Home");
    auto* loader = engine::GameObject::Create("AWSHandler")->AddComponent<app::AWSHandler>();
    Frame();
    bool first = false, second = false;
    loader->StartCoroutine("fetch", LongFetch(&first));
    loader->StartCoroutine(LongFetch(&second));
    ASSERT_TRUE(loader->IsRunningCoroutine("fetch"));

    int notices = 0;
    TransitionManager::instance()->onChangingScene.Subscribe(nullptr, "check", [&] {
        ++notices;
        EXPECT_TRUE(loader->IsRunningCoroutine("fetch"));  // the notice comes first
    });
    EventHandler::OnLoadScene("VideoPlayer");
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(loader->IsRunningCoroutine("fetch"));
    RunSeconds(0.5);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(TransitionManagerTest, APendingChangeOfADestroyedManagerNeverRuns) {
    Open("Home");
    EventHandler::OnLoadScene("VideoPlayer");
    Frame();
    SceneManager::LoadScene("BrandBrowser_Layered");  // a direct load takes the manager away
    RunSeconds(2);
    EXPECT_EQ(ActiveScene(), "BrandBrowser_Layered");
    // Only the current scene's manager listens: one request, one change.
    EXPECT_EQ(EventHandler::onLoadScene.size(), 1u);
}

TEST_F(TransitionManagerTest, AnUnknownSceneIsLoggedAndTheSceneShowsAgain) {
    Open("Home");
    RunSeconds(1);
    EventHandler::OnLoadScene("NoSuchScene");
    RunSeconds(1.7);
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_TRUE(log_->Contains("no scene named 'NoSuchScene'"));
    EXPECT_FALSE(Cover()->gameObject()->activeSelf());
}

}  // namespace
