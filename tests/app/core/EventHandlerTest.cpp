#include "app/core/EventHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

using app::EventHandler;
using engine::GameObject;

namespace {

std::vector<std::string> calls;

// A subscriber component; `forgetful` ones never unsubscribe (the fault the hub reports).
class Listener : public engine::Behaviour {
public:
    bool forgetful = false;
    void Start() override { EventHandler::onReloadScroller.Subscribe(this, &Listener::OnReloadScroller); }
    void OnDestroy() override {
        if (!forgetful) EventHandler::onReloadScroller.Unsubscribe(this, &Listener::OnReloadScroller);
    }
    void OnReloadScroller() { calls.push_back(name()); }
    void OnLoadScene(const std::string& scene) { calls.push_back(name() + ":" + scene); }
    void OnLoadSceneOther(const std::string& scene) { calls.push_back(name() + "/other:" + scene); }
};

class HubTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EventHandler::ClearAll();
        calls.clear();
    }
    void TearDown() override {
        EventHandler::ClearAll();
        EngineTest::TearDown();
    }
    Listener* Make(const std::string& name) { return GameObject::Create(name)->AddComponent<Listener>(); }
};

// Subscribes a recorder under an explicit key, raises, and hands back what the handler saw.
template <typename... Args, typename... Given>
std::vector<std::tuple<std::decay_t<Args>...>> RoundTrip(app::HubEvent<void(Args...)>& list,
                                                         void (*raise)(Args...), Given... given) {
    std::vector<std::tuple<std::decay_t<Args>...>> seen;
    list.Subscribe(nullptr, "recorder", [&seen](Args... args) { seen.emplace_back(args...); });
    raise(given...);
    list.Unsubscribe(nullptr, "recorder");
    raise(given...);  // no subscriber any more: nothing happens
    return seen;
}

TEST_F(HubTest, EveryEventDeliversItsArgumentsAndDoesNothingWithoutSubscribers) {
    using V = std::vector<std::string>;
    auto* tool = GameObject::Create("CrayonButton");
    app::ColorSelectionButton* button = nullptr;  // the hub only passes it through
    EXPECT_EQ(RoundTrip(EventHandler::onLoadScene, &EventHandler::OnLoadScene, std::string("Home")),
              (std::vector<std::tuple<std::string>>{{"Home"}}));
    EXPECT_EQ(RoundTrip(EventHandler::onDescriptionDowloaded, &EventHandler::OnDescriptionDowloaded, V{"a", "b"}),
              (std::vector<std::tuple<V>>{{V{"a", "b"}}}));
    EXPECT_EQ(RoundTrip(EventHandler::onDownloading, &EventHandler::OnDownloading, std::string("v1"), 0.5f),
              (std::vector<std::tuple<std::string, float>>{{"v1", 0.5f}}));
    EXPECT_EQ(RoundTrip(EventHandler::onPlaySoundByIndex, &EventHandler::OnPlaySoundByIndex, 7),
              (std::vector<std::tuple<int>>{{7}}));
    EXPECT_EQ(RoundTrip(EventHandler::onColorSelected, &EventHandler::OnColorSelected, button).size(), 1u);
    EXPECT_EQ(std::get<0>(RoundTrip(EventHandler::onToolSelected, &EventHandler::OnToolSelected, tool).at(0)), tool);
    const std::vector<std::pair<app::HubEvent<void()>*, void (*)()>> plain = {
        {&EventHandler::onReloadScroller, &EventHandler::OnReloadScroller},
        {&EventHandler::onLanguageChanged, &EventHandler::OnLanguageChanged},
        {&EventHandler::onShowChildLock, &EventHandler::OnShowChildLock},
        {&EventHandler::onChildLockUnlocked, &EventHandler::OnChildLockUnlocked},
        {&EventHandler::onChildLockError, &EventHandler::OnChildLockError},
        {&EventHandler::onCalculatorCorrect, &EventHandler::OnCalculatorCorrect},
        {&EventHandler::onTimeLockActivated, &EventHandler::OnTimeLockActivated},
        {&EventHandler::onLockDeletion, &EventHandler::OnLockDeletion},
        {&EventHandler::onUnlockDeletion, &EventHandler::OnUnlockDeletion},
        {&EventHandler::onMessageHandlerUpdated, &EventHandler::OnMessageHandlerUpdated},
        {&EventHandler::onCrayonSelected, &EventHandler::OnCrayonSelected},
        {&EventHandler::onActivityBarOpened, &EventHandler::OnActivityBarOpened},
        {&EventHandler::onActivityBarClosed, &EventHandler::OnActivityBarClosed},
        {&EventHandler::onUploadedItem, &EventHandler::OnUploadedItem},
    };
    for (auto& [list, raise] : plain) {
        SCOPED_TRACE(list->name());
        EXPECT_EQ(RoundTrip(*list, raise).size(), 1u);
    }
    // The string events, each through its own raise operation.
    const std::vector<std::pair<app::HubEvent<void(const std::string&)>*, void (*)(const std::string&)>> texts = {
        {&EventHandler::onAssetDownloaded, &EventHandler::OnAssetDownloaded},
        {&EventHandler::onStreamVideo, &EventHandler::OnStreamVideo},
        {&EventHandler::onVideoDownloaded, &EventHandler::OnVideoDownloaded},
        {&EventHandler::onVideoCached, &EventHandler::OnVideoCached},
        {&EventHandler::onBookTrigger, &EventHandler::OnBookTrigger},
        {&EventHandler::onPlaySoundByString, &EventHandler::OnPlaySoundByString},
    };
    for (auto& [list, raise] : texts) {
        SCOPED_TRACE(list->name());
        const auto seen = RoundTrip(*list, raise, std::string("videos/a.mp4"));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(std::get<0>(seen[0]), "videos/a.mp4");
    }
}

