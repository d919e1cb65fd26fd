// The back key: the newest registered handler takes it, then the one before; the quitter at the
// bottom; destroyed handlers never called; the independent action lists.
#include "app/shell/AndroidBackButtonListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/AndroidBackButton.h"
#include "app/shell/AndroidEscapeQuitter.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "tests/app/shell/ShellFixture.h"

using app::AndroidBackButtonListener;

namespace {

// Names of the popups in the order in which they took the key. It is shared by all popups and
// outlives each test, so the fixture empties it during setup.
std::vector<std::string> closed;

// A popup that registers when it opens and removes itself when it closes.
class Popup : public engine::Behaviour, public app::IAndroidBackButtonHandler {
public:
    // Opening again registers again; the listener has to cope with a handler it already holds.
    void Open() { AndroidBackButtonListener::NotifyMe(this); }
    void HandleAndroidBackButton() override {
        closed.push_back(name());
        // The popup removes itself from inside the listener's call, so the listener must allow its
        // list to change while it is handing out a key.
        AndroidBackButtonListener::RemoveMe(this);
    }
    void OnDestroy() override {
        // An orderly popup takes its entry away when destroyed. A forgetful one leaves it behind,
        // which lets a test check that the listener copes by itself.
        if (!forgetful) AndroidBackButtonListener::RemoveMe(this);
    }
    bool forgetful = false;
};

class BackKeyTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        closed.clear();
    }
    Popup* MakePopup(const std::string& name) { return engine::GameObject::Create(name)->AddComponent<Popup>(); }
};

TEST_F(BackKeyTest, TheNewestPopupTakesTheKeyThenTheOlderOne) {
    Popup* first = MakePopup("First");
    Popup* second = MakePopup("Second");
    first->Open();
    second->Open();
    // Nobody in this test creates the listener by hand; it has to exist once the popups have
    // registered.
    ASSERT_NE(AndroidBackButtonListener::instance(), nullptr);
    EXPECT_EQ(AndroidBackButtonListener::instance()->gameObject()->name(), "AndroidBackButtonListener");
    PressBackKey();
    // One press serves one handler. "First" is still registered and gets its turn only with the
    // next press, after "Second" has removed itself.
    EXPECT_EQ(closed, (std::vector<std::string>{"Second"}));
    PressBackKey();
    EXPECT_EQ(closed, (std::vector<std::string>{"Second", "First"}));
    PressBackKey();  // nobody left: nothing happens
    EXPECT_EQ(closed.size(), 2u);
    // The key is taken on the frame it goes down, not while it is held.
    first->Open();
    Frame([] { engine::Input::FeedKey(engine::KeyCode::Escape, true); });
    Frame();
    Frame();
    EXPECT_EQ(closed.size(), 3u);
}

TEST_F(BackKeyTest, ReopeningMovesAPopupToTheFrontWithoutDoublingIt) {
    Popup* first = MakePopup("First");
    Popup* second = MakePopup("Second");
    first->Open();
    second->Open();
    first->Open();
    // Three registrations leave two entries, as the second one for "First" moves it instead of
    // adding it. The order is then Second, First, and the newest is served first, so "First"
    // closes before "Second".
    EXPECT_EQ(AndroidBackButtonListener::instance()->eventHandlers.size(), 2u);
    PressBackKey();
    PressBackKey();
    EXPECT_EQ(closed, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(BackKeyTest, ADestroyedPopupIsNeverCalled) {
    Popup* first = MakePopup("First");
    Popup* second = MakePopup("Second");
    first->Open();
    second->Open();
    second->forgetful = true;  // destroyed without removing itself
    // The newest entry now belongs to a destroyed popup. The press must pass over it and reach
    // "First" at once, without being lost on the dead entry.
    engine::Object::Destroy(second->gameObject());
    Frame();
    PressBackKey();
    EXPECT_EQ(closed, (std::vector<std::string>{"First"}));
}

TEST_F(BackKeyTest, TheQuitterQuitsOnlyWhenNoPopupIsAboveIt) {
    engine::GameObject::Create("Quitter")->AddComponent<app::AndroidEscapeQuitter>();
    Popup* popup = MakePopup("Popup");
    popup->Open();
    // The quitter was there before the popup opened, yet the popup takes this press whole: it
    // closes and the app stays open.
    PressBackKey();
    EXPECT_EQ(closed, (std::vector<std::string>{"Popup"}));
    EXPECT_FALSE(eng().quitRequested());
    // With the popup gone, the key going down is enough to quit; no release is needed.
    Frame([] { engine::Input::FeedKey(engine::KeyCode::Escape, true); });
    EXPECT_TRUE(eng().quitRequested());
}

TEST_F(BackKeyTest, TheListenerGoesWithItsSceneUnlessItLivesForever) {
    engine::SceneManager::RegisterScene("A", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("B", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("A");
    Frame();
    MakePopup("Popup")->Open();
    engine::SceneManager::LoadScene("B");
    Frame();
    // The listener created in scene A is not kept across the load, so the instance must read null
    // and not point at a destroyed object.
    EXPECT_EQ(AndroidBackButtonListener::instance(), nullptr);

    MakePopup("Popup")->Open();
    // From here on the listener survives scene loads. Only the listener is kept: the popups
    // registered with it still belong to their scene.
    AndroidBackButtonListener::LiveForever();
    engine::SceneManager::LoadScene("A");
    Frame();
    ASSERT_NE(AndroidBackButtonListener::instance(), nullptr);
    // Its popup went with scene B: the key reaches no one.
    PressBackKey();
    EXPECT_TRUE(closed.empty());
}

TEST_F(BackKeyTest, BackButtonActionsRunOnTheKeyWhileInvokeEventIsOn) {
    auto* back = engine::GameObject::Create("Back")->AddComponent<app::AndroidBackButton>();
    int runs = 0;
    // Every action in the list runs for a single press, so two entries bring the count to 2.
    back->_onEscapeClicked = {[&] { ++runs; }, [&] { ++runs; }};
    PressBackKey();
    EXPECT_EQ(runs, 2);
    app::AndroidBackButton::invokeEvent = false;
    PressBackKey();
    EXPECT_EQ(runs, 2);
    // The switch is static and affects every back button, so it is turned on again both for the
    // last part of this test and for the tests after it.
    app::AndroidBackButton::invokeEvent = true;
    back->_onEscapeClicked = {[back] { back->QuitApplication(); }};
    PressBackKey();
    // QuitApplication is an ordinary action here: it runs because it is in the list, and no
    // AndroidEscapeQuitter is made in this test.
    EXPECT_TRUE(eng().quitRequested());
    EXPECT_TRUE(log_->Contains("Quit by ESC/Android Back Button"));
}

}  // namespace
