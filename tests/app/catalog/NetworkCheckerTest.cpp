// The connectivity checker in the headless engine: its dialog and blocker, the re-check on fixed
// steps with a real ping to loopback, and the dialog's three controls across real scene loads.
#include "app/catalog/NetworkChecker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/TransitionManager.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/app/catalog/LoaderFixture.h"

using namespace app;
using namespace loadertest;

namespace {

// The dialog, counting how often it is asked to show.
class CountingDialog : public UIControl {
public:
    // Counts every call, even one made while the dialog is already open; the base Show still runs,
    // so isShowing stays true to life.
    int shows = 0;
    void Show() override {
        ++shows;
        UIControl::Show();
    }
};

// Gives each scene its own TransitionManager, whose sceneToLoad shows whether OnConnection asked
// for a reload.
void RegisterSceneWithTransitions(const std::string& name) {
    engine::SceneManager::RegisterScene(name, [](engine::Scene&) {
        engine::GameObject::Create("Transitions")->AddComponent<TransitionManager>();
    });
}

}  // namespace

class NetworkCheckerTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        // Must follow the base SetUp, which clears all event handlers and resets the settings.
        // MakeChecker points the ping at loopback, so no outside network is needed.
        checker = MakeChecker();
        Step();
    }
    bool BlockerActive() const { return checker->blocker->gameObject()->activeSelf(); }
    // Advances the engine's clock, not real time. Waiting for a ping reply needs PumpUntil, which
    // sleeps between frames.
    void RunSeconds(double seconds) { eng().RunFor(seconds); }

    NetworkChecker* checker = nullptr;
};

TEST_F(NetworkCheckerTest, TwoFailuresShowTheDialogOnceAndRestartTheTimer) {
    auto* dialogObject = checker->errorDialog->gameObject();
    auto* counting = dialogObject->AddComponent<CountingDialog>();
    counting->anchoredShowPosition = {0, 0, 0};
    checker->errorDialog = counting;
    Step();
    EXPECT_TRUE(checker->connectionAvaible);
    EXPECT_FALSE(BlockerActive());

    NetworkChecker::ReportConnectionLost();
    RunSeconds(10);
    // About 20 of the 30 seconds are left here, so the final comparison with checkInterval can
    // hold only if the second report restarted the countdown.
    EXPECT_LT(checker->timeRemaining, 20.1f);
    NetworkChecker::ReportConnectionLost();
    EXPECT_EQ(counting->shows, 1);
    EXPECT_TRUE(counting->isShowing);
    EXPECT_TRUE(BlockerActive());
    EXPECT_FALSE(checker->connectionAvaible);
    EXPECT_TRUE(checker->timerIsRunning);
    EXPECT_FLOAT_EQ(checker->timeRemaining, checker->checkInterval);
}

TEST_F(NetworkCheckerTest, AfterThePingAnswersTheDialogStaysAndTheConnectionIsAvailable) {
    NetworkChecker::ReportConnectionLost();
    RunSeconds(29.9);
    EXPECT_FALSE(log_->Contains("Online checker, time has run out. Will check again."));
    // Together the two runs reach 30.1 seconds, which brackets the 30-second interval: no check at
    // 29.9, exactly one just after 30.
    RunSeconds(0.2);
    EXPECT_EQ(log_->Count("Online checker, time has run out. Will check again."), 1);
    ASSERT_TRUE(PumpUntil([&] { return checker->connectionAvaible; }));
    EXPECT_TRUE(log_->Contains("Ping time: "));
    EXPECT_FALSE(checker->timerIsRunning);
    // A good ping only marks the connection available. The dialog and blocker stay until one of
    // the dialog's controls is used.
    EXPECT_TRUE(checker->errorDialog->isShowing);
    EXPECT_TRUE(BlockerActive());

    // The timer stopped: no further checks.
    RunSeconds(31);
    EXPECT_EQ(log_->Count("Online checker, time has run out. Will check again."), 1);
}

