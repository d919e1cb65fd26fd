// The remote notice against a real HTTP server on loopback (and the demo store over file://, as
// the app reads it by default), with the headless engine's fixed-step clock.
#include "app/parental/MessageHandler.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>

#include "app/catalog/AWSItemType.h"
#include "app/catalog/NetworkChecker.h"
#include "app/core/EventHandler.h"
#include "app/localization/Localizer.h"
#include "app/parental/INewContentStar.h"
#include "app/shell/UIControl.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "tests/app/catalog/CatalogFixture.h"
#include "tests/app/catalog/LoaderFixture.h"
#include "tests/engine/net/LoopbackHttpServer.h"

using namespace app;
using engine::SystemLanguage;

namespace {

namespace fs = std::filesystem;

// Three sections split by semicolons, each with its own prefix; the names inside a section are
// split by spaces. The tests therefore expect three entries in messageInfo, and summer.mp4 counts
// as new for videos but not for books.
constexpr const char* kNotice = "videos: summer.mp4 winter.mp4;books: bedtime.book;unlocked: SnowmanGame";
// In seconds, the unit Jump takes: 23 * kHour is 82800 s.
constexpr double kHour = 3600.0;

// The home screen's star as the handler sees it.
struct TestStar : engine::Behaviour, INewContentStar {
    // Held as a Ref and compared with the living handler after each scene load, so the star must
    // have been given the handler that replaced an older one.
    engine::Ref<MessageHandler> handler;
    // Counted apart from shown, because after a failed fetch the star is still handed the handler
    // but must not be lit: initiated is 1 and shown is 0.
    int initiated = 0;
    int shown = 0;
    void Initiate(MessageHandler* h) override {
        handler = h;
        ++initiated;
    }
    void ShowStar() override { ++shown; }
};

// Serves the notice from a loopback server that each test steers through status, body and stall,
// while updates counts the hub events a fetch raises. A test makes the Localizer first and the
// handler second, since the handler builds its address from the language at its start, then steps
// frames until the check is over.
class NoticeTest : public loadertest::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        ASSERT_TRUE(server.ok());
        // Has to be set before any handler exists: the handler fixes its full address at its
        // start, and the tests compare that address with this server's.
        engine::Config::Global().Set("content.base_url", server.Url("/"));
        server.Route("/Messages/english/message.txt", [this](const tums::test::HttpRequest&, tums::test::HttpConnection& c) {
            // A stalled request has already reached the server, so requestCount includes it while
            // the client still waits. If the wait ends without the gate being opened, the route
            // returns and writes no answer.
            if (stall && !server.GetGate("answer").Wait(server.stopping())) return;
            c.Respond(status, body);
        });
        // Successful fetches raise this event and failed ones do not, so the count tells how many
        // notices really came in.
        app::EventHandler::onMessageHandlerUpdated.Subscribe(nullptr, "count", [this] { ++updates; });
        engine::SceneManager::RegisterScene("Home", [](engine::Scene&) {
            engine::GameObject::Create("NewContentStar")->AddComponent<TestStar>();
        });
        engine::SceneManager::RegisterScene("Plain", [](engine::Scene&) {});
    }
    void TearDown() override {
        engine::Time::fixedDeltaTime = 0.02f;
        // Releases a request that a stalled test may have left waiting, before the base class
        // takes the engine down.
        server.GetGate("answer").Open();
        LoaderTest::TearDown();
    }

    // Call it before MakeHandler: the language set here decides which folder the handler asks for.
    Localizer* MakeKeeper(SystemLanguage language) {
        auto* keeper = engine::GameObject::Create("Localizer")->AddComponent<Localizer>();
        keeper->ChangeLanguage(language);
        return keeper;
    }
    MessageHandler* MakeHandler() {
        return engine::Instantiate(MessageHandler::Template)->GetComponent<MessageHandler>();
    }
    // The first check runs 1 s after the handler starts; frames until it has finished.
    bool FinishCheck(MessageHandler* handler) {
        // The flag alone is not enough, as no check is running during the first second either; the
        // log line proves that one has begun. That line stays in the log, so this helper fits only
        // the first check of a test. Later waits look at requestCount instead.
        return PumpUntil([&] { return !handler->checkingAfterNewInfo && log_->Contains("Getting Message: "); });
    }
    // Moves the engine clock on by `seconds` in one frame, without millions of fixed steps.
    void Jump(double seconds) {
        // With steps of 600 s, a jump of 23 hours (82800 s) takes 138 fixed steps; at 0.02 s it
        // would take 4,140,000.
        engine::Time::fixedDeltaTime = 600.0f;
        eng().SetNextDeltaTime(seconds);
        Step();
        // Put back at once, so that the frames stepped after the jump run on the usual fixed step
        // again.
        engine::Time::fixedDeltaTime = 0.02f;
    }

    tums::test::LoopbackHttpServer server;
    // Atomic, like stall, because the route reads it on the server's side while the test goes on
    // stepping frames.
    std::atomic<int> status{200};
    std::string body = kNotice;
    std::atomic<bool> stall{false};
    int updates = 0;
};

