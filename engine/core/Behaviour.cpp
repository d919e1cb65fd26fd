/*
 * Passes a component's enabling, coroutines and timed calls on to the World singleton, which keeps
 * track of the running routines and pending invokes. What is added here is checking: unknown
 * operation names and inactive game objects are turned away with a warning, and nothing is
 * scheduled. The stop, cancel and query calls go straight through.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (value == enabled_) return;
    // enabled_ is not written here; the change is left to World.
    World::Get().SetEnabled(this, value);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy() && !IsDestroyPending();
}

Coroutine Behaviour::StartCoroutine(Routine routine) { return StartCoroutine(std::string(), std::move(routine)); }

Coroutine Behaviour::StartCoroutine(std::string name, Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Coroutine '" + name + "' couldn't be started because the game object '" +
                          (gameObject() ? gameObject()->name() : std::string("?")) + "' is inactive");
        // The caller gets an empty handle, which StopCoroutine accepts and ignores.
        return {};
    }
    return Coroutine(World::Get().StartRoutine(this, std::move(name), std::move(routine)));
}

void Behaviour::StopCoroutine(std::string_view name) {
    std::string n(name);
    // A pointer to a name selects by that name; StopAllCoroutines passes null to select them all.
    // The invoke calls below follow the same pattern.
    World::Get().StopRoutines(this, &n);
}

void Behaviour::StopCoroutine(Coroutine routine) {
    if (routine) World::Get().StopRoutine(routine.id());
}

void Behaviour::StopAllCoroutines() { World::Get().StopRoutines(this, nullptr); }

bool Behaviour::IsRunningCoroutine(std::string_view name) const { return World::Get().IsRoutineRunning(this, name); }

// A rate of -1 marks a call that does not repeat.
void Behaviour::Invoke(std::string name, float delaySeconds) { InvokeRepeating(std::move(name), delaySeconds, -1); }

void Behaviour::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
    World::Get().AddInvoke(this, std::move(name), delaySeconds, -1, std::move(fn));
}

void Behaviour::InvokeRepeating(std::string name, float delaySeconds, float repeatRate) {
    if (!HasOperation(name)) {
        Debug::LogWarning("Trying to Invoke method: " + (gameObject() ? gameObject()->name() : std::string()) + "." +
                          name + " couldn't be called.");
        return;
    }
    // A separate copy is needed because `name` is moved from in the same call that builds the
    // lambda.
    std::string opName = name;
    World::Get().AddInvoke(this, std::move(name), delaySeconds, repeatRate, [this, opName] { CallOperation(opName); });
}

void Behaviour::InvokeRepeating(std::string name, float delaySeconds, float repeatRate, std::function<void()> fn) {
    World::Get().AddInvoke(this, std::move(name), delaySeconds, repeatRate, std::move(fn));
}

void Behaviour::CancelInvoke(std::string_view name) {
    std::string n(name);
    World::Get().CancelInvokes(this, &n);
}

void Behaviour::CancelInvoke() { World::Get().CancelInvokes(this, nullptr); }

bool Behaviour::IsInvoking(std::string_view name) const {
    std::string n(name);
    return World::Get().IsInvoking(this, &n);
}

bool Behaviour::IsInvoking() const { return World::Get().IsInvoking(this, nullptr); }

// Checks that a World exists before asking it, so a handle that outlives the World reads as done.
bool Coroutine::isDone() const { return !World::Exists() || !World::Get().IsRoutineRunning(id_); }

}  // namespace engine
