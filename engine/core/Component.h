#pragma once
// Component: what is attached to a GameObject. The engine calls the lifecycle hooks below in the
// frame order of Engine.h; a component overrides those it needs.
//
// Operations by name: a component registers named operations (`RegisterOperation("Flash", fn)`),
// which SendMessage/BroadcastMessage, Invoke(name, delay) and animation key-frame events call.
// Thread: main thread only. Ownership: the GameObject owns its components.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    using Operation = std::function<void(const std::any&)>;

    GameObject* gameObject() const { return gameObject_; }
    const std::string& name() const override;
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    void SendMessage(std::string_view name, const std::any& arg = {}) const;
    void BroadcastMessage(std::string_view name, const std::any& arg = {}) const;

    // Named operations of this component (see above). Registering a name again replaces it.
    void RegisterOperation(std::string name, Operation op);
    void RegisterOperation(std::string name, std::function<void()> op);
    bool HasOperation(std::string_view name) const;
    bool CallOperation(std::string_view name, const std::any& arg = {});

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // A plain component is always "enabled"; Behaviour adds the switch.
    virtual bool IsEnabledForCalls() const { return true; }
    bool IsAwake() const { return awoken_; }
    bool IsStarted() const { return started_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable called and OnDisable not yet
    bool startQueued_ = false;
    bool destroyed_ = false;  // OnDestroy has run
    std::vector<std::pair<std::string, Operation>> operations_;
};

}  // namespace engine