// Follows one notice from the address through the first fetch to the lookups: new items are looked
// up by name and kind, enabled content by name alone.
TEST_F(NoticeTest, TheNoticeTellsNewItemsByKindAndEnabledContent) {
    MakeKeeper(SystemLanguage::English);
    MessageHandler* handler = MakeHandler();
    Step(2);
    EXPECT_EQ(handler->messageUrl, server.Url("/Messages/english/message.txt"));
    // Until the first fetch nothing is new and nothing is switched on.
    EXPECT_FALSE(handler->CheckIfIsNew("summer.mp4", static_cast<int>(AWS_ITEM_TYPE::VIDEO)));
    EXPECT_FALSE(handler->CheckIfContentEnabled("SnowmanGame"));

    // The first check waits a second.
    Step(48);
    // The 2 steps above and these 48 make 50, one second at 0.02 s each, and the fetch must not
    // have begun by then.
    EXPECT_FALSE(log_->Contains("Getting Message: "));
    ASSERT_TRUE(FinishCheck(handler));
    EXPECT_EQ(log_->Count("Getting Message: " + server.Url("/Messages/english/message.txt")), 1);
    EXPECT_TRUE(handler->newMessage);
    EXPECT_EQ(updates, 1);
    ASSERT_TRUE(handler->messageText);
    EXPECT_EQ(handler->messageText->text(), kNotice);
    // One entry for each part between semicolons: videos, books, unlocked.
    EXPECT_EQ(handler->messageInfo.size(), 3u);

    struct Case {
        const char* name;
        AWS_ITEM_TYPE kind;
        bool isNew;
    };
    // The name is trimmed, so " winter.mp4\n" is found, and it counts only within the section of
    // its kind. Empty and blank names need their own cases: an empty string is found inside any
    // text, so a plain substring search would call it new.
    const Case cases[] = {
        {"summer.mp4", AWS_ITEM_TYPE::VIDEO, true},    {"winter.mp4", AWS_ITEM_TYPE::VIDEO, true},
        {" winter.mp4\n", AWS_ITEM_TYPE::VIDEO, true}, {"summer.mp4", AWS_ITEM_TYPE::BOOK, false},
        {"bedtime.book", AWS_ITEM_TYPE::BOOK, true},   {"bedtime.book", AWS_ITEM_TYPE::VIDEO, false},
        {"summer.mp4", AWS_ITEM_TYPE::MUSIC, false},   {"summer.mp4", AWS_ITEM_TYPE::GAME, false},
        {"autumn.mp4", AWS_ITEM_TYPE::VIDEO, false},   {"", AWS_ITEM_TYPE::VIDEO, false},
        {"  ", AWS_ITEM_TYPE::BOOK, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handler->CheckIfIsNew(c.name, static_cast<int>(c.kind)), c.isNew)
            << "'" << c.name << "' as " << static_cast<int>(c.kind);
    // A number that stands for none of the kinds used above must give false, even for a name the
    // notice does list.
    EXPECT_FALSE(handler->CheckIfIsNew("summer.mp4", 99));
    // The log quotes the whole matching entry with its prefix, which shows that the hit came from
    // the section of the right kind.
    EXPECT_TRUE(log_->Contains("FOUND NEW VIDEO: videos: summer.mp4 winter.mp4"));
    EXPECT_TRUE(log_->Contains("FOUND NEW BOOK: books: bedtime.book"));

    EXPECT_TRUE(handler->CheckIfContentEnabled("SnowmanGame"));
    EXPECT_TRUE(handler->CheckIfContentEnabled(" SnowmanGame "));
    EXPECT_TRUE(log_->Contains("Content unlocked SnowmanGame unlocked: SnowmanGame"));
    // A name that stands only in the list of new videos switches nothing on.
    for (const char* id : {"summer.mp4", "TrainGame", ""}) EXPECT_FALSE(handler->CheckIfContentEnabled(id)) << id;
}

// Makes a new handler for each language and then switches the language under it. In the German
// round that switch changes nothing, so the other five rounds are the ones that prove the address
// stays.
TEST_F(NoticeTest, TheAddressUsesTheUiLanguageAtStartOnly) {
    const std::array<std::pair<SystemLanguage, const char*>, 6> languages = {{
        {SystemLanguage::Swedish, "swedish"},
        {SystemLanguage::Norwegian, "norwegian"},
        {SystemLanguage::Danish, "danish"},
        {SystemLanguage::Finnish, "finnish"},
        {SystemLanguage::German, "german"},
        {SystemLanguage::English, "english"},
    }};
    Localizer* keeper = MakeKeeper(SystemLanguage::English);
    for (const auto& [language, folder] : languages) {
        keeper->ChangeLanguage(language);
        MessageHandler* handler = MakeHandler();
        Step(2);
        EXPECT_EQ(handler->messageUrl, server.Url("/Messages/" + std::string(folder) + "/message.txt"));
        // The address stays when the language changes later.
        keeper->ChangeLanguage(SystemLanguage::German);
        // Gives the handler a frame in which it could react to the new language before the address
        // is compared again.
        Step();
        EXPECT_EQ(handler->messageUrl, server.Url("/Messages/" + std::string(folder) + "/message.txt"));
    }
    // Each handler replaced the one before it.
    EXPECT_EQ(engine::FindObjectsOfType<MessageHandler>(true).size(), 1u);
}

TEST_F(NoticeTest, TheHandlerOutlivesScenesAndHandsItselfToEachStar) {
    MakeKeeper(SystemLanguage::English);
    MessageHandler* handler = MakeHandler();
    ASSERT_TRUE(FinishCheck(handler));
    // A Ref and not the raw pointer, because the test later asks whether this handler has been
    // destroyed, which a raw pointer could not tell.
    engine::Ref<MessageHandler> kept(handler);

    engine::SceneManager::LoadScene("Home");
    Step(2);
    ASSERT_TRUE(kept);
    EXPECT_EQ(MessageHandler::instance(), kept.get());
    auto* star = engine::FindObjectOfType<TestStar>();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->handler.get(), kept.get());
    EXPECT_EQ(star->initiated, 1);
    // The first fetch succeeded before the scene loaded, so the star is lit as soon as it meets
    // the handler.
    EXPECT_EQ(star->shown, 1);

    // The box opens from the star and closes with the back key.
    kept->ShowInfoBox();
    ASSERT_TRUE(kept->messageBox);
    EXPECT_TRUE(kept->messageBox->isShowing);
    kept->HandleAndroidBackButton();
    EXPECT_FALSE(kept->messageBox->isShowing);

    // A later scene's handler replaces this one and answers at once with what it knew.
    engine::SceneManager::LoadScene("Plain");
    Step(2);
    MessageHandler* newer = MakeHandler();
    // Asked before the new handler has had a single frame, so the answer can only come from what
    // the earlier handler had fetched.
    EXPECT_TRUE(newer->CheckIfIsNew("winter.mp4", static_cast<int>(AWS_ITEM_TYPE::VIDEO)));
    Step(2);
    EXPECT_FALSE(kept);
    EXPECT_EQ(MessageHandler::instance(), newer);
    EXPECT_EQ(newer->messageText->text(), kNotice);
    engine::SceneManager::LoadScene("Home");
    Step(2);
    // The first star went with its scene, so the pointer has to be looked up again.
    star = engine::FindObjectOfType<TestStar>();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->handler.get(), newer);
}

