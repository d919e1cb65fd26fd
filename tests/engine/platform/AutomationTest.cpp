#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <chrono>
#include <thread>

#include "engine/assets/ImageCodec.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AutomationRunner.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

TEST(AutomationScript, ParsesEveryCommandAndRejectsBadLines) {
    auto ok = AutomationScript::Parse(
        "# comment\n"
        "tap Cell 3\n"
        "tap 10 20\n"
        "tap DownloadButton#2\n"
        "drag 0 0 100 0 0.5\n"
        "key Escape\n"
        "type hello world\n"
        "wait 1.5\n"
        "wait-scene Home 3\n"
        "expect-log \"PLATFORM IS: 2\" 4\n"
        "expect-log plain text 7\n"
        "expect-object \"Cell 10\" 2\n"
        "expect-text Title \"Good night\"\n"
        "screenshot out/home.png\n"
        "offline on\n"
        "pause\nresume\nquit\n");
    ASSERT_TRUE(ok) << ok.error();
    auto& c = ok->commands();
    // Eighteen lines go in, and the comment yields no command.
    ASSERT_EQ(c.size(), 17u);
    using K = ScriptCommand::Kind;
    EXPECT_EQ(c[0].kind, K::TapName);
    EXPECT_EQ(c[0].text, "Cell 3");
    // Counted in source lines, comments included, so that messages point at the right place in the
    // script.
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, K::TapPoint);
    EXPECT_EQ(c[2].text, "DownloadButton");
    EXPECT_EQ(c[2].occurrence, 2);
    EXPECT_EQ(c[5].text, "hello world");
    EXPECT_EQ(c[7].text, "Home");
    EXPECT_DOUBLE_EQ(c[7].seconds, 3);
    EXPECT_EQ(c[8].text, "PLATFORM IS: 2");
    EXPECT_DOUBLE_EQ(c[8].seconds, 4);
    EXPECT_EQ(c[9].text, "plain text");  // a last number is the time-out
    EXPECT_DOUBLE_EQ(c[9].seconds, 7);
    EXPECT_EQ(c[10].text, "Cell 10");
    EXPECT_EQ(c[11].text2, "Good night");

    const char* bad[] = {"fly away", "tap", "wait", "wait -1", "drag 1 2 3", "key", "offline maybe",
                         "expect-log \"unclosed", "quit now", "screenshot"};
    for (const char* line : bad) {
        auto r = AutomationScript::Parse(std::string("wait 0\n") + line + "\n");
        EXPECT_FALSE(r) << line;
        if (!r) {
            EXPECT_NE(r.error().find("line 2"), std::string::npos) << r.error();
        }
    }
}

TEST(AutomationScript, DragFromANamedObjectTakesTheLastThreeNumbersAsPointAndTime) {
    auto ok = AutomationScript::Parse(
        "drag \"Grumlo Body\" 960 577.8 0.4\n"
        "drag Piece#2 10 20 0\n"
        "drag Left Arm 5 6 1\n");
    ASSERT_TRUE(ok) << ok.error();
    auto& c = ok->commands();
    ASSERT_EQ(c.size(), 3u);
    using K = ScriptCommand::Kind;
    EXPECT_EQ(c[0].kind, K::DragName);
    EXPECT_EQ(c[0].text, "Grumlo Body");
    EXPECT_FLOAT_EQ(c[0].x2, 960);
    EXPECT_FLOAT_EQ(c[0].y2, 577.8f);
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.4);
    EXPECT_EQ(c[1].text, "Piece");
    EXPECT_EQ(c[1].occurrence, 2);
    EXPECT_EQ(c[2].text, "Left Arm");
    for (const char* line : {"drag Piece 1 2", "drag Piece 1 2 -1", "drag Piece one 2 3", "drag 1 2 3"}) {
        EXPECT_FALSE(AutomationScript::Parse(std::string(line) + "\n")) << line;
    }
}