TEST_F(NetworkCheckerTest, AFailedCheckLeavesTheConnectionLostAndChecksAgain) {
    // TearDown lifts this again, so later tests are not left offline.
    engine::Reachability::SetForcedOffline(true);
    NetworkChecker::ReportConnectionLost();
    RunSeconds(30.2);
    Step(5);
    EXPECT_FALSE(checker->connectionAvaible);
    EXPECT_TRUE(checker->timerIsRunning);
    RunSeconds(30.2);
    // Checks fall at about 30 and 60 seconds of the 60.4 run, since a failed one restarts the
    // timer. No ping time is logged while offline.
    EXPECT_EQ(log_->Count("Online checker, time has run out. Will check again."), 2);
    EXPECT_FALSE(log_->Contains("Ping time: "));
}

TEST_F(NetworkCheckerTest, OnConnectionReloadsOnlyTheNetworkScenes) {
    struct Case {
        const char* scene;
        bool reloads;
    };
    for (const Case c : {Case{"VideoPlayer", false}, Case{"Home", true}, Case{"BrandBrowser_Layered", true},
                         Case{"VideoBrowser_Layered", true}}) {
        SCOPED_TRACE(c.scene);
        RegisterSceneWithTransitions(c.scene);
        engine::SceneManager::LoadScene(c.scene);
        Step(2);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), c.scene);
        ASSERT_EQ(NetworkChecker::instance(), checker);  // kept across the load

        NetworkChecker::ReportConnectionLost();
        checker->OnConnection();
        EXPECT_FALSE(checker->errorDialog->isShowing);
        EXPECT_FALSE(BlockerActive());
        EXPECT_TRUE(checker->connectionAvaible);
        ASSERT_NE(TransitionManager::instance(), nullptr);
        // A reload names the active scene itself; an empty string means none was requested.
        // VideoPlayer is the one case that must be left alone.
        EXPECT_EQ(TransitionManager::instance()->sceneToLoad, c.reloads ? c.scene : "");
        RunSeconds(1.0);  // let a reload finish before the next case
    }

    // With the dialog closed already, the control only marks the connection available.
    checker->connectionAvaible = false;
    checker->OnConnection();
    EXPECT_TRUE(checker->connectionAvaible);
    // The active scene is still VideoBrowser_Layered, which did reload in the loop, so it is the
    // closed dialog that prevents a reload here.
    EXPECT_EQ(TransitionManager::instance()->sceneToLoad, "");
}

TEST_F(NetworkCheckerTest, TheDownloadsControlOpensTheDownloadedBrowserWithDeletionLocked) {
    std::vector<std::string> loads;
    EventHandler::onLoadScene.Subscribe(nullptr, "record", [&](const std::string& name) { loads.push_back(name); });
    NetworkChecker::ReportConnectionLost();
    Step();

    // Tapped as a child would, by the button's name.
    auto* button = engine::GameObject::Find("DownloadedBrowser");
    ASSERT_NE(button, nullptr);
    // Pressing the real button also covers its wiring to the checker, which calling the handler
    // directly would miss.
    button->GetComponent<engine::ui::Button>()->Press();
    EXPECT_TRUE(DataManager::downloadBrowserLocked);
    EXPECT_EQ(loads, std::vector<std::string>{"DownloadedBrowser"});
    EXPECT_FALSE(checker->errorDialog->isShowing);
    EXPECT_FALSE(BlockerActive());
    EXPECT_FALSE(checker->connectionAvaible);  // leaving does not mean the network is back

    NetworkChecker::ReportConnectionLost();
    engine::GameObject::Find("CloseButton")->GetComponent<engine::ui::Button>()->Press();
    EXPECT_FALSE(checker->errorDialog->isShowing);
}

TEST_F(NetworkCheckerTest, ALaterCheckerRemovesItself) {
    auto* second = engine::Instantiate(NetworkChecker::Template);
    engine::Ref<engine::GameObject> secondRef(second);
    Step(2);
    // The Ref turns false when the later object is destroyed, and the first checker must still be
    // the instance.
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(NetworkChecker::instance(), checker);
    // Living in the persistent scene is what carries the checker through scene loads.
    EXPECT_EQ(checker->gameObject()->scene(), &engine::SceneManager::PersistentScene());
}