// Walks the clock across the 24-hour limit: 23 hours bring no fetch, 25 bring one, and 23 more
// bring none.
TEST_F(NoticeTest, MoreThanADayAfterTheLastFetchTheNoticeIsFetchedAgain) {
    MakeKeeper(SystemLanguage::English);
    MessageHandler* handler = MakeHandler();
    ASSERT_TRUE(FinishCheck(handler));
    ASSERT_EQ(server.requestCount(), 1);

    Jump(23 * kHour);
    // Leaves some frames in which a check that was due would start, so the unchanged count means
    // something.
    Step(30);
    EXPECT_EQ(log_->Count("Getting Message: "), 1);

    Jump(2 * kHour);  // 25 hours since the fetch
    // Both conditions are needed: the flag is also down before the check starts, and the count
    // rises while the answer is still on its way.
    ASSERT_TRUE(PumpUntil([&] { return !handler->checkingAfterNewInfo && server.requestCount() == 2; }));
    EXPECT_EQ(log_->Count("Getting Message: "), 2);
    EXPECT_EQ(updates, 2);

    // The day counts again from that fetch.
    Jump(23 * kHour);
    Step(30);
    // It is now 48 hours since the first fetch but only 23 since the second. A handler that still
    // counted from the first would have asked a third time.
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(NoticeTest, ASecondCheckWhileOneRunsStartsNothing) {
    MakeKeeper(SystemLanguage::English);
    // Set before the handler is made, so that its very first request is the one held back.
    stall = true;
    MessageHandler* handler = MakeHandler();
    ASSERT_TRUE(PumpUntil([&] { return server.requestCount() == 1; }));
    EXPECT_TRUE(handler->checkingAfterNewInfo);
    for (int i = 0; i < 3; ++i) {
        handler->CheckIfNewInfo();
        // Ten frames after each call give a wrongly started second check time to show up in the
        // log and on the server.
        Step(10);
    }
    EXPECT_EQ(log_->Count("Getting Message: "), 1);
    EXPECT_EQ(server.requestCount(), 1);

    // The gate stays open from here on, so the later check passes straight through although stall
    // is still true.
    server.GetGate("answer").Open();
    ASSERT_TRUE(PumpUntil([&] { return !handler->checkingAfterNewInfo; }));
    EXPECT_TRUE(handler->newMessage);
    handler->CheckIfNewInfo();
    ASSERT_TRUE(PumpUntil([&] { return !handler->checkingAfterNewInfo && server.requestCount() == 2; }));
    // One update for each finished fetch; the three calls made during the first one add nothing.
    EXPECT_EQ(updates, 2);
}

// Starts from one good fetch, then fails in three ways. Each failure must clear newMessage, raise
// no update and leave text and entries as they were; only failures without any answer mark the
// connection as lost.
TEST_F(NoticeTest, AFailedFetchKeepsTheEntriesAndShowsNoStar) {
    MakeKeeper(SystemLanguage::English);
    NetworkChecker* checker = MakeChecker();
    MessageHandler* handler = MakeHandler();
    ASSERT_TRUE(FinishCheck(handler));
    ASSERT_TRUE(handler->newMessage);

    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool connectionLost;
    };
    // Nothing listens on this port, so the connection is refused instead of running into the time
    // limit.
    const std::string refused = "http://127.0.0.1:" + std::to_string(loadertest::ClosedLoopbackPort()) + "/message.txt";
    const Case cases[] = {
        {"refused", [&] { handler->messageUrl = refused; }, true},
        {"time-out", [&] { stall = true; }, true},
        // The host answered, so the network is there; only the notice is missing.
        {"HTTP 404", [&] { status = 404; body = "gone"; }, false},
    };
    // Kept because the first case overwrites messageUrl, and the later cases need the real address
    // again.
    const std::string address = handler->messageUrl;
    for (const Case& c : cases) {
        handler->messageUrl = address;
        stall = false;
        status = 200;
        body = kNotice;
        // The previous round ended by opening the gate. Without closing it again, the stalled
        // request would be answered and the time-out case would succeed.
        server.GetGate("answer").Reset();
        checker->connectionAvaible = true;
        // Raised by hand, so that finding it false afterwards proves this failure cleared it.
        handler->newMessage = true;
        const int updatesBefore = updates;
        c.arrange();

        handler->CheckIfNewInfo();
        ASSERT_TRUE(PumpUntil([&] { return !handler->checkingAfterNewInfo; })) << c.what;
        EXPECT_FALSE(handler->newMessage) << c.what;
        EXPECT_EQ(!checker->connectionAvaible, c.connectionLost) << c.what;
        EXPECT_EQ(updates, updatesBefore) << c.what;
        EXPECT_TRUE(handler->CheckIfIsNew("summer.mp4", static_cast<int>(AWS_ITEM_TYPE::VIDEO))) << c.what;
        EXPECT_TRUE(handler->CheckIfContentEnabled("SnowmanGame")) << c.what;
        EXPECT_EQ(handler->messageText->text(), kNotice) << c.what;

        engine::SceneManager::LoadScene("Home");
        Step(2);
        auto* star = engine::FindObjectOfType<TestStar>();
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->initiated, 1) << c.what;
        EXPECT_EQ(star->shown, 0) << c.what;
        // Lets go of the request the time-out case left waiting, so that it does not hang on into
        // the next round.
        server.GetGate("answer").Open();
    }
    // Exactly one error line for each of the three failures.
    EXPECT_EQ(log_->Count("Error: "), 3);
}

