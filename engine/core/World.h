#pragma once
// World: owns every GameObject and runs the component lifecycle for the engine's frame loop.
// Loops over components walk a copy of the list, so creating or destroying objects during a
// call is safe; destruction happens at one fixed point, the end of the frame.
// Thread: main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Scene;
class Transform;

class World {
public:
    World();
    ~World();
    static World& Get();
    static bool Exists();

    // Object registry.
    GameObject* NewGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    void OnComponentAttached(Component* c);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    bool IsLive(const GameObject* go) const;  // in a loaded scene, not being destroyed

    // Builds (scene loads, templates) hold back Awake until they end.
    void BeginBuild(Scene* scene);
    void EndBuild();
    bool building() const { return !buildStack_.empty(); }
    Scene* buildScene() const;
    void WakeStaged(Scene& scene);

    // Activation.
    void SetActive(GameObject* go, bool value);
    void SetEnabled(Behaviour* b, bool value);
    void SetParentActivation(GameObject* go);  // after a parent change

    // Destruction.
    void Destroy(Object* obj, float delay = 0);
    void DestroyImmediate(Object* obj);
    void DestroyScene(Scene& scene);
    void FlushDestroyed();

    // Frame phases.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunRoutines(RoutinePhase phase);
    void RunInvokes();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);
    void BroadcastApplicationQuit();

    // Routines and delayed calls.
    uint64_t StartRoutine(Behaviour* owner, std::string name, Routine routine);
    void StopRoutines(const Behaviour* owner, const std::string* name);
    void StopRoutine(uint64_t id);
    bool IsRoutineRunning(uint64_t id) const;
    bool IsRoutineRunning(const Behaviour* owner, std::string_view name) const;
    void AddInvoke(Behaviour* owner, std::string name, double delay, double repeat, std::function<void()> fn);
    void CancelInvokes(const Behaviour* owner, const std::string* name);
    bool IsInvoking(const Behaviour* owner, const std::string* name) const;

    // Lookups in scene order over the live objects.
    void ForEachLive(const std::function<bool(GameObject*)>& visit, bool includeInactive = false) const;

private:
    struct RoutineRecord;
    struct InvokeRecord;
    struct DelayedDestroy;

    void Wake(GameObject* go);
    void WakeComponent(Component* c);
    void NotifyEnable(Component* c);
    void NotifyDisable(Component* c);
    void Activate(GameObject* go);
    void Deactivate(GameObject* go);
    void RunDestroyHooks(GameObject* go);
    void RunDestroyHooks(Component* c);
    void MarkDestroy(GameObject* go);
    template <typename Fn>
    void ForEachCallable(Fn fn);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> callables_;  // every non-Transform component, in creation order
    std::vector<Component*> pendingStart_;
    std::vector<Object*> pendingDestroy_;
    std::vector<std::unique_ptr<RoutineRecord>> routines_;
    std::vector<std::unique_ptr<InvokeRecord>> invokes_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Scene*> buildStack_;
    std::vector<std::vector<Component*>> buildPending_;
    uint64_t nextRoutineId_ = 1;
    bool destroyedThisFrame_ = false;
};

}  // namespace engine