namespace {
class InputReporter : public Behaviour {
public:
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) Debug::Log("back pressed");
        if (Input::GetMouseButtonDown(0)) {
            auto p = Input::mousePosition();
            Debug::Log("touched at " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
        }
        if (Input::GetMouseButtonUp(0)) Debug::Log("released at frame " + std::to_string(Time::frameCount));
        if (!Input::inputString().empty()) Debug::Log("typed " + Input::inputString());
    }
};
}  // namespace

class Automation : public tumstest::EngineTest {
protected:
    // Returns the script's exit code, or -1 if it has not finished within `maxFrames`, so a hung
    // script fails the test instead of blocking it.
    int Run(const std::string& text, int maxFrames = 2000) {
        auto script = AutomationScript::Parse(text);
        EXPECT_TRUE(script) << script.error();
        // Added for this run and removed at the end; a test that calls `Run` twice would otherwise
        // begin input twice per frame.
        int reset = eng().AddSystem(Engine::Phase::BeginFrame, [] { Input::BeginFrame(); }, -100);
        // `hooks` are handed over here, so a test sets `hooks.locate` before it calls `Run`.
        AutomationRunner runner(std::move(*script), hooks);
        runner.Attach(eng());
        for (int i = 0; i < maxFrames && !runner.finished(); ++i) eng().Frame();
        eng().RemoveSystem(reset);
        return runner.finished() ? runner.exitCode() : -1;
    }
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        SceneManager::RegisterScene("First", [](Scene&) { GameObject::Create("reporter")->AddComponent<InputReporter>(); });
        SceneManager::RegisterScene("Second", [](Scene&) { GameObject::Create("marker"); });
        SceneManager::LoadScene("First");
        Step();
    }
    AutomationHooks hooks;
};

TEST_F(Automation, DrivesInputAndWaitsForScenesAndLogs) {
    // Located points are screen points already: `tap reporter` is logged as 40,50 without the flip
    // that turns `tap 100 100` into 100,980.
    hooks.locate = [](GameObject* go) -> std::optional<Vector2> {
        if (go->name() == "reporter") return Vector2{40, 50};
        return std::nullopt;
    };
    SceneManager::sceneLoaded().Add([](Scene& s) { Debug::Log("loaded " + s.name()); });
    int code = Run(
        "key Escape\n"
        "expect-log back pressed 1\n"
        "tap 100 100\n"
        "expect-log touched at 100,980 1\n"  // top-left script point -> bottom-left screen point
        "tap reporter\n"
        "expect-log touched at 40,50 1\n"
        "type abc\n"
        "expect-log typed abc 1\n"
        "wait 0.5\n"
        "quit\n");
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(log_->Contains("Script failed"));
}

TEST_F(Automation, TapReleasesOnTheFrameAfterThePress) {
    int code = Run("tap 1 1\nwait 0.1\n");
    EXPECT_EQ(code, 0);
    // Stays -1 when no release was logged, so a value above 0 shows that the button came up again.
    // The 18 below is the length of the text before the number.
    int pressFrame = -1;
    for (auto& l : log_->lines)
        if (l.rfind("released at frame ", 0) == 0) pressFrame = std::stoi(l.substr(18));
    EXPECT_GT(pressFrame, 0);
}

TEST_F(Automation, FailedExpectationNamesTheLineAndExitsNonZero) {
    double before = Time::realtimeD;
    int code = Run("wait 0\nexpect-log never said 0.5\nquit\n");
    // The script stops at the failed line, so the `quit` after it cannot turn the code back to 0.
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(log_->Contains("Script failed at line 2"));
    EXPECT_NEAR(Time::realtimeD - before, 0.5, 0.05);  // the time-out is honoured, not more
}

