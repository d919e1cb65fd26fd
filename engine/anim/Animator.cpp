/*
 * Plays the states of a controller on an object. A registry steps the enabled animators once per
 * frame; a step moves the state time, fires the clip events passed on the way, tries transitions
 * and finally writes the sampled values to the bound targets. Changing state only records the new
 * state and marks its entry as pending, and a later part of the step, or the next step, carries it
 * out. Event handlers may change state, swap the controller or disable the animator in the middle
 * of all this, so the code checks after each batch of calls whether it may go on.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/FrameHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Steps every enabled animator once per frame, in the order they were enabled.
class AnimatorRegistry {
public:
    static AnimatorRegistry& Get() {
        static AnimatorRegistry registry;
        return registry;
    }
    // Adding an animator that is already listed changes nothing, so it is never stepped twice in a
    // frame.
    void Add(Animator* a) {
        hook_.Ensure();
        for (auto& r : animators_)
            if (r == a) return;
        animators_.emplace_back(a);
    }
    // Also sweeps out references whose animator is gone.
    void Remove(Animator* a) {
        std::erase_if(animators_, [a](const Ref<Animator>& r) { return !r || r == a; });
    }

private:
    AnimatorRegistry()
        : hook_(Engine::Phase::Render, Animator::kSystemOrder, [this] { Step(); }, [this] { animators_.clear(); }) {}
    void Step() {
        auto copy = animators_;  // an event may enable or disable animators
        // The check is made just before each step, so an animator disabled by an earlier one is
        // skipped in the same frame. One newly added during the loop is not in the copy and starts
        // with the next frame.
        for (auto& r : copy)
            if (Animator* a = r.get(); a && a->isActiveAndEnabled()) a->Step();
        std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    }

    // Declared before hook_ and therefore destroyed after it: the callbacks given to hook_ use
    // this list.
    std::vector<Ref<Animator>> animators_;
    FrameHook hook_;
};

// GetCurrentStateName returns a reference, so the "no state" answer needs a string that outlives
// the call.
const std::string kNoState;
constexpr int kMaxEventsPerStep = 1000;  // a tiny looping clip must not stall a long frame

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

// Starts over completely. values_ is refilled in the order of the controller's parameters, so one
// index serves both lists. The bindings must go because they point at tracks of the old
// controller's clips. A null controller leaves the animator idle with current_ at -1.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    current_ = -1;
    bindings_.clear();
    bound_ = false;
    if (!controller_) return;
    for (auto& p : controller_->parameters()) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    if (controller_->StateCount() > 0) Enter(controller_->defaultState(), 0);
}

// Returns to the default state only after an earlier disable, so a state chosen by Play before the
// first enable survives.
void Animator::OnEnable() {
    if (wasDisabled_ && !keepStateOnDisable && controller_ && controller_->StateCount() > 0)
        Enter(controller_->defaultState(), 0);
    wasDisabled_ = false;
    // Without this the first step would count the whole time spent disabled as one large dt.
    lastClock_ = Clock();
    AnimatorRegistry::Get().Add(this);
}

void Animator::OnDisable() {
    wasDisabled_ = true;
    AnimatorRegistry::Get().Remove(this);
}

double Animator::Clock() const { return unscaledTime ? Time::unscaledTimeD : Time::timeD; }

// Each key is logged once per animator, since many of these checks run every frame. The prefixes
// such as "param:" and "state:" keep a parameter and a state of the same name apart.
void Animator::Warn(const std::string& key, const std::string& message) const {
    if (warned_.insert(key).second) Debug::LogWarning(message);
}

// ---- parameters ----

int Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) const {
    const std::string who = gameObject() ? gameObject()->name() : std::string("?");
    // Gives the index into values_, or -1 after a warning when the name is unknown or has another
    // type. On -1 the setters do nothing and the getters return false or 0.
    int i = controller_ ? controller_->ParameterIndex(name) : -1;
    if (i < 0) {
        Warn("param:" + std::string(name), "Animator on '" + who + "': no parameter '" + std::string(name) + "'");
        return -1;
    }
    if (controller_->parameters()[static_cast<size_t>(i)].type != type) {
        Warn("type:" + std::string(name),
             "Animator on '" + who + "': parameter '" + std::string(name) + "' is not a " + what);
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, AnimatorParameterType::Bool, "bool"); i >= 0) values_[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Bool, "bool");
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, AnimatorParameterType::Float, "float"); i >= 0) values_[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Float, "float");
    return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, AnimatorParameterType::Int, "integer"); i >= 0) values_[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Int, "integer");
    return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
// A trigger shares the bool field of its value. It stays set until a transition that has it as a
// condition is taken, ResetTrigger is called or the controller is set again.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Param(name, AnimatorParameterType::Trigger, "trigger"); i >= 0) values_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, AnimatorParameterType::Trigger, "trigger"); i >= 0) values_[static_cast<size_t>(i)].b = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Trigger, "trigger");
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}

// ---- states ----

const AnimatorState* Animator::CurrentState() const {
    if (!controller_ || current_ < 0 || current_ >= controller_->StateCount()) return nullptr;
    return &controller_->state(current_);
}

// Playing the current state restarts it. The state queries report the new state at once, but its
// events and values wait for a step.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    int i = controller_ ? controller_->StateIndex(stateName) : -1;
    if (i < 0) {
        Warn("state:" + std::string(stateName), "Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                                                    "': no state '" + std::string(stateName) + "'");
        return;
    }
    Enter(i, normalizedTime);
}

const std::string& Animator::GetCurrentStateName() const {
    const AnimatorState* s = CurrentState();
    return s ? s->name : kNoState;
}

bool Animator::IsInState(std::string_view stateName) const {
    const AnimatorState* s = CurrentState();
    return s && s->name == stateName;
}

bool Animator::HasState(std::string_view stateName) const {
    return controller_ && controller_->StateIndex(stateName) >= 0;
}

// Not wrapped for loops: time 5 in a state of length 2 gives 2.5, which is two full rounds and a
// half.
float Animator::GetNormalizedTime() const {
    const AnimatorState* s = CurrentState();
    return s ? static_cast<float>(stateTime_ / s->Length()) : 0.0f;
}

// Needs a controller and a valid index. A normalizedTime of 0.5 in a state of length 4 starts at 2
// seconds. Both times are set alike so that no stretch seems to have been played yet. The entries_
// count lets running code notice a change even when the same state is entered again, which
// comparing current_ would miss.
void Animator::Enter(int stateIndex, float normalizedTime) {
    current_ = stateIndex;
    stateTime_ = prevTime_ = static_cast<double>(normalizedTime) * controller_->state(stateIndex).Length();
    entryPending_ = true;
    enterClock_ = Clock();
    ++entries_;
    bound_ = false;
}

bool Animator::StillRunning() const { return isActiveAndEnabled() && CurrentState(); }

// ---- the step ----

void Animator::Step() {
    if (!controller_ || controller_->StateCount() == 0) return;
    double now = Clock();
    double dt = now - lastClock_;
    // Updated even when the step runs an entry, which measures its own time from enterClock_;
    // otherwise the next step would count this span again.
    lastClock_ = now;
    if (!CurrentState()) Enter(controller_->defaultState(), 0);

    if (entryPending_)
        RunEntry();
    else
        Advance(dt);
    if (!StillRunning()) return;
    // A Play from an event handler enters its state now; transitions wait for the next step.
    if (!entryPending_) TryTransitions();
    // A transition taken just now also gets its entry here, so its first values are written in the
    // same frame. The limit of four stops handlers that keep calling Play from looping forever; an
    // entry left over runs in the next step.
    for (int i = 0; i < 4 && entryPending_ && StillRunning(); ++i) RunEntry();
    if (!StillRunning()) return;
    Sample();
}

void Animator::RunEntry() {
    // Cleared before the events fire, so that a Play from a handler can set it again without being
    // lost.
    entryPending_ = false;
    const uint64_t entry = entries_;
    // With an empty span and the start included, this fires the events lying exactly at the entry
    // time, which Advance would leave out.
    FireEvents(stateTime_, stateTime_, true);
    // Entered between frames (or before the first): the time since then counts.
    if (entries_ == entry && StillRunning()) {
        double since = Clock() - enterClock_;
        if (since > 0) Advance(since);
    }
}

// The two speeds multiply: dt 0.1 at speed 2 in a state of speed 0.5 moves the time by 0.1.
// Standing still or running backwards fires no events.
void Animator::Advance(double dt) {
    const AnimatorState* s = CurrentState();
    prevTime_ = stateTime_;
    stateTime_ += dt * static_cast<double>(speed) * static_cast<double>(s->speed);
    if (stateTime_ > prevTime_) FireEvents(prevTime_, stateTime_, false);
}

// First collects what is due, then calls the handlers, because a handler can change the state this
// method reads from.
void Animator::FireEvents(double from, double to, bool includeFrom) {
    const AnimatorState* s = CurrentState();
    if (!s || !s->clip || s->clip->events().empty()) return;
    const AnimationClip& clip = *s->clip;
    const double len = clip.length();
    const bool loop = clip.loop() && len > 0;
    // Start and end are shifted by the same epsilon: an event accepted at the end of one step is
    // refused at the start of the next, so rounding neither repeats nor loses it.
    auto passed = [&](double at) { return includeFrom ? at + kTimeEpsilon >= from : at > from + kTimeEpsilon; };

    // Every (time, event) reached in (from, to], in time order.
    struct Due {
        double at;
        size_t index;
    };
    std::vector<Due> due;
    const auto& events = clip.events();
    for (size_t i = 0; i < events.size(); ++i) {
        double te = events[i].time;
        if (!loop) {
            if (passed(te) && te <= to + kTimeEpsilon) due.push_back({te, i});
            continue;
        }
        // k counts loops, starting near the first that can matter. With length 2, an event at 0.5
        // and a step from 3.9 to 4.6, k starts at 1; 2.5 has already passed, so k becomes 2 and
        // the event is due at 4.5. The maximum with 0 rules out rounds before the first.
        double k = std::max(0.0, std::floor((from - te) / len));
        while (!passed(te + k * len)) k += 1;
        for (; te + k * len <= to + kTimeEpsilon && due.size() < kMaxEventsPerStep; k += 1) due.push_back({te + k * len, i});
    }
    // The list was filled event by event, so a step over several loops has to be put in time
    // order. Being stable, the sort keeps events of equal time in clip order.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });

    // Hold the clip: an event handler may change the controller.
    auto clipHold = s->clip;
    const uint64_t entry = entries_;
    for (auto& d : due) {
        const AnimationEvent& e = clipHold->events()[d.index];
        GameObject* go = gameObject();
        bool received = false;
        // Only decides on the warning; the message is sent in either case.
        for (auto& c : go->components())
            if (!c->IsDestroyPending() && c->HasOperation(e.function)) received = true;
        if (!received) Warn("event:" + e.function, "Animator on '" + go->name() + "': no receiver for the event '" +
                                                       e.function + "'");
        go->SendMessage(e.function, e.argument);
        // The handler may have left this state or switched the animator off.
        if (entries_ != entry || !StillRunning()) return;
    }
}

bool Animator::ExitTimeReached(const AnimatorTransition& t) const {
    const AnimatorState* s = CurrentState();
    const double len = s->Length();
    const double eps = kTimeEpsilon / len;
    const double nPrev = prevTime_ / len, nCur = stateTime_ / len, e = t.exitTime;
    if (s->clip && s->clip->loop() && e <= 1.0) {
        // Reached when this step passed k + e for some loop k.
        double k = std::max(0.0, std::floor(nPrev - e + eps) + 1);
        return nCur > nPrev && k + e <= nCur + eps;
    }
    return nCur + eps >= e;
}

// All conditions must hold, and an empty list does. An unknown parameter, or a mode that does not
// suit the parameter's type, such as Greater on a bool, makes the transition fail.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        int i = controller_->ParameterIndex(c.parameter);
        if (i < 0) {
            Warn("param:" + c.parameter, "Animator on '" + gameObject()->name() + "': no parameter '" + c.parameter + "'");
            return false;
        }
        const Value& v = values_[static_cast<size_t>(i)];
        bool ok = false;
        switch (controller_->parameters()[static_cast<size_t>(i)].type) {
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                ok = c.mode == AnimatorConditionMode::If ? v.b : (c.mode == AnimatorConditionMode::IfNot && !v.b);
                break;
            case AnimatorParameterType::Float:
                ok = (c.mode == AnimatorConditionMode::Greater && v.f > c.threshold) ||
                     (c.mode == AnimatorConditionMode::Less && v.f < c.threshold);
                break;
            case AnimatorParameterType::Int: {
                // Only the equality modes use the rounded threshold. With 2.6 a value of 3 is both
                // equal and greater, as Greater compares with 2.6 itself.
                int th = static_cast<int>(std::lround(c.threshold));
                ok = (c.mode == AnimatorConditionMode::Greater && static_cast<float>(v.i) > c.threshold) ||
                     (c.mode == AnimatorConditionMode::Less && static_cast<float>(v.i) < c.threshold) ||
                     (c.mode == AnimatorConditionMode::Equals && v.i == th) ||
                     (c.mode == AnimatorConditionMode::NotEqual && v.i != th);
                break;
            }
        }
        if (!ok) return false;
    }
    return true;
}

// Takes at most one transition: those from any state go first, then those of the current state,
// each in list order.
bool Animator::TryTransitions() {
    auto tryOne = [&](const AnimatorTransition& t, bool fromAny) {
        int dest = controller_->StateIndex(t.destination);
        if (dest < 0) {
            Warn("state:" + t.destination,
                 "Animator on '" + gameObject()->name() + "': no state '" + t.destination + "'");
            return false;
        }
        // Without this an any-state transition whose condition stays true would restart its own
        // destination in every step.
        if (fromAny && !t.canTransitionToSelf && dest == current_) return false;
        if (t.hasExitTime && !ExitTimeReached(t)) return false;
        if (!ConditionsHold(t)) return false;
        // Triggers are used up only once every check has passed, so a set trigger waits through
        // failed attempts. The indices are valid because ConditionsHold has already found each
        // parameter.
        for (auto& c : t.conditions) {
            int i = controller_->ParameterIndex(c.parameter);
            if (controller_->parameters()[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
                values_[static_cast<size_t>(i)].b = false;
        }
        Enter(dest, t.offset);
        return true;
    };
    for (auto& t : controller_->anyStateTransitions())
        if (tryOne(*t, true)) return true;
    for (auto& t : CurrentState()->transitions)
        if (tryOne(*t, false)) return true;
    return false;
}

// ---- writing values ----

void Animator::Bind() {
    bindings_.clear();
    // Set before the search, so tracks without a target are not looked up again each frame. Such
    // tracks are left out while the others still play.
    bound_ = true;
    const AnimatorState* s = CurrentState();
    if (!s || !s->clip) return;
    for (auto& track : s->clip->tracks()) {
        Transform* tr = track.path.empty() ? transform() : transform()->Find(track.path);
        const std::string where = gameObject()->name() + (track.path.empty() ? "" : "/" + track.path);
        if (!tr) {
            Warn("path:" + track.path, "Animator on '" + gameObject()->name() + "': no object at '" + track.path + "'");
            continue;
        }
        Binding b;
        // Points into the clip's own track list, which is why a binding must not outlive the
        // controller that holds the clip.
        b.track = &track;
        b.transform = tr;
        switch (track.channel) {
            case AnimationChannel::Float:
                b.setFloat = AnimationTargetBinder::ResolveFloat(tr->gameObject(), track.property);
                if (!b.setFloat) {
                    Warn("float:" + where + ":" + track.property,
                         "Animator: nothing on '" + where + "' takes '" + track.property + "'");
                    continue;
                }
                break;
            case AnimationChannel::Color:
                b.setColor = AnimationTargetBinder::ResolveColor(tr->gameObject());
                if (!b.setColor) {
                    Warn("color:" + where, "Animator: nothing on '" + where + "' takes a colour");
                    continue;
                }
                break;
            case AnimationChannel::Sprite:
                b.setSprite = AnimationTargetBinder::ResolveSprite(tr->gameObject());
                if (!b.setSprite) {
                    Warn("sprite:" + where, "Animator: nothing on '" + where + "' shows a sprite");
                    continue;
                }
                break;
            // Position, scale and rotation are written straight to the transform and need no
            // setter.
            default:
                break;
        }
        bindings_.push_back(std::move(b));
    }
}

void Animator::Sample() {
    if (!bound_) Bind();
    const AnimatorState* s = CurrentState();
    if (!s || !s->clip) return;
    const double len = s->clip->length();
    double t = std::max(0.0, stateTime_);
    // At time 5 a clip of length 2 is sampled at 1 when looping and held at 2 when not. The
    // maximum above keeps backward play from going below 0.
    if (len > 0) t = s->clip->loop() ? std::fmod(t, len) : std::min(t, len);
    const float ft = static_cast<float>(t);
    for (auto& b : bindings_) {
        Transform* tr = b.transform.get();
        if (!tr) {
            bound_ = false;  // the object went away; look again next time
            continue;
        }
        const AnimationTrack& track = *b.track;
        switch (track.channel) {
            case AnimationChannel::Position: tr->SetLocalPosition(AnimationClip::Sample(track.vectorKeys, ft)); break;
            case AnimationChannel::Scale: tr->SetLocalScale(AnimationClip::Sample(track.vectorKeys, ft)); break;
            case AnimationChannel::Rotation: {
                // Reads the angles back and replaces only z, so the object's x and y rotation is
                // kept.
                Vector3 e = tr->localEulerAngles();
                e.z = AnimationClip::Sample(track.floatKeys, ft);
                tr->SetLocalEulerAngles(e);
                break;
            }
            case AnimationChannel::Float: b.setFloat(AnimationClip::Sample(track.floatKeys, ft)); break;
            case AnimationChannel::Color: b.setColor(AnimationClip::Sample(track.colorKeys, ft)); break;
            case AnimationChannel::Sprite: b.setSprite(AnimationClip::Sample(track.spriteKeys, ft)); break;
        }
    }
}

}  // namespace engine