// The demo store publishes a notice for every UI language, naming items it holds.
TEST_F(NoticeTest, TheDemoStoreNoticeOfEveryUiLanguageNamesItsOwnItems) {
    const fs::path demo = fs::path(TUMS_BINARY_DIR) / "demo-store";
    if (!fs::exists(demo / ".stamp")) GTEST_SKIP() << "the demo store has not been generated";
    UseLocalStore(demo);
    const std::array<std::pair<SystemLanguage, const char*>, 6> languages = {{
        {SystemLanguage::Swedish, "swedish"},
        {SystemLanguage::Norwegian, "norwegian"},
        {SystemLanguage::Danish, "danish"},
        {SystemLanguage::Finnish, "finnish"},
        {SystemLanguage::German, "german"},
        {SystemLanguage::English, "english"},
    }};
    Localizer* keeper = MakeKeeper(SystemLanguage::English);
    for (const auto& [language, folder] : languages) {
        keeper->ChangeLanguage(language);
        MessageHandler* handler = MakeHandler();
        const std::string key = "Messages/" + std::string(folder) + "/message.txt";
        // Waits for the log line with this language's own path, since lines from earlier rounds
        // are still in the log.
        ASSERT_TRUE(PumpUntil([&] {
            return log_->Contains("Getting Message: file://" + (demo / key).string()) && !handler->checkingAfterNewInfo;
        })) << folder;
        ASSERT_TRUE(handler->newMessage) << folder;
        EXPECT_EQ(handler->messageText->text(), catalogtest::ReadFile(demo / key)) << folder;
        EXPECT_TRUE(handler->CheckIfContentEnabled("SnowmanGame")) << folder;
        // Finnish has no content of its own; its notice names the English store's items.
        const std::string content = std::string(folder) == "finnish" ? "english" : folder;
        // Counts the names really checked; without it the loops below would pass on a notice that
        // lists nothing.
        int named = 0;
        // Each prefix goes with the kind to ask for and the folder to look in. For Swedish, books
        // are searched in Books/swedish/pc.
        for (const auto& [prefix, kind, dir] :
             {std::tuple{"videos:", AWS_ITEM_TYPE::VIDEO, "Videos/" + content},
              std::tuple{"books:", AWS_ITEM_TYPE::BOOK, "Books/" + content + "/pc"},
              std::tuple{"music:", AWS_ITEM_TYPE::MUSIC, "Music/" + content}}) {
            for (const std::string& entry : handler->messageInfo) {
                if (entry.find(prefix) == std::string::npos) continue;
                // Takes what follows the prefix and splits it at white space: "videos: a.mp4
                // b.mp4" gives a.mp4 and b.mp4, and a trailing line break is dropped.
                std::istringstream names(entry.substr(entry.find(prefix) + std::string(prefix).size()));
                for (std::string name; names >> name;) {
                    ++named;
                    EXPECT_TRUE(fs::is_regular_file(demo / dir / name)) << folder << ": " << name;
                    EXPECT_TRUE(handler->CheckIfIsNew(name, static_cast<int>(kind))) << folder << ": " << name;
                }
            }
        }
        EXPECT_GE(named, 3) << folder;
        // An ordinary item of the store is not new.
        EXPECT_FALSE(handler->CheckIfIsNew("pimmi_hops.mp4", static_cast<int>(AWS_ITEM_TYPE::VIDEO))) << folder;
    }
}

}  // namespace
