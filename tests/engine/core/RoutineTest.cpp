/*
 * Checks on which frame, and at which point within it, coroutines and delayed calls run, and what
 * stops them. The fixture gives each test an empty journal and one probe; tests start work on it,
 * advance the engine with Step, then compare frame numbers, counters or journal order. Work begun
 * before the first Step starts at frame 0, while work begun inside onUpdate starts in frame 1, and
 * the expected numbers depend on that difference.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace tumstest;

class Routines : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared before the probe is made, because the journal test expects this probe's own
        // p:Awake and p:OnEnable entries.
        journal.clear();
        probe = MakeProbe("p");
        probe->logUpdates = false;
    }
    Probe* probe = nullptr;
};

// Frames are 1/60 s: frame n ends with Time.time = n/60.
TEST_F(Routines, WaitsResumeOnTheFrameTheFixedStepImplies) {
    struct Case {
        const char* what;
        std::function<Routine(int&)> make;
        // Start frame plus the wait in frames: 0.1 s is 6 frames, so 1 + 6 = 7, and 1.0 s gives 1
        // + 60 = 61. The second of two EndOfFrame waits begins at the end of frame 1, so it is met
        // at the end of frame 2.
        int expectedFrame;
    };
    // Each routine starts during frame 1 (time 1/60) and records the frame it resumed in.
    std::vector<Case> cases = {
        {"seconds 1.0", [](int& f) -> Routine { co_await WaitForSeconds(1.0f); f = Time::frameCount; }, 61},
        {"seconds 0.1", [](int& f) -> Routine { co_await WaitForSeconds(0.1f); f = Time::frameCount; }, 7},
        {"seconds 0 is next frame", [](int& f) -> Routine { co_await WaitForSeconds(0); f = Time::frameCount; }, 2},
        {"next frame", [](int& f) -> Routine { co_await NextFrame(); f = Time::frameCount; }, 2},
        {"end of frame is this frame", [](int& f) -> Routine { co_await EndOfFrame(); f = Time::frameCount; }, 1},
        {"two end of frames", [](int& f) -> Routine { co_await EndOfFrame(); co_await EndOfFrame(); f = Time::frameCount; }, 2},
        {"realtime 0.5", [](int& f) -> Routine { co_await WaitForSecondsRealtime(0.5f); f = Time::frameCount; }, 31},
        {"until frame 5", [](int& f) -> Routine { co_await WaitUntil([] { return Time::frameCount >= 5; }); f = Time::frameCount; }, 5},
    };
    // Sized once and never resized, since each routine holds a reference to its element across its
    // waits. An element left at 0 means that its routine never resumed.
    std::vector<int> resumed(cases.size(), 0);
    bool started = false;
    probe->onUpdate = [&] {
        // Update runs every frame, so without this guard each frame would start the routines again
        // and overwrite the recorded frames.
        if (started) return;
        started = true;
        for (size_t i = 0; i < cases.size(); ++i) probe->StartCoroutine(cases[i].make(resumed[i]));
    };
    // Must go beyond the latest expected frame, 61.
    Step(70);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(resumed[i], cases[i].expectedFrame) << cases[i].what;
}

TEST_F(Routines, ResumeBetweenUpdateAndLateUpdate) {
    probe->logUpdates = true;
    bool started = false;
    probe->onUpdate = [&] {
        if (started) return;
        started = true;
        probe->StartCoroutine([]() -> Routine {
            journal.push_back("before");
            co_await NextFrame();
            journal.push_back("resumed");
            co_await EndOfFrame();
            journal.push_back("endOfFrame");
        }());
    };
    Step(2);
    // "before" stands ahead of the first p:LateUpdate because the body runs up to its first wait
    // when it is started. In frame 2 the NextFrame wait ends after Update, and the EndOfFrame wait
    // only after LateUpdate.
    std::vector<std::string> expected = {"p:Awake", "p:OnEnable", "p:Start", "p:Update", "before", "p:LateUpdate",
                                         "p:Update", "resumed", "p:LateUpdate", "endOfFrame"};
    EXPECT_EQ(journal, expected);
}

TEST_F(Routines, TimeScaleStopsScaledWaitsButNotRealtimeOnes) {
    int scaled = 0, real = 0;
    probe->StartCoroutine([](int& f) -> Routine { co_await WaitForSeconds(0.1f); f = Time::frameCount; }(scaled));
    probe->StartCoroutine([](int& f) -> Routine { co_await WaitForSecondsRealtime(0.1f); f = Time::frameCount; }(real));
    Time::timeScale = 0;
    Step(20);
    EXPECT_EQ(scaled, 0);
    // Both routines start at frame 0, and 0.1 s is 6 frames of real time, which goes on while the
    // scale is 0.
    EXPECT_EQ(real, 6);
    Time::timeScale = 1;
    Step(10);
    // The 20 frozen frames add nothing to the scaled wait; its 6 frames are counted from there, 20
    // + 6 = 26.
    EXPECT_EQ(scaled, 26);
}

TEST_F(Routines, ChildRoutineRunsToItsEndBeforeTheParentGoesOn) {
    auto child = [](std::vector<int>& out) -> Routine {
        // Entries hold the frame number times 10 plus a step digit, so one value shows both when
        // and where it was written.
        out.push_back(Time::frameCount * 10 + 1);
        co_await NextFrame();
        co_await NextFrame();
        out.push_back(Time::frameCount * 10 + 2);
    };
    auto quick = [](std::vector<int>& out) -> Routine {
        out.push_back(-1);  // never waits
        co_return;
    };
    std::vector<int> out;
    // The helpers come in as parameters, not captures: a coroutine keeps copies of its parameters
    // in its own frame, while captures live in the lambda object, here a temporary that is gone
    // before the routine resumes.
    probe->StartCoroutine([](auto child, auto quick, std::vector<int>& out) -> Routine {
        co_await child(out);
        out.push_back(Time::frameCount * 10 + 3);  // same step as the child's end
        co_await quick(out);
        out.push_back(Time::frameCount * 10 + 4);
    }(child, quick, out));
    Step(5);
    // 1 is step 1 in frame 0, so the child began before Step. Two NextFrame waits bring it to
    // frame 2, where 22, 23, -1 and 24 follow without another frame in between, as a child that
    // never waits costs no frame.
    EXPECT_EQ(out, (std::vector<int>{1, 22, 23, -1, 24}));
}

TEST_F(Routines, AwaitingAStartedCoroutineWaitsForItsEnd) {
    // Both results are taken from the one counter, so 1 and 2 show the order of the two ends, and
    // a 0 would show a routine that never finished.
    int order = 0, innerDone = 0, outerDone = 0;
    probe->StartCoroutine([](Probe* p, int& order, int& innerDone, int& outerDone) -> Routine {
        co_await p->StartCoroutine([](int& order, int& innerDone) -> Routine {
            co_await WaitForSeconds(0.05f);
            innerDone = ++order;
        }(order, innerDone));
        outerDone = ++order;
    }(probe, order, innerDone, outerDone));
    Step(10);
    EXPECT_EQ(innerDone, 1);
    EXPECT_EQ(outerDone, 2);
}

TEST_F(Routines, StopByNameAndStopAll) {
    int a = 0, b = 0;
    auto counter = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    probe->StartCoroutine("a", counter(a));
    probe->StartCoroutine("b", counter(b));
    EXPECT_TRUE(probe->IsRunningCoroutine("a"));
    Step(3);
    probe->StopCoroutine("a");
    EXPECT_FALSE(probe->IsRunningCoroutine("a"));
    Step(3);
    // One count at the start plus one for each of the 3 frames before the stop; b goes on for 3
    // more and reaches 7.
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 7);
    probe->StopAllCoroutines();
    Step(2);
    EXPECT_EQ(b, 7);
}

TEST_F(Routines, RoutineMayStopItselfAndItsSiblings) {
    int after = 0;
    // Needs two frames to reach its increment, so the stop in frame 1 comes first. A result of 1
    // would mean this routine lived on, and 100 the one below.
    probe->StartCoroutine("other", [](int& n) -> Routine {
        co_await NextFrame();
        co_await NextFrame();
        ++n;
    }(after));
    probe->StartCoroutine([](Probe* p, int& n) -> Routine {
        co_await NextFrame();
        p->StopAllCoroutines();  // includes this very routine: it ends at its next wait
        co_await NextFrame();
        n += 100;
    }(probe, after));
    Step(5);
    EXPECT_EQ(after, 0);
}

TEST_F(Routines, DeactivatingStopsRoutines) {
    int n = 0;
    probe->StartCoroutine([](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    }(n));
    Step(2);
    probe->gameObject()->SetActive(false);
    probe->gameObject()->SetActive(true);
    Step(3);
    // One count at the start and two from Step(2). Activating the object again does not bring the
    // stopped routine back, so the last three frames add nothing.
    EXPECT_EQ(n, 3);
}

TEST_F(Routines, InvokeRunsOnTheFirstFrameAtOrAfterItsTime) {
    int frame = 0, repeats = 0;
    Step(1);  // now at time 1/60
    probe->Invoke("ChangeScene", 0.5f, [&] { frame = Time::frameCount; });
    EXPECT_TRUE(probe->IsInvoking("ChangeScene"));
    probe->InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++repeats; });
    Step(60);
    // Asked for in frame 1, and 0.5 s is 30 frames, so 1 + 30 = 31.
    EXPECT_EQ(frame, 31);
    EXPECT_FALSE(probe->IsInvoking("ChangeScene"));
    EXPECT_EQ(repeats, 10);  // at 0.1, 0.2 ... 1.0 after the start
    probe->CancelInvoke("Tick");
    Step(30);
    EXPECT_EQ(repeats, 10);
    // Without a name this asks about all pending calls: the single call has run and the repeating
    // one was cancelled.
    EXPECT_FALSE(probe->IsInvoking());
}

TEST_F(Routines, InvokeByRegisteredOperationName) {
    int calls = 0;
    probe->RegisterOperation("Flash", [&] { ++calls; });
    // Without a function argument, Invoke relies on the name registered above; an unknown name is
    // logged and the other call still runs.
    probe->Invoke("Flash", 0);
    probe->Invoke("Missing", 0);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log_->Contains("Missing couldn't be called"));
}
