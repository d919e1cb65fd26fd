// The in-app web view: which addresses it opens, the stand-in of headless runs, and the real
// path — a web-view program started as a child process with an argument vector, whose refused
// links come back to the app and whose crash leaves the app running.
#include "engine/platform/WebView.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/platform/Config.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/FileSystem.h"
#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TestDir.h"

namespace engine {
namespace {

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataDirectory::Set(dir.path);
        UrlOpener::SetRecorder([this](const std::string& a) { browser.push_back(a); });
        WebView::Shared().Clear();
    }
    void TearDown() override {
        WebView::Shared().Close();
        WebView::SetStandIn(false);
        UrlOpener::SetRecorder({});
        Config::Global().Reset();
        DataDirectory::Reset();
    }
    // A web-view program of the test's own: a shell script with `body`.
    void FakeProgram(const std::string& body) {
        auto program = dir / "fake-webview";
        std::ofstream(program) << "#!/bin/sh\n" << body;
        ::chmod(program.c_str(), 0755);
        Config::Global().Set("webview.program", program.string());
    }
    template <typename Predicate>
    static bool WaitFor(Predicate done) {
        for (auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < std::chrono::seconds(20);) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    test::TestDir dir;
    std::vector<std::string> browser;
};

TEST_F(WebViewTest, OnlyWebAddressesOnTheAllowedHostAreOpened) {
    WebView::SetStandIn(true);
    auto& view = WebView::Shared();
    struct Case {
        const char* address;
        bool opens;
    };
    for (const Case& c : {Case{"https://promo.example/?app=A", true}, Case{"HTTP://PROMO.example:8080/x", true},
                          Case{"https://other.example/", false}, Case{"https://promo.example.evil.example/", false},
                          Case{"https://promo.example@evil.example/", false}, Case{"javascript:alert(1)", false},
                          Case{"file:///etc/passwd", false}, Case{"https://promo.example/\n", false}}) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(view.Open(c.address, "Zembrio", "Back", "promo.example").ok(), c.opens);
        EXPECT_EQ(view.lastUrl, c.address);  // what was asked is recorded either way
    }
    EXPECT_TRUE(browser.empty());
}

TEST_F(WebViewTest, TheStandInRecordsTheAddressInTheDataFolderAndTheLog) {
    WebView::SetStandIn(true);
    test::LogCapture log;
    ASSERT_TRUE(WebView::Shared().Open("https://promo.example/?app=A&campaign=x", "Zembrio", "Tillbaka").ok());
    ASSERT_TRUE(WebView::Shared().Open("https://promo.example/b", "Zembrio", "Tillbaka").ok());
    EXPECT_EQ(FileSystem::ReadAll(dir / "webview-opened.txt", 1 << 16).value_or(""),
              "https://promo.example/?app=A&campaign=x\nhttps://promo.example/b\n");
    EXPECT_TRUE(log.Contains("WebView stand-in: https://promo.example/b"));
    EXPECT_FALSE(WebView::Shared().isRunning());
    EXPECT_TRUE(browser.empty());
}

TEST_F(WebViewTest, TheProgramGetsItsArgumentsUntouchedAndItsRefusedLinksComeBack) {
    auto args = dir / "args.txt";
    FakeProgram("for a in \"$@\"; do printf '%s|' \"$a\" >> '" + args.string() +
                "'; done\necho 'outside https://elsewhere.example/a?b=1'\necho 'noise line'\n"
                "echo 'outside https://elsewhere.example/c'\n");
    const std::string tricky = "https://promo.example/?a=1;touch${IFS}pwned&b=$(id)`id`'\"";
    ASSERT_TRUE(WebView::Shared().Open(tricky, "Zem brio $(id)", "Tillbaka", "promo.example").ok());
    std::vector<std::string> links;
    ASSERT_TRUE(WaitFor([&] {
        for (auto& l : WebView::Shared().TakeOutsideLinks()) links.push_back(l);
        return links.size() >= 2 && !WebView::Shared().isRunning();
    }));
    EXPECT_EQ(links, (std::vector<std::string>{"https://elsewhere.example/a?b=1", "https://elsewhere.example/c"}));
    EXPECT_EQ(FileSystem::ReadAll(args, 1 << 16).value_or(""),
              "--url|" + tricky + "|--allow-host|promo.example|--title|Zem brio $(id)|--back|Tillbaka|");
    EXPECT_FALSE(FileSystem::Exists(dir / "pwned"));
    EXPECT_FALSE(FileSystem::Exists("pwned"));
    EXPECT_TRUE(browser.empty());
}

TEST_F(WebViewTest, ACrashingPageLeavesTheAppAndAMissingProgramFallsBackToTheBrowser) {
    FakeProgram("kill -SEGV $$\n");
    ASSERT_TRUE(WebView::Shared().Open("https://promo.example/", "Zembrio", "Back", "promo.example").ok());
    EXPECT_TRUE(WaitFor([] { return !WebView::Shared().isRunning(); }));
    EXPECT_TRUE(WebView::Shared().TakeOutsideLinks().empty());

    // Opening again works; a program that stays up is ended by the next page.
    FakeProgram("exec sleep 30\n");
    ASSERT_TRUE(WebView::Shared().Open("https://promo.example/1", "Zembrio", "Back", "promo.example").ok());
    EXPECT_TRUE(WebView::Shared().isRunning());
    WebView::Shared().Close();
    EXPECT_FALSE(WebView::Shared().isRunning());

    test::LogCapture log;
    Config::Global().Set("webview.program", (dir / "no-such-program").string());
    ASSERT_TRUE(WebView::Shared().Open("https://promo.example/2", "Zembrio", "Back", "promo.example").ok());
    EXPECT_EQ(browser, std::vector<std::string>{"https://promo.example/2"});
    EXPECT_TRUE(log.Contains("opening the system browser instead"));
}

TEST(WebViewHost, TheHostOfAnAddress) {
    struct Case {
        const char* address;
        const char* host;
    };
    for (const Case& c : {Case{"https://Promo.Example/x", "promo.example"}, Case{"http://a.example:81?q", "a.example"},
                          Case{"https://u:p@b.example/", "b.example"}, Case{"https://[::1]:8080/", "[::1]"},
                          Case{"ftp://c.example/", ""}, Case{"promo.example", ""}, Case{"https:///path", ""}}) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(WebView::HostOf(c.address), c.host);
    }
}

}  // namespace
}  // namespace engine
