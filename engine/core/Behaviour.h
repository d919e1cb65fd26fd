#pragma once
// Behaviour: a component that can be switched off (`SetEnabled(false)`: no Update, OnDisable),
// and that runs routines and delayed calls. Routines stop when the object is deactivated or
// destroyed; a disabled behaviour's routines go on. Delayed calls stop only when the component is
// destroyed (or cancelled), so a deactivated object's pending Invoke still runs.
// Thread: main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool IsEnabledForCalls() const override { return enabled_; }

    // Routines: StartCoroutine runs the routine at once up to its first wait.
    Coroutine StartCoroutine(Routine routine);
    Coroutine StartCoroutine(std::string name, Routine routine);
    void StopCoroutine(std::string_view name);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();
    bool IsRunningCoroutine(std::string_view name) const;

    // Delayed calls by operation name. Without a function, the registered operation runs.
    void Invoke(std::string name, float delaySeconds);
    void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
    void InvokeRepeating(std::string name, float delaySeconds, float repeatRate);
    void InvokeRepeating(std::string name, float delaySeconds, float repeatRate, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

private:
    friend class World;
    bool enabled_ = true;
};

}  // namespace engine
