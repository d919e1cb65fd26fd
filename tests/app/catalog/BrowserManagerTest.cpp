/*
 * Runs the browser registry and the cache button as live components, with a private data directory
 * and two empty scenes to switch between. The registry keeps an index and a position under each
 * browser's name; its first instance carries them across scene loads, and later instances remove
 * themselves. The cache handler enables its button when the folder tree exists, and its delete
 * operation clears the tree, the preferences and the video cache. Tests step the engine after
 * making a component, before they check its state.
 */
#include "app/catalog/BrowserManager.h"

#include <gtest/gtest.h>

#include "app/catalog/CacheHandler.h"
#include "app/catalog/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/app/catalog/CatalogFixture.h"
#include "tests/support/EngineFixture.h"

using namespace app;
using namespace engine;

namespace {

class Components : public tumstest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data = tmp.path / "data";
        DataDirectory::Set(data);
        PlayerPrefs::Open(data);
        // LoadScene needs registered scenes; empty builders are enough, as just the switch
        // matters.
        SceneManager::RegisterScene("Home", [](Scene&) {});
        SceneManager::RegisterScene("VideoPlayer", [](Scene&) {});
    }
    void TearDown() override {
        // Closed here because the temp folder holding the preference file goes away with the
        // fixture's members, after TearDown.
        PlayerPrefs::Close();
        DataDirectory::Reset();
        EngineTest::TearDown();
    }
    BrowserManager* MakeManager(const char* name) {
        return GameObject::Create(name)->AddComponent<BrowserManager>();
    }
    catalogtest::TempDir tmp;
    std::filesystem::path data;
};

TEST_F(Components, BrowserRegistryReadsAndWritesById) {
    auto* m = MakeManager("BrowserManager");
    Step();
    ASSERT_EQ(BrowserManager::instance(), m);
    // An unknown name reads as index 0 and the origin, the same index a newly added browser has;
    // ContainsBrowser tells the two apart.
    EXPECT_EQ(m->GetBrowserIndex("never-added"), 0);
    EXPECT_EQ(m->GetBrowserPosition("never-added"), Vector2(0, 0));
    m->SetBrowserIndex("never-added", 5);  // changes nothing
    m->SaveBrowserPosition("never-added", 1, 2);
    EXPECT_FALSE(m->ContainsBrowser("never-added"));

    m->AddBrowserInfo("tumsarna");
    // Adding a name again does not create a second record.
    m->AddBrowserInfo("tumsarna");
    EXPECT_EQ(m->browserInfos.size(), 1u);
    EXPECT_EQ(m->GetBrowserIndex("tumsarna"), 0);
    m->SetBrowserIndex("tumsarna", 7);
    m->SaveBrowserPosition("tumsarna", -120.5f, 3);
    EXPECT_EQ(m->GetBrowserIndex("tumsarna"), 7);
    EXPECT_EQ(m->GetBrowserPosition("tumsarna"), Vector2(-120.5f, 3));
    EXPECT_FALSE(m->ContainsBrowser("Tumsarna"));

    // Duplicates (a registry filled by hand): reads take the last, writes reach every one.
    m->browserInfos.push_back(BrowserInfo{"tumsarna", 9, Vector2(4, 4)});
    EXPECT_EQ(m->GetBrowserIndex("tumsarna"), 9);
    m->SetBrowserIndex("tumsarna", 2);
    m->SaveBrowserPosition("tumsarna", 8, 8);
    for (const auto& info : m->browserInfos) {
        EXPECT_EQ(info.currentDataIndex, 2);
        EXPECT_EQ(info.browserPosition, Vector2(8, 8));
    }
}

TEST_F(Components, FirstBrowserManagerSurvivesAndLaterOnesRemoveThemselves) {
    SceneManager::LoadScene("Home");
    Step();
    auto* first = MakeManager("First");
    Step();
    first->AddBrowserInfo("music");
    first->SetBrowserIndex("music", 3);
    SceneManager::LoadScene("VideoPlayer");
    Step();
    // Held through a Ref because this component destroys itself: the Ref then tests false, where a
    // raw pointer would dangle.
    Ref<BrowserManager> second = MakeManager("Second");
    Step(2);
    EXPECT_FALSE(second);
    ASSERT_EQ(BrowserManager::instance(), first);
    EXPECT_EQ(first->GetBrowserIndex("music"), 3);
    // Living in the persistent scene is what lets the first manager outlast the change from "Home"
    // to "VideoPlayer".
    EXPECT_EQ(first->gameObject()->scene(), &SceneManager::PersistentScene());
}

TEST_F(Components, CacheHandlerEnablesItsButtonOnlyWithATreeAndDeletes) {
    bool videoCacheCleared = false;
    std::vector<bool> buttonStates;
    auto make = [&] {
        auto* h = GameObject::Create("CacheHandler")->AddComponent<CacheHandler>();
        h->setButtonInteractable = [&](bool on) { buttonStates.push_back(on); };
        h->clearVideoCache = [&] { videoCacheCleared = true; };
        return h;
    };
    auto* without = make();
    Step();
    EXPECT_FALSE(without->buttonInteractable());

    DataManager::GeneratePaths();
    PlayerPrefs::SetString("Language", "Danish");
    auto* with = make();
    Step();
    ASSERT_TRUE(with->buttonInteractable());
    with->CallOperation("DeleteCache");
    EXPECT_FALSE(with->buttonInteractable());
    // In order: false from the handler started without a tree, true from the one started with it,
    // false once the cache is deleted.
    EXPECT_EQ(buttonStates, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(videoCacheCleared);
    EXPECT_TRUE(log_->Contains("Deleted cache"));
    EXPECT_FALSE(DataManager::DirectoriesExists());
    // Reads the preferences from disk again, so a deletion made just in memory would not pass.
    PlayerPrefs::Open(data);
    EXPECT_FALSE(PlayerPrefs::HasKey("Language")) << "the language chosen is gone";
}

}  // namespace
