/*
 * Turns elapsed seconds into writes of a value, for one tween. Each manager step adds the clock's
 * advance to a running total; GotoTotal splits that total into delay, loop number and progress
 * within the loop, and ApplyAt eases the progress and hands it to the subclass's Apply. Callbacks
 * may end the tween, so the active flag is read again after those that run in mid-step. A tween
 * ends through Deactivate, which can run the kill callback, or through StopSilently, which runs
 * none.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/TweenManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// A negative duration counts as zero. Reading the clock here makes the first step cover just the
// time since creation.
Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) { lastClock_ = Clock(); }

Tween::~Tween() = default;

void Tween::Launch(const TweenPtr& tween) { TweenManager::Get().Add(tween); }

TweenPtr Tween::SetEase(Ease ease, float overshoot, float period) {
    ease_ = ease;
    overshoot_ = overshoot;
    period_ = period;
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Any negative count is stored as -1 and 0 becomes 1, so the timing code never sees a tween of
    // zero loops.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    // The two clocks can differ, so the last reading is taken again from the chosen one; otherwise
    // the next step would advance by the gap between them.
    lastClock_ = Clock();
    return shared_from_this();
}

TweenPtr Tween::SetSnapping(bool snapping) {
    snapping_ = snapping;
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    relative_ = relative;
    return shared_from_this();
}

TweenPtr Tween::SetTarget(const Object* target) {
    target_ = target;
    // The shared token can outlive the object, which lets IsTargetAlive find out about its end
    // before it follows the raw pointer.
    targetLife_ = target ? target->lifeToken() : nullptr;
    return shared_from_this();
}

TweenPtr Tween::SetId(std::string id) {
    id_ = std::move(id);
    return shared_from_this();
}

TweenPtr Tween::OnStart(Callback fn) {
    onStart_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(Callback fn) {
    onUpdate_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnStepComplete(Callback fn) {
    onStepComplete_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(Callback fn) {
    onComplete_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnKill(Callback fn) {
    onKill_ = std::move(fn);
    return shared_from_this();
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

double Tween::TotalDuration() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay_) + static_cast<double>(duration_) * loops_;
}

// Not capped at the end: without a delay, a 1 s tween whose last step lands on 1.02 reads 1.02.
float Tween::Elapsed() const { return static_cast<float>(std::max(0.0, total_ - delay_)); }

bool Tween::IsTargetAlive() const {
    if (!targetLife_) return true;
    // A target being destroyed this frame counts as gone already.
    return targetLife_->alive && !target_->IsDestroyPending();
}

double Tween::Clock() const { return unscaled_ ? Time::unscaledTimeD : Time::timeD; }

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (parent_) {
        Debug::LogWarning("Tween: a tween inside a sequence is controlled by its sequence");
        return;
    }
    // Tested before the jump to the end, because GotoTotal would write to the target.
    if (!IsTargetAlive()) {
        StopSilently();
        return;
    }
    if (complete && loops_ >= 0) {
        auto self = shared_from_this();  // callbacks may drop the last outside handle
        GotoTotal(TotalDuration());
    }
    Deactivate(true);
}

void Tween::Complete() {
    if (loops_ < 0) return;
    Kill(true);
}

void Tween::Pause() { playing_ = false; }
void Tween::Play() { playing_ = true; }
void Tween::TogglePause() { playing_ = !playing_; }

void Tween::ManagerStep() {
    if (!active_) return;
    if (!IsTargetAlive()) {
        StopSilently();
        return;
    }
    double now = Clock();
    double dt = now - lastClock_;
    // Recorded while paused too, so a resumed tween goes on from where it stood instead of leaping
    // over the pause.
    lastClock_ = now;
    if (!playing_ || dt < 0) return;
    GotoTotal(total_ + dt);
}

void Tween::ApplyAt(double t, int loopIndex) {
    // Odd yoyo loops run backwards: t = 0.25 in loop 1 becomes 0.75. Mirroring comes before
    // easing, so the way back retraces the same curve.
    double local = (loopType_ == LoopType::Yoyo && loopIndex % 2 == 1) ? 1.0 - t : t;
    Apply(EaseValue(ease_, static_cast<float>(local), overshoot_, period_), loopIndex);
}

void Tween::GotoTotal(double total) {
    if (!active_ || complete_) return;
    total_ = total;
    if (!started_) {
        // The tolerance starts a tween whose total fell just short of the delay through rounding,
        // rather than a frame later.
        if (total + kTimeEpsilon < delay_) return;
        started_ = true;
        Startup();
        if (onStart_) {
            auto fn = onStart_;
            fn();
            if (!active_) return;
        }
    }
    double elapsed = std::max(0.0, total - delay_);
    double d = duration_;
    bool done = false;
    int passedLoops;  // loops completed once this step is written
    int loopIndex;
    double t;
    // The end is written as t = 1 of the last loop, not as the start of one more: 3 loops of 0.5 s
    // at elapsed 1.5 give index 2 and 3 loops passed.
    if (loops_ >= 0 && (d <= 0 || elapsed + kTimeEpsilon >= d * loops_)) {
        done = true;
        passedLoops = loops_;
        loopIndex = loops_ - 1;
        t = 1;
    } else if (d <= 0) {
        // An endless tween of no length: one loop per step, so the frame loop still ends.
        passedLoops = completedLoops_ + 1;
        loopIndex = completedLoops_;
        t = 1;
    } else {
        // With d = 0.5 and elapsed 1.2, k is 2 and t is 0.4. The tolerance can round k up while
        // elapsed is still a little below k * d, which makes t slightly negative, hence the clamp.
        double k = std::floor((elapsed + kTimeEpsilon) / d);
        passedLoops = static_cast<int>(k);
        loopIndex = passedLoops;
        t = std::clamp((elapsed - k * d) / d, 0.0, 1.0);
    }
    // After a long step just the loop being left is closed. Loops skipped whole get no write of
    // their own, but the step callback below still runs for each.
    if (loopIndex > completedLoops_) {
        // Close the loop we were in before starting the next (sequences rewind here).
        ApplyAt(1.0, completedLoops_);
        if (!active_) return;
        BeforeLoopRestart();
    }
    ApplyAt(t, loopIndex);
    if (!active_) return;
    if (onUpdate_) {
        auto fn = onUpdate_;
        fn();
        if (!active_ || complete_) return;
    }
    while (completedLoops_ < passedLoops) {
        // Counted before the callback, so CompletedLoops() read inside it includes the loop that
        // just ended.
        ++completedLoops_;
        if (onStepComplete_) {
            auto fn = onStepComplete_;
            fn();
            if (!active_ || complete_) return;
        }
    }
    if (done) Finish();
}

void Tween::Seek(double total) {
    if (!active_) return;
    if (!started_ || total + kTimeEpsilon >= total_) {
        GotoTotal(total);
        return;
    }
    // GotoTotal ignores a complete tween, so without this a later forward step could not play it
    // again.
    complete_ = false;
    total_ = total;
    double elapsed = std::max(0.0, total - delay_);
    double d = duration_;
    int k = 0;
    double t = 0;
    if (total + kTimeEpsilon < delay_) {
        t = 0;
    } else if (d <= 0) {
        t = 1;
    } else {
        k = static_cast<int>(std::floor((elapsed + kTimeEpsilon) / d));
        if (loops_ >= 0 && k >= loops_) {
            k = loops_ - 1;
            t = 1;
        } else {
            t = std::clamp((elapsed - k * d) / d, 0.0, 1.0);
        }
    }
    completedLoops_ = k;
    ApplyAt(t, k);
}

void Tween::Rewind() {
    if (!active_) return;
    if (!IsTargetAlive()) {
        StopSilently();
        return;
    }
    // Before the start there is no start value to write back. started_ stays set, so a replay
    // keeps the value read the first time and does not run onStart_ again.
    if (started_) {
        ApplyAt(0.0, 0);
        BeforeLoopRestart();
    }
    total_ = 0;
    completedLoops_ = 0;
    complete_ = false;
}

void Tween::Finish() {
    // Set before the callback, so a Kill(true) made inside onComplete_ finds GotoTotal closed and
    // cannot run it twice.
    complete_ = true;
    auto self = shared_from_this();
    if (onComplete_) {
        auto fn = onComplete_;
        fn();
    }
    if (parent_) return;  // a sequence keeps its children until it ends
    Deactivate(true);
}

void Tween::Deactivate(bool runKill) {
    if (!active_) return;
    active_ = false;
    playing_ = false;
    // Clearing the callbacks can release the last handle to this tween, if one of them captured
    // it; this one keeps the object alive until the function returns.
    auto self = shared_from_this();
    OnDeactivated(runKill);
    // Moved out first, so the kill callback can run after the members are empty and the tween is
    // fully ended.
    Callback kill = std::move(onKill_);
    onStart_ = onUpdate_ = onStepComplete_ = onComplete_ = onKill_ = nullptr;
    if (runKill && kill) kill();
}

void Tween::StopSilently() {
    if (!active_) return;
    active_ = false;
    playing_ = false;
    auto self = shared_from_this();
    OnDeactivated(false);
    onStart_ = onUpdate_ = onStepComplete_ = onComplete_ = onKill_ = nullptr;
}

}  // namespace engine
