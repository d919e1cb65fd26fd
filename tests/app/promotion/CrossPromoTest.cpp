// The "more apps" button against a real promotion service on loopback (200 with a campaign, 204,
// 404 and one that never answers), the page it opens in the web view's stand-in, and the maker
// notice across starts of the app.
#include "app/promotion/CrossPromo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/parental/ParentalGate.h"
#include "app/parental/ParentalGatePopup.h"
#include "app/promotion/ZembrioBrowser.h"
#include "app/promotion/ZembrioInfoBox.h"
#include "app/shell/LogoScene.h"
#include "engine/core/Find.h"
#include "engine/net/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebView.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/app/shell/HomeFixture.h"
#include "tests/engine/net/LoopbackHttpServer.h"

using app::CrossPromo;
using engine::PlayerPrefs;
using engine::WebView;
using tums::test::HttpConnection;
using tums::test::HttpRequest;
namespace fs = std::filesystem;

namespace {

class CrossPromoTest : public hometest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        if (!engine::Reachability::HasNetworkInterface()) GTEST_SKIP() << "no network interface: the button stays hidden";
        engine::Reachability::SetForcedOffline(false);
        ASSERT_TRUE(server.ok());
        engine::Config::Global().Set("promotion.host", server.Url(""));
        engine::Locale::SetSelected(engine::SystemLanguage::Swedish);
        WebView::SetStandIn(true);
        WebView::Shared().Clear();
        app::ParentalGate::_unlocked = false;
        root = engine::ui::CreateUIObject("Root", nullptr);
    }
    void TearDown() override {
        WebView::SetStandIn(false);
        app::ParentalGate::_unlocked = false;
        engine::Reachability::SetForcedOffline(false);
        HomeTest::TearDown();
    }
    // The service answers `status` with `body`; a status of 0 never answers.
    void Serve(int status, std::string body = "") {
        server.Route("/fbutton", [this, status, body](const HttpRequest& r, HttpConnection& c) {
            query = r.query;
            if (status == 0) {
                server.GetGate("hang").Wait(server.stopping());
                return;
            }
            c.Respond(status, body);
        });
    }
    CrossPromo* Start(double timeout = 10) {
        promo = CrossPromo::Template(root->transform())->GetComponent<CrossPromo>();
        promo->requestTimeout = timeout;
        return promo;
    }
    bool Answered() {
        return PumpUntil([&] { return log_->Contains("Got service response") || log_->Contains("WWW error"); });
    }
    bool Shown() const { return promo->buttonObject->activeSelf(); }
    bool Marked() const { return promo->notificationMark->activeSelf(); }
    void PressAndPassTheGate() {
        promo->buttonObject->GetComponent<engine::ui::Button>()->Press();
        auto* popup = engine::FindObjectOfType<app::ParentalGatePopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(WebView::Shared().openCount, 0);  // nothing opens before the gate
        popup->OnInputCompleted(std::to_string(app::ParentalGatePopup::CurrentYear() - 35));
        Frames(2);
    }
    std::string Page() const { return server.Url("/?app=A1002_Tumsapp_LinuxPlayer_sv"); }

    tums::test::LoopbackHttpServer server;
    std::string query;
    engine::GameObject* root = nullptr;
    CrossPromo* promo = nullptr;
};

TEST_F(CrossPromoTest, ANewCampaignShowsTheMarkAndIsStoredOnceThePageOpens) {
    PlayerPrefs::SetString(CrossPromo::kCampaignKey, "spring");
    Serve(200, "summer");
    Start();
    Frame();
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(Answered());
    EXPECT_EQ(query, "app=A1002_Tumsapp_LinuxPlayer_sv");
    EXPECT_TRUE(log_->Contains("Checking with service at: " + server.Url("/fbutton?app=A1002_Tumsapp_LinuxPlayer_sv")));
    EXPECT_TRUE(log_->Contains("statusCode: OK"));
    EXPECT_TRUE(Shown());
    Frame();  // the mark follows one frame later
    EXPECT_TRUE(Marked());

    PressAndPassTheGate();
    EXPECT_EQ(PlayerPrefs::GetString(CrossPromo::kCampaignKey), "summer");
    EXPECT_FALSE(Marked());
    EXPECT_EQ(WebView::Shared().lastUrl, Page() + "&campaign=summer");
    EXPECT_EQ(WebView::Shared().lastTitle, "Zembrio");
    EXPECT_TRUE(log_->Contains("WebView stand-in: " + Page() + "&campaign=summer"));
}

TEST_F(CrossPromoTest, TheStoredCampaignShowsNoMarkAndNoCampaignShowsTheButtonAndStoresNothing) {
    struct Case {
        int status;
        std::string body;
        const char* name;
        bool marked;
        std::string opened;
    };
    for (const Case& c : {Case{200, "spring", "OK", false, "&campaign=spring"},
                          Case{204, "", "NO_CAMPAIGN", false, ""}}) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetString(CrossPromo::kCampaignKey, "spring");
        log_->lines.clear();
        WebView::Shared().Clear();
        Serve(c.status, c.body);
        Start();
        ASSERT_TRUE(Answered());
        EXPECT_TRUE(log_->Contains(std::string("Got service response ") + c.name));
        EXPECT_TRUE(Shown());
        Frames(2);
        EXPECT_EQ(Marked(), c.marked);
        PressAndPassTheGate();
        EXPECT_EQ(WebView::Shared().lastUrl, Page() + c.opened);
        EXPECT_EQ(PlayerPrefs::GetString(CrossPromo::kCampaignKey), "spring");
        app::ParentalGate::_unlocked = false;
        engine::Object::Destroy(promo->gameObject());
        Frame();
    }
}

