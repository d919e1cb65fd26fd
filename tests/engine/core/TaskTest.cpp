/*
 * Checks tasks as shared handles to one result: copies of a handle see the same outcome, and
 * continuations run inside the call that completes it. The first tests need no engine; the last
 * one runs under the engine fixture, to show how a waiting coroutine picks up a completion made
 * between frames.
 */
#include "engine/core/Task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace tumstest;

TEST(Task, ContinuationsRunInOrderOnceAndSeeTheFirstOutcome) {
    Task<int> task;
    std::vector<std::string> seen;
    task.Then([&](const Task<int>& t) { seen.push_back("a" + std::to_string(t.value())); });
    task.Then([&](const Task<int>& t) { seen.push_back("b" + std::to_string(t.value())); });
    EXPECT_FALSE(task.isDone());
    EXPECT_TRUE(seen.empty());

    // Runs both waiting continuations before it returns. The two calls after it change nothing, so
    // the value stays 7 and neither continuation runs twice.
    task.Complete(7);
    task.Complete(8);
    task.Fail(Error{"late"});
    EXPECT_EQ(seen, (std::vector<std::string>{"a7", "b7"}));
    EXPECT_TRUE(task.ok());
    EXPECT_FALSE(task.failed());
    EXPECT_EQ(task.value(), 7);

    // Added after completion: runs at once, inside Then.
    task.Then([&](const Task<int>& t) { seen.push_back("c" + std::to_string(t.value())); });
    EXPECT_EQ(seen.back(), "c7");
}

TEST(Task, FailureCarriesItsMessageAndVoidTasksComplete) {
    Task<> failed = Task<>::FromError(Error{"listing refused"});
    EXPECT_TRUE(failed.isDone());
    EXPECT_TRUE(failed.failed());
    EXPECT_EQ(failed.error(), "listing refused");

    Task<> done = Task<>::Done();
    EXPECT_TRUE(done.ok());
    EXPECT_EQ(Task<std::string>::FromValue("x").value(), "x");
}

TEST(Task, DroppingTheCallersHandleDoesNotCancelTheJob) {
    std::vector<int> results;
    Task<int> producer;
    {
        // A copy refers to the same result, so the continuation added through it stays registered
        // after the copy is gone.
        Task<int> caller = producer;  // what a call hands back
        EXPECT_TRUE(caller == producer);
        caller.Then([&](const Task<int>& t) { results.push_back(t.value()); });
    }
    producer.Complete(3);
    EXPECT_EQ(results, std::vector<int>{3});
}

TEST(Task, AContinuationThatDropsTheLastHandleIsSafe) {
    auto holder = std::make_unique<Task<int>>();
    int ran = 0;
    holder->Then([&](const Task<int>&) {
        holder.reset();  // the last handle the test keeps
        ++ran;
    });
    holder->Then([&](const Task<int>& t) { ran += t.value(); });
    Task<int> completer = *holder;
    completer.Complete(10);
    // 1 from the first continuation plus the value 10 from the second, which still runs after
    // holder was emptied by the first.
    EXPECT_EQ(ran, 11);
}

class TaskInRoutine : public EngineTest {};

TEST_F(TaskInRoutine, ARoutineWaitsForTheTaskAndGoesOnInTheFrameAfterCompletion) {
    Probe* probe = MakeProbe("waiter");
    probe->logUpdates = false;
    Task<int> task;
    int resumedFrame = 0;
    int got = 0;
    // The task is passed by value, so the coroutine keeps its own handle; it shares its result
    // with the test's task, and Complete there ends the wait here.
    probe->StartCoroutine([](Task<int> t, int& frame, int& value) -> Routine {
        co_await t;
        frame = Time::frameCount;
        value = t.value();
    }(task, resumedFrame, got));
    Step(3);
    // Three frames have passed, and 0 means that the routine is still waiting.
    EXPECT_EQ(resumedFrame, 0);
    task.Complete(42);  // between frames, as a Poll at the start of frame 4 would
    Step(1);
    EXPECT_EQ(resumedFrame, 4);
    EXPECT_EQ(got, 42);
}