TEST_F(HubTest, HandlersRunInSubscriptionOrderBeforeTheRaiseReturns) {
    auto* a = Make("A");
    auto* b = Make("B");
    EventHandler::onLoadScene.Subscribe(b, &Listener::OnLoadScene);
    EventHandler::onLoadScene.Subscribe(a, &Listener::OnLoadScene);
    EventHandler::OnLoadScene("Home");
    EXPECT_EQ(calls, (std::vector<std::string>{"B:Home", "A:Home"}));
}

TEST_F(HubTest, TwiceSubscribedRunsTwiceAndUnsubscribeRemovesTheLastEqualEntry) {
    auto* a = Make("A");
    auto* b = Make("B");
    auto& list = EventHandler::onLoadScene;
    list.Subscribe(a, &Listener::OnLoadScene);
    list.Subscribe(b, &Listener::OnLoadScene);
    list.Subscribe(a, &Listener::OnLoadScene);
    EventHandler::OnLoadScene("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"A:x", "B:x", "A:x"}));

    calls.clear();
    list.Unsubscribe(a, &Listener::OnLoadScene);  // the later A goes, the first stays in front of B
    EventHandler::OnLoadScene("y");
    EXPECT_EQ(calls, (std::vector<std::string>{"A:y", "B:y"}));

    // Not equal: another operation of the same owner, the same operation of another owner, a key.
    calls.clear();
    list.Unsubscribe(a, &Listener::OnLoadSceneOther);
    list.Unsubscribe(Make("C"), &Listener::OnLoadScene);
    list.Unsubscribe(a, "OnLoadScene");
    EventHandler::OnLoadScene("z");
    EXPECT_EQ(calls, (std::vector<std::string>{"A:z", "B:z"}));
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(HubTest, ExplicitKeysAndFreeFunctionsFollowTheSameRules) {
    static int freeCalls = 0;
    freeCalls = 0;
    auto* a = Make("A");
    auto& list = EventHandler::onReloadScroller;
    list.Subscribe(a, "k", [] { calls.push_back("k1"); });
    list.Subscribe(a, "k", [] { calls.push_back("k2"); });
    list.Subscribe(+[] { ++freeCalls; });  // a different function each lambda: never equal
    void (*fn)() = [] { ++freeCalls; };
    list.Subscribe(fn);
    list.Subscribe(fn);
    EventHandler::OnReloadScroller();
    EXPECT_EQ(calls, (std::vector<std::string>{"k1", "k2"}));
    EXPECT_EQ(freeCalls, 3);

    calls.clear();
    list.Unsubscribe(a, "k");  // removes the entry added last under that key
    list.Unsubscribe(fn);
    EventHandler::OnReloadScroller();
    EXPECT_EQ(calls, (std::vector<std::string>{"k1"}));
    EXPECT_EQ(freeCalls, 5);
}

// The rule for changes during a raise: the raise walks the list as it began, minus removals.
TEST_F(HubTest, SubscribingAndUnsubscribingDuringARaiseKeepTheListIntact) {
    auto* a = Make("A");
    auto* b = Make("B");
    auto* c = Make("C");
    auto& list = EventHandler::onLoadScene;
    list.Subscribe(a, "adder", [&](const std::string&) {
        calls.push_back("adder");
        list.Subscribe(c, &Listener::OnLoadScene);  // joins from the next raise on
    });
    list.Subscribe(a, "remover", [&](const std::string&) {
        calls.push_back("remover");
        list.Unsubscribe(b, &Listener::OnLoadScene);  // B's turn is still to come: B is skipped
        list.Unsubscribe(a, "remover");               // and itself, while running
    });
    list.Subscribe(b, &Listener::OnLoadScene);
    EventHandler::OnLoadScene("1");
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "remover"}));

    calls.clear();
    EventHandler::OnLoadScene("2");
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "C:2"}));
    EXPECT_EQ(list.size(), 3u);  // adder, C, C
}