// Headless frames outrun the wall clock: an expectation whose script time is up waits on while
// work on the wall clock is busy (a request, a database write), for its time in wall seconds.
TEST_F(Automation, ExpectationsWaitForBusyBackgroundWorkInWallClockTime) {
    int slow = eng().AddSystem(Engine::Phase::BeginFrame, [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
    std::atomic<bool> busy{true};
    hooks.backgroundBusy = [&busy] { return busy.load(); };
    std::thread worker([&busy] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Debug::Log("stored on the worker");
        busy = false;
    });
    EXPECT_EQ(Run("expect-log stored on the worker 0.5\nquit\n", 100000), 0);
    worker.join();

    // Busy for good: it fails once its time has passed on the wall clock too.
    busy = true;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run("expect-object nowhere 0.1\n", 100000), 1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    // Idle: script time alone decides, as before.
    busy = false;
    const double before = Time::realtimeD;
    EXPECT_EQ(Run("expect-log never said 0.3\n", 100000), 1);
    EXPECT_NEAR(Time::realtimeD - before, 0.3, 0.05);
    eng().RemoveSystem(slow);
}

TEST_F(Automation, WaitSceneFollowsLoadsAndTimesOut) {
    SceneManager::LoadScene("Second");
    // No `quit` is needed: a script that runs out of commands ends with 0.
    EXPECT_EQ(Run("wait-scene Second 1\nexpect-object marker 0\n"), 0);
    EXPECT_EQ(Run("wait-scene Nowhere 0.2\n"), 1);
    EXPECT_TRUE(log_->Contains("scene is 'Second', not 'Nowhere'"));
}

// The script's own `wait` has to count real time. On scaled time it would never end while paused,
// and `Run` would give up with -1.
TEST_F(Automation, PauseFreezesScaledTimeButNotRealTime) {
    float t0 = Time::time, r0 = Time::realtimeSinceStartup;
    EXPECT_EQ(Run("pause\nwait 1\nresume\n"), 0);
    // Leaves room for the few frames that run before the pause and after the resume.
    EXPECT_LT(Time::time - t0, 0.1f);
    EXPECT_GT(Time::realtimeSinceStartup - r0, 0.99f);
}

TEST_F(Automation, CompareScreenshotsAllowsNoiseAndItsShareOfChangedPixels) {
    tumstest::TempDir dir("tums-compare");
    auto write = [&](const std::string& name, Image image) {
        auto png = EncodePng(image);
        ASSERT_TRUE(png) << png.error();
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(png->data()),
                                                          static_cast<std::streamsize>(png->size()));
    };
    const Rgba8 grey{120, 120, 120, 255};
    write("a.png", Image(64, 64, grey));
    write("noise.png", Image(64, 64, Rgba8{140, 100, 130, 255}));  // 20 off in every pixel: noise
    Image patch(64, 64, grey);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) patch.SetPixel(x, y, Rgba8{220, 120, 120, 255});  // 64 of 4096: 1.5625 %
    write("patch.png", patch);
    write("small.png", Image(32, 64, grey));
    const std::string d = dir.path.string() + "/";
    struct Case {
        std::string line;
        int exitCode;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"a.png a.png 0", 0, "Screenshots match: 0.000000 %"},
        {"a.png noise.png 0", 0, "Screenshots match: 0.000000 % of the pixels differ (largest 20)"},
        {"a.png patch.png 1.6", 0, "Screenshots match: 1.562500 %"},
        {"a.png patch.png 1.5", 1, "screenshots differ: 1.562500 % of the pixels differ (largest 100)"},
        {"a.png small.png 100", 1, "pictures differ in size: 64x64 and 32x64"},
        {"a.png gone.png 100", 1, "cannot compare screenshots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::istringstream words(c.line);
        std::string a, b, percent;
        words >> a >> b >> percent;
        EXPECT_EQ(Run("compare-screenshots " + d + a + " " + d + b + " " + percent + "\nquit\n"), c.exitCode);
        EXPECT_TRUE(log_->Contains(c.logged));
    }
    EXPECT_FALSE(AutomationScript::Parse("compare-screenshots a.png b.png\n"));
    EXPECT_FALSE(AutomationScript::Parse("compare-screenshots a.png b.png 101\n"));
    auto quoted = AutomationScript::Parse("compare-screenshots \"my a.png\" b.png 2.5\n");
    ASSERT_TRUE(quoted) << quoted.error();
    EXPECT_EQ(quoted->commands()[0].text, "my a.png");
    EXPECT_EQ(quoted->commands()[0].text2, "b.png");
    EXPECT_DOUBLE_EQ(quoted->commands()[0].seconds, 2.5);
}
