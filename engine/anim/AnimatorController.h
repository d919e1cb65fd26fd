#pragma once
// AnimatorController: the state machine an Animator runs, described in code by the scene that
// uses it:
//   auto c = std::make_shared<AnimatorController>("Chicken");
//   c->AddTrigger("jump");
//   c->AddState("Idle", idleClip);                       // the first state is the default
//   c->AddState("Jump", jumpClip);
//   c->AddTransition("Idle", "Jump").When(AnimatorCondition::Trigger("jump"));
//   c->AddTransition("Jump", "Idle").ExitTime(1.0f);     // when the jump clip has played
//   c->AddAnyStateTransition("Sad").When(AnimatorCondition::Trigger("Sad"));
// Transitions are tried in the order added, Any State ones first; the first whose conditions
// all hold (and whose exit time, if it has one, was reached) is taken. Exit time is a fraction
// of the state's clip (1 = its end); on a looping clip an exit time up to 1 is reached once per
// loop, when playback passes it. `duration` is kept for callers, but the switch is immediate.
// Thread: main thread only. Ownership: share one controller between animators as
// shared_ptr<const AnimatorController>; references returned by Add… stay valid.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;

    static AnimatorCondition Trigger(std::string name) { return {AnimatorConditionMode::If, std::move(name), 0}; }
    static AnimatorCondition IsTrue(std::string name) { return {AnimatorConditionMode::If, std::move(name), 0}; }
    static AnimatorCondition IsFalse(std::string name) { return {AnimatorConditionMode::IfNot, std::move(name), 0}; }
    static AnimatorCondition Greater(std::string name, float v) { return {AnimatorConditionMode::Greater, std::move(name), v}; }
    static AnimatorCondition Less(std::string name, float v) { return {AnimatorConditionMode::Less, std::move(name), v}; }
    static AnimatorCondition Equals(std::string name, int v) {
        return {AnimatorConditionMode::Equals, std::move(name), static_cast<float>(v)};
    }
    static AnimatorCondition NotEqual(std::string name, int v) {
        return {AnimatorConditionMode::NotEqual, std::move(name), static_cast<float>(v)};
    }
};

struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // a fraction of the source state's clip
    float duration = 0;     // seconds; the switch itself is immediate
    float offset = 0;       // where the destination starts, a fraction of its clip
    bool canTransitionToSelf = true;  // Any State transitions only

    AnimatorTransition& When(AnimatorCondition c) {
        conditions.push_back(std::move(c));
        return *this;
    }
    AnimatorTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorTransition& Offset(float normalized) {
        offset = normalized;
        return *this;
    }
    AnimatorTransition& CanTransitionToSelf(bool value) {
        canTransitionToSelf = value;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    std::vector<std::unique_ptr<AnimatorTransition>> transitions;

    // Seconds of one pass: the clip's length, or 1 s for a state without a clip.
    float Length() const;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = {});

    AnimatorController& AddFloat(std::string name, float defaultValue = 0);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);

    // Adding a name again returns the existing state (its clip replaced when one is given).
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
    bool SetDefaultState(std::string_view name);
    // A transition from an unknown state adds that state (without a clip).
    AnimatorTransition& AddTransition(std::string_view from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    int ParameterIndex(std::string_view name) const;
    int StateCount() const { return static_cast<int>(states_.size()); }
    const AnimatorState& state(int index) const { return *states_[static_cast<size_t>(index)]; }
    int StateIndex(std::string_view name) const;
    int defaultState() const { return defaultState_; }
    const std::vector<std::unique_ptr<AnimatorTransition>>& anyStateTransitions() const { return anyState_; }

private:
    AnimatorController& AddParameter(AnimatorParameter p);

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<std::unique_ptr<AnimatorState>> states_;
    std::vector<std::unique_ptr<AnimatorTransition>> anyState_;
    int defaultState_ = 0;
};

}  // namespace engine