TEST_F(HubTest, ATwiceSubscribedHandlerThatUnsubscribesOnceDuringTheRaiseLosesItsLaterEntry) {
    auto* a = Make("A");
    auto& list = EventHandler::onReloadScroller;
    auto self = [&] {
        calls.push_back("self");
        list.Unsubscribe(a, "self");
    };
    list.Subscribe(a, "self", self);
    list.Subscribe(a, "self", self);
    EventHandler::OnReloadScroller();
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(HubTest, NestedRaisesWalkTheirOwnCopyOfTheList) {
    auto* a = Make("A");
    auto* b = Make("B");
    auto& list = EventHandler::onLoadScene;
    list.Subscribe(a, "nest", [&](const std::string& scene) {
        calls.push_back("nest:" + scene);
        if (scene == "outer") {
            list.Subscribe(b, &Listener::OnLoadScene);
            EventHandler::OnLoadScene("inner");
        }
    });
    EventHandler::OnLoadScene("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"nest:outer", "nest:inner", "B:inner"}));
}

TEST_F(HubTest, ADestroyedComponentNeverRunsAndAForgottenSubscriptionIsReported) {
    auto* tidy = Make("TidyBrowser");
    auto* forgetful = Make("ForgetfulBrowser");
    forgetful->forgetful = true;
    Step();  // both start and subscribe
    EventHandler::OnReloadScroller();
    EXPECT_EQ(calls, (std::vector<std::string>{"TidyBrowser", "ForgetfulBrowser"}));

    engine::Object::Destroy(tidy->gameObject());
    engine::Object::Destroy(forgetful->gameObject());
    Step();
    calls.clear();
    EventHandler::OnReloadScroller();
    EventHandler::OnReloadScroller();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log_->Count("EventHandler.onReloadScroller: dropped a handler of destroyed \"ForgetfulBrowser\""), 1);
    EXPECT_EQ(log_->Count("TidyBrowser"), 0);
    EXPECT_TRUE(EventHandler::onReloadScroller.empty());
}

TEST_F(HubTest, AHandlerThatDestroysALaterSubscriberStopsItsTurn) {
    auto* killer = Make("Killer");
    auto* victim = Make("Victim");
    victim->forgetful = true;
    auto& list = EventHandler::onReloadScroller;
    list.Subscribe(killer, "kill", [&] { engine::Object::DestroyImmediate(victim->gameObject()); });
    list.Subscribe(victim, &Listener::OnReloadScroller);
    EventHandler::OnReloadScroller();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log_->Contains("dropped a handler of destroyed \"Victim\""));
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(HubTest, SubscribingDropsEntriesOfDestroyedOwnersSoListsDoNotGrow) {
    auto& list = EventHandler::onLanguageChanged;
    for (int i = 0; i < 5; ++i) {
        auto* go = GameObject::Create("LocalizedText");
        list.Subscribe(go, "refresh", [] {});
        engine::Object::DestroyImmediate(go);
    }
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(log_->Count("EventHandler.onLanguageChanged: dropped a handler"), 4);
}

}  // namespace
