// The back button: the brand it restores, quitting without a click, and the fallback scene.
#include "app/shell/BackButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/TransitionSetter.h"
#include "engine/core/GameObject.h"
#include "tests/app/shell/ShellFixture.h"

using app::BackButton;
using app::DataManager;
using app::EventHandler;

namespace {

// Records loads and sounds in one list, so a test can check the order between them and not just
// that both happened.
class BackButtonTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // With no owner object the entry is known by its key alone.
        EventHandler::onPlaySoundByString.Subscribe(nullptr, "sounds", [this](const std::string& id) {
            events.push_back("sound " + id);
        });
        EventHandler::onLoadScene.Subscribe(nullptr, "loads", [this](const std::string& s) { events.push_back("load " + s); });
    }
    BackButton* Make() { return engine::GameObject::Create("BackButton")->AddComponent<BackButton>(); }
    std::vector<std::string> events;
};

TEST_F(BackButtonTest, AQuittingBackButtonQuitsWithoutAClick) {
    DataManager::lastlevelList = std::vector<std::string>{"Home", "Settings"};
    BackButton* back = Make();
    // Quitting is decided before anything else: the history still has both entries afterwards, and
    // neither a load nor a sound is raised.
    back->quitApplication = true;
    back->GoBack();
    EXPECT_TRUE(eng().quitRequested());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(DataManager::lastlevelList->size(), 2u);
}

TEST_F(BackButtonTest, RestoresTheBrandItsSceneOpenedWith) {
    DataManager::brandName = "tumsarna";
    BackButton* back = Make();
    // The brand is taken when the button is created, without waiting for a frame, so it has to be
    // set before Make is called.
    EXPECT_EQ(back->brandName, "tumsarna");
    DataManager::brandName = "flakko";  // chosen meanwhile on this screen
    DataManager::lastlevelList = std::vector<std::string>{"Home", "BrandBrowser_Layered"};
    // The last entry is this screen and the one before it is the target. GoBack drops
    // "BrandBrowser_Layered", loads "Home" and only then plays the click, leaving a history of
    // just "Home".
    back->GoBack();
    EXPECT_EQ(DataManager::brandName, "tumsarna");
    EXPECT_EQ(events, (std::vector<std::string>{"load Home", "sound Click_on_icon_main_menu"}));
    EXPECT_EQ(*DataManager::lastlevelList, (std::vector<std::string>{"Home"}));
}

TEST_F(BackButtonTest, WithNothingToGoBackToItUsesItsSceneOrDoesNothing) {
    BackButton* back = Make();
    // sceneToLoad is the fallback, used when the history is absent or holds only the current
    // scene. In the second case the single entry is kept, not dropped.
    back->sceneToLoad = "Home";
    back->GoBack();  // no history at all
    DataManager::lastlevelList = std::vector<std::string>{"Home"};
    back->GoBack();  // the first scene of the history: nothing before it
    EXPECT_EQ(events, (std::vector<std::string>{"load Home", "sound Click_on_icon_main_menu", "load Home",
                                                "sound Click_on_icon_main_menu"}));
    EXPECT_EQ(*DataManager::lastlevelList, (std::vector<std::string>{"Home"}));

    events.clear();
    // With neither a history to use nor a fallback scene, GoBack only logs: no load is raised, and
    // no click sound suggests that something happened.
    back->sceneToLoad.clear();
    back->GoBack();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log_->Contains("nowhere to go back to"));
}

TEST_F(BackButtonTest, TransitionSetterRecordsTheActiveScene) {
    engine::SceneManager::RegisterScene("BookBrowser", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("BookBrowser");
    Frame();
    // The name comes from the scene manager's active scene, so the load has to be finished first;
    // the setter itself needs no frame before it is used.
    engine::GameObject::Create("Setter")->AddComponent<app::TransitionSetter>()->SetLastScene();
    EXPECT_EQ(DataManager::lastScene, "BookBrowser");
}

}  // namespace
