#pragma once
// Animator: plays an AnimatorController on its object — parameters, states with clips,
// transitions and key-frame events.
//
// When it steps: once per frame after LateUpdate and after the tweens, before drawing
// (Render phase, kSystemOrder), so parameters set in this frame's Update or LateUpdate are
// seen in this frame, and animated values win over a tween on the same property.
// Each step: the state's time advances by deltaTime × speed × the state's speed (unscaled with
// `unscaledTime`); events whose time was passed fire (SendMessage on this object) — so an
// event at time e of a state entered at time t fires in the first frame whose time ≥ t + e,
// once (once per loop on looping clips); then the transitions are tried (one per step; a
// trigger in the taken transition's conditions is consumed — it stays set until then); then
// the clip's values are written. A state's time counts from the moment it was entered: a
// state entered by a transition, or by Play during a frame, is at time 0 in that frame's step
// (its events at 0 fire then); one entered between frames (the default state of an animator
// made by a scene builder) has the next frame's deltaTime on it at its first step.
//
// Parameters: SetBool/SetFloat/SetInteger/SetTrigger on a name the controller lacks, or of the
// wrong kind, log a warning once per name and change nothing.
// The animator starts in the default state when it gets its controller; deactivating it and
// activating it again starts that state over (parameters keep their values) unless
// `keepStateOnDisable`. Tracks whose object or setter cannot be found are skipped with one
// warning per track.
// Thread: main thread only. Ownership: shares the controller and its clips.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationTargetBinder.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Animator : public Behaviour {
public:
    // Render-phase order: after the tweens (TweenManager::kSystemOrder), before drawing.
    static constexpr int kSystemOrder = -1000;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    float speed = 1.0f;
    bool unscaledTime = false;
    bool keepStateOnDisable = false;

    // Parameters.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // States. Play switches at once (normalizedTime: where in the clip to start); CrossFade is
    // the same switch (no blending).
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    void CrossFade(std::string_view stateName, float /*durationSeconds*/) { Play(stateName); }
    const std::string& GetCurrentStateName() const;
    bool IsInState(std::string_view stateName) const;
    bool HasState(std::string_view stateName) const;
    float GetStateTime() const { return static_cast<float>(stateTime_); }  // seconds in the state
    float GetNormalizedTime() const;  // passes of the clip: 1.5 = halfway through the second loop
    // Looks up the tracks' objects and setters again (after the object tree changed).
    void Rebind() { bound_ = false; }

    // One animation step (the engine calls it every frame; public for tools and tests).
    void Step();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Binding {
        const AnimationTrack* track = nullptr;
        Ref<Transform> transform;
        AnimationTargetBinder::FloatSetter setFloat;
        AnimationTargetBinder::ColorSetter setColor;
        AnimationTargetBinder::SpriteSetter setSprite;
    };

    const AnimatorState* CurrentState() const;
    int Param(std::string_view name, AnimatorParameterType type, const char* what) const;
    void Warn(const std::string& key, const std::string& message) const;
    void Enter(int stateIndex, float normalizedTime);
    void RunEntry();
    void Advance(double dt);
    void FireEvents(double from, double to, bool includeFrom);
    bool TryTransitions();
    bool ExitTimeReached(const AnimatorTransition& t) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Bind();
    void Sample();
    bool StillRunning() const;
    double Clock() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    int current_ = -1;
    double stateTime_ = 0;
    double prevTime_ = 0;
    bool entryPending_ = false;
    uint64_t entries_ = 0;  // counts state entries, so a step notices a Play from an event
    double lastClock_ = 0;
    double enterClock_ = 0;  // the clock when the current state was entered
    bool wasDisabled_ = false;
    bool bound_ = false;
    std::vector<Binding> bindings_;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
