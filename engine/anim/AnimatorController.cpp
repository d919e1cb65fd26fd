/*
 * Builds the parameter, state and transition tables of an animation state machine and looks
 * entries up by name. Parameters and states sit in vectors searched in order, and new names are
 * appended, so an index stays good once it has been handed out. States and transitions are held
 * through unique_ptr, which keeps the returned references valid while the vectors grow.
 * Destinations are stored as names and not looked up here, so a transition may be added before the
 * state it leads to.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

// A missing clip and a clip of length 0 both count as one second, so the result is above zero and
// can be divided by.
float AnimatorState::Length() const {
    float len = clip ? clip->length() : 0.0f;
    return len > 0 ? len : 1.0f;
}

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

// Defining a name again overwrites its slot, type and default included, instead of adding a
// duplicate that ParameterIndex would never reach.
AnimatorController& AnimatorController::AddParameter(AnimatorParameter p) {
    int at = ParameterIndex(p.name);
    if (at >= 0)
        parameters_[static_cast<size_t>(at)] = std::move(p);
    else
        parameters_.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Float;
    p.defaultFloat = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Int;
    p.defaultInt = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Bool;
    p.defaultBool = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Trigger;
    return AddParameter(std::move(p));
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->name == name) return static_cast<int>(i);
    return -1;
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    int at = StateIndex(name);
    if (at >= 0) {
        auto& s = *states_[static_cast<size_t>(at)];
        // A null clip keeps the one already set; AddTransition relies on this when it fetches its
        // source state by name alone.
        if (clip) s.clip = std::move(clip);
        return s;
    }
    auto s = std::make_unique<AnimatorState>();
    s->name = std::move(name);
    s->clip = std::move(clip);
    states_.push_back(std::move(s));
    return *states_.back();
}

// The state has to exist already: an unknown name returns false and leaves the earlier default,
// which is index 0 if none was set.
bool AnimatorController::SetDefaultState(std::string_view name) {
    int at = StateIndex(name);
    if (at < 0) return false;
    defaultState_ = at;
    return true;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string to) {
    AnimatorState& s = AddState(std::string(from));
    auto t = std::make_unique<AnimatorTransition>();
    t->destination = std::move(to);
    s.transitions.push_back(std::move(t));
    return *s.transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    auto t = std::make_unique<AnimatorTransition>();
    t->destination = std::move(to);
    anyState_.push_back(std::move(t));
    return *anyState_.back();
}

}  // namespace engine
