#pragma once
// Tween: a value moving over time, stepped once per frame by the TweenManager. Settings chain:
//   DOScale(t, {1.2f, 1.2f, 1}, 0.3f)->SetEase(Ease::OutBack)->SetLoops(2, LoopType::Yoyo)->OnComplete(fn);
//
// Timing (the house convention, see Time.h): a tween created at time t advances from the next
// frame on by each frame's deltaTime (unscaledDeltaTime with SetUpdate(true)); it reaches its
// end value, and runs OnComplete, in the first frame whose time ≥ t + delay + duration × loops.
// Tweens step after LateUpdate and before drawing (TweenManager.h), so a frame shows the values
// of that frame. The start value is read when the delay is over (SetRelative adds the end value
// to it then).
//
// Ending: a finished tween runs OnComplete, then OnKill, and becomes inactive. Kill() stops it
// where it is and runs only OnKill — a killed tween never runs OnComplete; Kill(true) and
// Complete() first jump to the end (OnComplete runs). Tweens with infinite loops (-1) cannot be
// completed: Complete() does nothing and Kill(true) acts as Kill(). A tween whose target
// object was destroyed (from the Destroy call on) stops silently: no callback runs and the
// target is never touched.
// Callbacks may kill, complete or create tweens (this one included).
//
// Thread: main thread only. Ownership: the manager holds every active tween; the handle the
// shortcuts return (TweenPtr) may be kept and reads IsActive() == false once the tween ended.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/anim/Ease.h"
#include "engine/core/Object.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

class Sequence;
class Tween;
template <typename T>
class Tweener;
using TweenPtr = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // The default ease of new tweens (the house style: moves ease out).
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    // Settings: meant to be made right after creation, before the first step.
    TweenPtr SetEase(Ease ease, float overshoot = 0.0f, float period = 0.0f);
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
    TweenPtr SetDelay(float seconds);
    TweenPtr SetUpdate(bool unscaledTime);
    TweenPtr SetSnapping(bool snapping = true);  // whole numbers during the move
    TweenPtr SetRelative(bool relative = true);  // the end value is an offset from the start
    TweenPtr SetTarget(const Object* target);    // what DOKill/DOComplete find it by; life tracked
    TweenPtr SetId(std::string id);

    TweenPtr OnStart(Callback fn);         // when the delay is over and the start value is read
    TweenPtr OnUpdate(Callback fn);        // after every step that wrote a value
    TweenPtr OnStepComplete(Callback fn);  // at the end of every loop
    TweenPtr OnComplete(Callback fn);
    TweenPtr OnKill(Callback fn);

    // Control.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    void TogglePause();

    // State.
    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && playing_; }
    bool IsComplete() const { return complete_; }
    bool IsStarted() const { return started_; }
    float Duration(bool includeLoops = true) const;  // infinite loops: +infinity
    float Delay() const { return delay_; }
    float Elapsed() const;  // since the delay ended, all loops
    int CompletedLoops() const { return completedLoops_; }
    int Loops() const { return loops_; }
    Ease ease() const { return ease_; }
    const Object* target() const { return target_; }
    const std::string& id() const { return id_; }
    bool IsTargetAlive() const;
    bool IsInSequence() const { return parent_ != nullptr; }

    // A tween of any value kind over a getter/setter pair (Tweener.h): float, Vector2, Vector3,
    // Color, Quaternion. DOFloat in TransformTweens.h is the same for floats.
    template <typename T>
    static std::shared_ptr<Tweener<T>> To(std::type_identity_t<std::function<T()>> getter,
                                          std::type_identity_t<std::function<void(T)>> setter, T endValue,
                                          float duration);

protected:
    // Tweens are made by factories that register them (Create/To); the tag keeps it that way.
    struct PrivateTag {
        explicit PrivateTag() = default;
    };
    explicit Tween(float duration);
    // Hands a new tween to the manager; every factory calls it once.
    static void Launch(const TweenPtr& tween);

    // Reads the start value (called once, when the delay is over).
    virtual void Startup() {}
    // Writes the value for eased progress `p` (0 at the start, 1 at the end of a loop) during
    // loop number `loopIndex` (from 0). Yoyo's backward loops arrive with p already mirrored.
    virtual void Apply(float p, int loopIndex) = 0;
    // A sequence passes on its kill to its children.
    virtual void OnDeactivated(bool /*runKill*/) {}
    // Sequences step their children themselves and rewind them between loops.
    virtual void BeforeLoopRestart() {}

    void SetDurationValue(float d) { duration_ = d; }
    // For constructors (SetEase needs the finished shared object).
    void SetInitialEase(Ease e) { ease_ = e; }
    float duration_;
    bool snapping_ = false;
    bool relative_ = false;
    LoopType loopType_ = LoopType::Restart;

private:
    friend class TweenManager;
    friend class Sequence;

    // One frame of the manager: reads the clock, checks the target and advances.
    void ManagerStep();
    // Goes to `total` seconds since creation (delay included), running callbacks passed.
    void GotoTotal(double total);
    void ApplyAt(double t, int loopIndex);
    // As GotoTotal, but may also go back (sequences): backwards only values are written.
    void Seek(double total);
    void Rewind();
    void Finish();
    void Deactivate(bool runKill);
    void StopSilently();
    double Clock() const;
    double TotalDuration() const;  // delay + all loops; infinite loops: +infinity

    float delay_ = 0;
    int loops_ = 1;
    Ease ease_ = kDefaultEase;
    float overshoot_ = 0;
    float period_ = 0;
    bool unscaled_ = false;
    const Object* target_ = nullptr;
    std::shared_ptr<LifeToken> targetLife_;
    std::string id_;

    bool active_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    double total_ = 0;       // seconds since creation while playing, delay included
    double lastClock_ = 0;   // the clock at the previous step
    int completedLoops_ = 0;
    Sequence* parent_ = nullptr;

    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

}  // namespace engine

// The value tweens (Tween::To's definition).
#include "engine/anim/Tweener.h"
