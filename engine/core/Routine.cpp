/*
 * Runs coroutines by polling. Each co_await writes what it waits for into the promise's single
 * wait slot, and Step checks that slot for the given phase and resumes the coroutine once the wait
 * is over. An awaited child hangs off its parent's slot, so Step walks down the chain and the
 * innermost wait decides. Time's counters and currentPhase must be current before a routine runs,
 * because Begin records them as the start of the wait.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

RoutinePhase Routine::currentPhase = RoutinePhase::Main;

Routine::promise_type::~promise_type() {
    // The slot owns the child, so destroying a waiting parent takes down the whole chain below it.
    if (wait.child) wait.child.destroy();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing recovers the exception's type for the log. As nothing escapes, the coroutine
        // counts as done and an awaiting parent goes on normally.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine ended by an unknown exception");
    }
}

Routine::promise_type::SimpleAwaiter Routine::promise_type::Begin(WaitKind kind, double target) {
    wait.kind = kind;
    wait.target = target;
    wait.frame = Time::frameCount;
    wait.phase = Routine::currentPhase;
    wait.predicate = nullptr;
    return {this};
}

Routine::promise_type::SimpleAwaiter Routine::promise_type::Until(std::function<bool()> pred) {
    auto a = Begin(WaitKind::Until);
    // Begin clears the predicate, so it has to be set afterwards.
    wait.predicate = std::move(pred);
    return a;
}

Routine::promise_type::SimpleAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    return Begin(WaitKind::Seconds, Time::timeD + w.seconds);
}
Routine::promise_type::SimpleAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    return Begin(WaitKind::Realtime, Time::realtimeD + w.seconds);
}
Routine::promise_type::SimpleAwaiter Routine::promise_type::await_transform(NextFrame) {
    return Begin(WaitKind::Frame);
}
Routine::promise_type::SimpleAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    return Begin(WaitKind::EndOfFrame);
}
Routine::promise_type::SimpleAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    return Until(std::move(w.predicate));
}
Routine::promise_type::SimpleAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    return Until([p = std::move(w.predicate)] { return !p(); });
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return {this, child.release()};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle) noexcept {
    Routine::RunToFirstWait(child);
    if (child.done()) return false;  // ended without waiting: the parent goes straight on
    promise->wait.kind = WaitKind::Child;
    promise->wait.child = child;
    return true;
}

// Runs whether or not the child ever waited. The slot is emptied before the child is destroyed, or
// the promise's destructor would destroy it a second time.
void Routine::promise_type::ChildAwaiter::await_resume() noexcept {
    if (promise->wait.child == child) promise->wait.child = {};
    if (child) child.destroy();
    child = {};
    promise->wait.kind = WaitKind::None;
}

void Routine::RunToFirstWait(Handle h) {
    if (h && !h.done()) h.resume();
}

bool Routine::Step(Handle h, RoutinePhase phase) {
    if (!h || h.done()) return true;
    auto& w = h.promise().wait;
    const bool main = phase == RoutinePhase::Main;
    const bool laterFrame = Time::frameCount > w.frame;
    bool ready = false;
    switch (w.kind) {
        case WaitKind::None: ready = main; break;
        case WaitKind::Frame: ready = main && laterFrame; break;
        // A 0.5 s wait begun at time 2.0 in frame 10 has target 2.5: frame 10 never resumes it,
        // the first later frame at 2.5 does.
        case WaitKind::Seconds: ready = main && laterFrame && Time::timeD + kTimeEpsilon >= w.target; break;
        case WaitKind::Realtime: ready = main && laterFrame && Time::realtimeD + kTimeEpsilon >= w.target; break;
        case WaitKind::EndOfFrame:
            // Begun in frame 7's main phase, this resumes at the end of frame 7; begun in its
            // end-of-frame phase, it resumes in frame 8.
            ready = !main && (laterFrame || w.phase != RoutinePhase::EndOfFrame);
            break;
        case WaitKind::Until: ready = main && laterFrame && w.predicate && w.predicate(); break;
        case WaitKind::Child: ready = Step(w.child, phase); break;
    }
    if (!ready) return false;
    // Cleared before resuming, because the routine may reach its next co_await inside resume and
    // fill the same slot. A child wait is left for await_resume to clean up.
    if (w.kind != WaitKind::Child) {
        w.kind = WaitKind::None;
        w.predicate = nullptr;
    }
    h.resume();
    return h.done();
}

}  // namespace engine
