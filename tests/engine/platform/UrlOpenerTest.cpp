/*
 * Checks which addresses may be opened and what happens to them afterwards. An accepted address is
 * logged and added to the history, and it reaches the recorder or the xdg-open program; a refused
 * one gives an error and leaves recorder and history untouched. The recorder, the headless flag
 * and the history belong to UrlOpener as a whole and not to an object, so the fixture resets them
 * around each test. WebView is tested here too because its Open ends in the same recorder.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/platform/WebView.h"
#include "engine/storage/FileSystem.h"
#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TestDir.h"

namespace engine {
namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UrlOpener::ClearHistory();
        // The recorder holds a pointer to this fixture, so TearDown must remove it before the
        // fixture is destroyed; a later Open would otherwise write into a dead vector.
        UrlOpener::SetRecorder([this](const std::string& a) { recorded.push_back(a); });
    }
    // Runs even when an ASSERT ends a test early. The spawn test turns headless on, and a failure
    // right after that would leave it on for the next test without this reset.
    void TearDown() override {
        UrlOpener::SetRecorder({});
        UrlOpener::SetHeadless(false);
        UrlOpener::ClearHistory();
        WebView::Shared().Clear();
    }
    std::vector<std::string> recorded;
};

TEST_F(UrlOpenerTest, RefusesEverythingButWebMailAndFileAddresses) {
    test::LogCapture log;
    // Besides foreign schemes, the list holds texts that a command would read as options,
    // addresses without a host, blanks and line breaks, and a relative file path. The last one is
    // well formed but 20 bytes too long, the length of its prefix.
    const std::string refused[] = {
        "javascript:alert(1)", "JavaScript:alert(document.cookie)", "data:text/html,<b>x</b>",
        "vbscript:x", "ftp://example.org/", "tumsapp://open", "intent://x", "example.org",
        "-h", "--help", "", "http://", "https:///path", "http:example.org", "http://a b/",
        "https://example.org/\nsecond line", "mailto:", "file:relative/path",
        "https://example.org/" + std::string(UrlOpener::kMaxAddressBytes, 'a'),
    };
    for (const auto& address : refused) {
        EXPECT_FALSE(UrlOpener::Open(address).ok()) << address.substr(0, 60);
    }
    EXPECT_TRUE(recorded.empty());
    EXPECT_TRUE(UrlOpener::History().empty());
    EXPECT_TRUE(log.Contains("OpenURL refused", "javascript:alert(1)"));
    // With the colon this is the start of the line for an accepted address; refusals are logged
    // under different words.
    EXPECT_FALSE(log.Contains("OpenURL: "));
}

TEST_F(UrlOpenerTest, RecordsAndLogsAcceptedAddresses) {
    test::LogCapture log;
    const std::vector<std::string> accepted = {
        "https://www.zembrio.example/support?app=A1002_Tumsapp_pc&lang=sv",
        "HTTP://127.0.0.1:8080/x",
        "mailto:hello@zembrio.example",
        "file:///tmp/manual.html",
    };
    for (const auto& address : accepted) EXPECT_TRUE(UrlOpener::Open(address).ok()) << address;
    // Compared whole and in order, so the upper-case scheme must come through unchanged as well.
    EXPECT_EQ(recorded, accepted);
    EXPECT_EQ(UrlOpener::History(), accepted);
    EXPECT_TRUE(log.Contains("OpenURL: https://www.zembrio.example/support?app=A1002_Tumsapp_pc&lang=sv"));
}

// The real path: a stand-in xdg-open on PATH writes the argument it got. The address's shell
// characters must reach it as one untouched argument; headless opens must not start it.
TEST_F(UrlOpenerTest, SpawnsXdgOpenWithTheAddressAsOneArgument) {
    test::TestDir dir;
    auto out = dir / "args.txt";
    auto fake = dir / "xdg-open";
    // The script appends the number of arguments, a bar and the first argument. An address split
    // in two would show as a count above 1, and appending means that a second start leaves an
    // extra line.
    std::ofstream(fake) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << out.string() << "'\n";
    ::chmod(fake.c_str(), 0755);
    // Copied before setenv, which may invalidate the pointer that getenv returned. The old path
    // stays behind the test directory, so the script is found first and ordinary tools are still
    // found.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.path.string() + ":" + oldPath).c_str(), 1);

    UrlOpener::SetRecorder({});
    UrlOpener::SetHeadless(true);
    test::LogCapture log;
    ASSERT_TRUE(UrlOpener::Open("https://headless.example/").ok());
    UrlOpener::SetHeadless(false);
    // A shell would run the commands in this text and create a file named pwned. ${IFS} takes the
    // place of a space, which the address check refuses.
    const std::string tricky = "https://x.example/?a=1;touch${IFS}pwned&b=$(id)`id`'\"";
    ASSERT_TRUE(UrlOpener::Open(tricky).ok());

    std::string written;
    // The program runs as a separate process, so the file is polled for up to 20 seconds. Until it
    // exists the read yields an empty string, and the final line break tells a finished line from
    // a half-written one.
    for (auto start = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - start < std::chrono::seconds(20);) {
        written = FileSystem::ReadAll(out, 1 << 16).value_or("");
        if (!written.empty() && written.back() == '\n') break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(written, "1|" + tricky + "\n");
    EXPECT_FALSE(FileSystem::Exists(dir / "pwned"));
    // Looks in the working directory as well, since a relative name would be created there.
    EXPECT_FALSE(FileSystem::Exists("pwned"));
    EXPECT_TRUE(log.Contains("OpenURL: https://headless.example/"));
    // The headless open is in the history too, although it started nothing.
    EXPECT_EQ(UrlOpener::History().size(), 2u);
}

TEST_F(UrlOpenerTest, WebViewOpensTheBrowserAndRecordsTitleAndBackLabel) {
    auto& view = WebView::Shared();
    ASSERT_TRUE(view.Open("https://promo.zembrio.example/?app=A1002_Tumsapp", "Zembrio", "Tillbaka").ok());
    EXPECT_EQ(view.lastUrl, "https://promo.zembrio.example/?app=A1002_Tumsapp");
    EXPECT_EQ(view.lastTitle, "Zembrio");
    EXPECT_EQ(view.lastBackLabel, "Tillbaka");
    EXPECT_EQ(recorded, std::vector<std::string>{"https://promo.zembrio.example/?app=A1002_Tumsapp"});

    test::LogCapture log;
    // A refused address still updates the title and the open count, which reaches 2, while the
    // recorder keeps its single entry.
    EXPECT_FALSE(view.Open("javascript:alert(1)", "Other", "Back").ok());
    EXPECT_EQ(view.lastTitle, "Other");
    EXPECT_EQ(view.openCount, 2);
    EXPECT_EQ(recorded.size(), 1u);
}

}  // namespace
}  // namespace engine
