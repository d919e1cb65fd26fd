#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace tumstest;

class Scenes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
        // Registered first because the tests expect it to have build index 0, which LoadScene(0)
        // uses.
        SceneManager::RegisterScene("First", [](Scene&) { MakeProbe("first")->logUpdates = false; });
        SceneManager::RegisterScene("Second", [](Scene&) { MakeProbe("second")->logUpdates = false; });
        loadedId = SceneManager::sceneLoaded().Add([this](Scene& s) { loaded.push_back(s.name()); });
    }
    std::vector<std::string> loaded;
    int loadedId = 0;
};

TEST_F(Scenes, LoadReplacesActiveSceneAtEndOfFrame) {
    SceneManager::LoadScene(0);
    // Still the old scene: the request has been made, but no frame has run.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    SceneManager::LoadScene("Second");
    Step(2);
    EXPECT_TRUE(Journaled("first:OnDestroy"));
    EXPECT_LT(IndexOf("first:OnDestroy"), IndexOf("second:Awake"));
    EXPECT_EQ(GameObject::Find("first"), nullptr);
    EXPECT_NE(GameObject::Find("second"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(Scenes, UnknownSceneIsLoggedAndIgnored) {
    SceneManager::LoadScene("Nowhere");
    Step();
    EXPECT_TRUE(log_->Contains("Scene 'Nowhere' couldn't be loaded"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
}

TEST_F(Scenes, BackgroundLoadWithActivationHeldWakesNothing) {
    SceneManager::LoadScene("First");
    Step();
    auto op = SceneManager::LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    Step(10);
    // Progress stays at 0.9 for as long as activation is held, however many frames pass.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(Journaled("second:Awake"));
    EXPECT_EQ(GameObject::Find("second"), nullptr);  // staged objects are not found
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_TRUE(Journaled("second:Awake"));
    EXPECT_TRUE(Journaled("first:OnDestroy"));
    // Awake was already there after the activating step; Start is looked for after one more frame.
    Step();
    EXPECT_TRUE(Journaled("second:Start"));
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(Scenes, RoutineCanAwaitABackgroundLoad) {
    auto* holder = MakeProbe("holder");
    // The load destroys the objects of the old scene, and the holder's routine would end with them
    // before it could see the load finish.
    SceneManager::DontDestroyOnLoad(holder->gameObject());
    bool done = false;
    holder->StartCoroutine([](bool& done) -> Routine {
        auto op = SceneManager::LoadSceneAsync("First");
        co_await op;
        done = true;
    }(done));
    Step(3);
    EXPECT_TRUE(done);
}

TEST_F(Scenes, DontDestroyOnLoadObjectsSurviveLoads) {
    SceneManager::LoadScene("First");
    Step();
    auto* keeper = MakeProbe("keeper");
    auto* keeperChild = MakeProbe("keeperChild", keeper->transform());
    SceneManager::DontDestroyOnLoad(keeperChild->gameObject());  // moves its root, and so itself
    SceneManager::LoadScene("Second");
    Step();
    SceneManager::LoadScene("First");
    Step();
    EXPECT_FALSE(Journaled("keeper:OnDestroy"));
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("keeper/keeperChild"), nullptr);
    // Only the child was passed in, yet its parent is in the persistent scene too.
    EXPECT_EQ(keeper->gameObject()->scene(), &SceneManager::PersistentScene());
    // First, Second and First again: going back to a scene seen before gives a new notice.
    EXPECT_EQ(loaded.size(), 3u);
}

TEST_F(Scenes, SceneLoadedListenerOfDestroyedOwnerIsDropped) {
    auto* p = MakeProbe("listener");
    int calls = 0;
    std::string deadOwner;
    SceneManager::sceneLoaded().onDeadOwner = [&](const std::string& n) { deadOwner = n; };
    // Tied to p as its owner, so once p is destroyed the listener is not called and onDeadOwner
    // gets the name instead.
    SceneManager::sceneLoaded().Add(p, [&](Scene&) { ++calls; });
    SceneManager::LoadScene("First");  // destroys p (it lives in the old scene) before the notice
    Step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(deadOwner, "listener");
    // The hook refers to the local deadOwner, and the event it sits on is reached through a static
    // call and outlives this test, so it has to be removed here.
    SceneManager::sceneLoaded().onDeadOwner = nullptr;
}

// The scene-unloaded notice comes once the old scene's objects are gone and before the next
// scene is built, so what only the old scene used can go before the new one loads its own.
TEST_F(Scenes, UnloadedNoticeComesBetweenTheOldScenesEndAndTheNewBuild) {
    std::vector<std::string> order;
    SceneManager::RegisterScene("Third", [&order](Scene&) {
        order.push_back("build Third");
        MakeProbe("third")->logUpdates = false;
    });
    SceneManager::sceneUnloaded().Add([&order](const std::string& name) {
        order.push_back("unloaded " + name + (GameObject::Find("first") ? " (first still there)" : ""));
    });
    SceneManager::LoadScene("First");
    Step();
    SceneManager::LoadScene("Third");
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"unloaded Untitled", "unloaded First", "build Third"}));
    EXPECT_TRUE(Journaled("first:OnDestroy"));
}