TEST_F(CrossPromoTest, NotFoundAHangAndNoNetworkLeaveTheButtonHidden) {
    Serve(404, "gone");
    Start();
    ASSERT_TRUE(Answered());
    EXPECT_TRUE(log_->Contains("Something is wrong. Hiding CrossPromotion"));
    EXPECT_FALSE(Shown());

    log_->lines.clear();
    Serve(0);
    Start(0.5);
    ASSERT_TRUE(Answered());
    EXPECT_TRUE(log_->Contains("Failed to contact cross promotion service: " + Page()));
    EXPECT_FALSE(Shown());
    server.GetGate("hang").Open();

    log_->lines.clear();
    const int asked = server.requestCount();
    engine::Reachability::SetForcedOffline(true);
    Start();
    Frames(3);
    EXPECT_TRUE(log_->Contains("no Connection"));
    EXPECT_EQ(server.requestCount(), asked);
    EXPECT_FALSE(Shown());
}

TEST_F(CrossPromoTest, ACampaignTextCannotChangeTheRestOfTheAddress) {
    Serve(200, "x&app=other#top/../@evil.example?y=1 z");
    Start();
    ASSERT_TRUE(Answered());
    PressAndPassTheGate();
    const std::string& opened = WebView::Shared().lastUrl;
    EXPECT_EQ(opened, Page() + "&campaign=x%26app%3Dother%23top%2F..%2F%40evil.example%3Fy%3D1%20z");
    EXPECT_EQ(WebView::HostOf(opened), "127.0.0.1");
    EXPECT_EQ(opened.find('#'), std::string::npos);
}

// The real web view's path: the app starts the web-view program (here a script of the test's own
// that reports one link it refused), and that link opens in the system browser only after the
// parental gate, asked afresh.
TEST_F(CrossPromoTest, ALinkTheWebViewRefusedOpensInTheBrowserOnlyAfterTheGate) {
    WebView::SetStandIn(false);
    const fs::path program = storeDir.path / "fake-webview";
    std::ofstream(program) << "#!/bin/sh\necho 'outside https://store.example/app?id=1'\n";
    fs::permissions(program, fs::perms::owner_all);
    engine::Config::Global().Set("webview.program", program.string());
    std::vector<std::string> browser;
    engine::UrlOpener::SetRecorder([&](const std::string& a) { browser.push_back(a); });

    app::ParentalGate::_unlocked = true;  // passed to open the page; leaving the app asks again
    app::ZembrioBrowser::OpenURL(Page());
    EXPECT_EQ(WebView::Shared().lastTitle, "Zembrio");
    ASSERT_TRUE(PumpUntil([] { return engine::FindObjectOfType<app::ParentalGatePopup>() != nullptr; }));
    EXPECT_TRUE(browser.empty());
    engine::FindObjectOfType<app::ParentalGatePopup>()->OnInputCompleted(
        std::to_string(app::ParentalGatePopup::CurrentYear() - 35));
    Frames(2);
    engine::UrlOpener::SetRecorder({});
    EXPECT_EQ(browser, std::vector<std::string>{"https://store.example/app?id=1"});

    // A page off the maker's host is not opened in the web view at all.
    EXPECT_FALSE(WebView::Shared().Open("https://store.example/", "Zembrio", "Back", app::ZembrioBrowser::AllowedHost()));
}

TEST(CrossPromoStatus, TheCodeIsTheStatusLinesSecondWord) {
    struct Case {
        const char* line;
        int code;
    };
    for (const Case& c : {Case{"HTTP/1.1 200 OK", 200}, Case{"HTTP/1.1 204 No Content", 204},
                          Case{"HTTP/2 404", 404}, Case{"HTTP/1.1 OK", 0}, Case{"", 0}, Case{"7", 7},
                          Case{"HTTP/1.1 20x OK", 0}, Case{"HTTP/1.1 99999999999 Big", 0}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CrossPromo::ParseStatus(c.line), c.code);
    }
    EXPECT_EQ(app::StatusCodeName(204), "NO_CAMPAIGN");
    EXPECT_EQ(app::StatusCodeName(500), "500");
}

class MakerNoticeTest : public hometest::HomeTest {
protected:
    app::ZembrioInfoBox* Notice() {
        root = engine::ui::CreateUIObject("Root", nullptr);
        auto* box = app::ZembrioInfoBox::Template(root->transform(), {0, 0})->GetComponent<app::ZembrioInfoBox>();
        Frame();
        return box;
    }
    // What a new start of the app does: the store read again, and the second logo scene.
    void Restart() {
        engine::Object::Destroy(root);
        PlayerPrefs::Close();
        PlayerPrefs::Open(dataDir.path);
        auto* logo = engine::GameObject::Create("Logo")->AddComponent<app::LogoScene>();
        Frame();
        engine::Object::Destroy(logo->gameObject());
        Frame();
    }
    engine::GameObject* root = nullptr;
};

TEST_F(MakerNoticeTest, CloseHidesItForTheRunAndCloseAndRememberForGood) {
    app::ZembrioInfoBox* box = Notice();
    EXPECT_TRUE(box->gameObject()->activeSelf());
    box->CloseBox();
    EXPECT_FALSE(Notice()->gameObject()->activeSelf());  // again in the same run: stays closed

    Restart();
    box = Notice();
    EXPECT_TRUE(box->gameObject()->activeSelf());  // back after a restart
    box->CloseAndRemember();
    EXPECT_FALSE(box->gameObject()->activeSelf());
    Restart();
    EXPECT_FALSE(Notice()->gameObject()->activeSelf());
    Restart();
    EXPECT_FALSE(Notice()->gameObject()->activeSelf());
}

}  // namespace
