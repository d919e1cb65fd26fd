#include "engine/core/World.h"

#include "engine/core/Hierarchy.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

struct World::RoutineRecord {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    std::string name;
    Routine::Handle handle;
    // True while the coroutine body is executing. Its handle must not be destroyed then; a stop
    // only sets the flag below and the code that resumed it cleans up.
    bool running = false;
    bool stopped = false;
};

struct World::InvokeRecord {
    Behaviour* owner = nullptr;
    std::string name;
    double due = 0;
    // Seconds between calls; zero or less means the call runs once.
    double repeat = -1;
    std::function<void()> fn;
    bool cancelled = false;
};

struct World::DelayedDestroy {
    Object* object;
    // Shared with the object, so it can be checked after the object itself has been freed.
    std::shared_ptr<LifeToken> life;
    double due;
};

namespace {
World* current = nullptr;

// Staged means the object belongs to a scene that has not finished loading, so its components must
// not wake yet.
bool IsStaged(const GameObject* go) { return go->scene() && !go->scene()->isLoaded(); }
}  // namespace

World::World() { current = this; }

World::~World() {
    // Tear down without lifecycle calls: the engine is going away.
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    // Routines and delayed calls go before the objects, since coroutine locals and captured state
    // may still refer to them.
    routines_.clear();
    invokes_.clear();
    // The links are cut first because ~Transform follows parent_ and children_, and the objects
    // are freed one after another.
    for (auto& go : objects_) {
        go->transform_->children_.clear();
        go->transform_->parent_ = nullptr;
    }
    objects_.clear();
    if (current == this) current = nullptr;
}

// Dereferences without a check, so code that may run with no World has to ask Exists first, as
// Transform::SetParent does.
World& World::Get() { return *current; }
bool World::Exists() { return current != nullptr; }

// ---- objects -------------------------------------------------------------------------------

GameObject* World::NewGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* raw = go.get();
    raw->name_ = std::move(name);
    // The parent's scene wins, then the scene of the innermost build, then the active one. With
    // the scene already matching, the SetParent call below has no branch to move.
    raw->scene_ = parent ? parent->gameObject()->scene() : (building() ? buildScene() : &SceneManager::GetActiveScene());
    objects_.push_back(std::move(go));
    if (!transform) transform = std::make_unique<Transform>();
    raw->transform_ = transform.get();
    raw->Attach(std::move(transform));
    // Passing false keeps the local values, so the new object is placed relative to its parent.
    if (parent) raw->transform_->SetParent(parent, false);
    return raw;
}

void World::OnComponentAttached(Component* c) {
    if (!dynamic_cast<Transform*>(c)) callables_.push_back(c);
    GameObject* go = c->gameObject();
    // A component on an inactive object is not queued at all; Activate picks it up when the object
    // is switched on.
    if (!go->activeInHierarchy()) return;
    if (building()) {
        buildPending_.back().push_back(c);
    } else if (IsStaged(go)) {
        go->scene()->pendingAwake_.push_back(c);
    } else {
        WakeComponent(c);
    }
}

bool World::IsLive(const GameObject* go) const {
    return go && !go->IsDestroyPending() && go->scene() && go->scene()->isLoaded();
}

// ---- builds --------------------------------------------------------------------------------

void World::BeginBuild(Scene* scene) {
    // The two stacks grow and shrink together: one entry holds the build's target scene, the other
    // the components waiting for it to end.
    buildStack_.push_back(scene ? scene : &SceneManager::GetActiveScene());
    buildPending_.emplace_back();
}

Scene* World::buildScene() const { return buildStack_.empty() ? nullptr : buildStack_.back(); }

void World::EndBuild() {
    if (buildStack_.empty()) return;
    Scene* scene = buildStack_.back();
    std::vector<Component*> pending = std::move(buildPending_.back());
    // Popped before anything wakes, so objects created inside an Awake below are not added to the
    // build that just ended.
    buildStack_.pop_back();
    buildPending_.pop_back();
    if (!buildPending_.empty()) {
        // A template built inside a scene build wakes with the outer build.
        auto& outer = buildPending_.back();
        outer.insert(outer.end(), pending.begin(), pending.end());
        return;
    }
    if (!scene->isLoaded()) {
        scene->pendingAwake_.insert(scene->pendingAwake_.end(), pending.begin(), pending.end());
        return;
    }
    // Awake and OnEnable of every component of the build, in creation order, before any Start.
    std::vector<Ref<Component>> refs(pending.begin(), pending.end());
    // An Awake may destroy or deactivate a later component of the same build, so each handle and
    // its object's active state are checked just before waking.
    for (auto& c : refs)
        if (c && c->gameObject()->activeInHierarchy()) WakeComponent(c.get());
}

void World::WakeStaged(Scene& scene) {
    std::vector<Ref<Component>> refs(scene.pendingAwake_.begin(), scene.pendingAwake_.end());
    // The list is emptied before waking, and components still staged are skipped below, so the
    // scene must already count as loaded when this is called.
    scene.pendingAwake_.clear();
    for (auto& c : refs)
        if (c && c->gameObject()->activeInHierarchy() && !IsStaged(c->gameObject())) WakeComponent(c.get());
}

// ---- activation ----------------------------------------------------------------------------

void World::WakeComponent(Component* c) {
    if (c->destroyed_ || c->IsDestroyPending()) return;
    // Awake runs once, even for a disabled component, as long as its object is active. The flag is
    // set first so that a nested wake from inside Awake doesn't call it again.
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed its own component; OnEnable and Start must not follow then.
        if (c->destroyed_ || c->IsDestroyPending()) return;
    }
    if (c->IsEnabledForCalls() && c->gameObject()->activeInHierarchy()) {
        NotifyEnable(c);
        // startQueued_ keeps a component that is disabled and enabled again before RunStarts from
        // being listed twice.
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStart_.push_back(c);
        }
    }
}

void World::NotifyEnable(Component* c) {
    // The flag pairs the two hooks: OnEnable is not repeated without an OnDisable between, and
    // OnDisable runs only after an OnEnable.
    if (c->enableNotified_) return;
    c->enableNotified_ = true;
    c->OnEnable();
}

void World::NotifyDisable(Component* c) {
    if (!c->enableNotified_) return;
    c->enableNotified_ = false;
    c->OnDisable();
}

void World::SetActive(GameObject* go, bool value) {
    if (go->activeSelf_ == value) return;
    go->activeSelf_ = value;
    SetParentActivation(go);
}

void World::SetParentActivation(GameObject* go) {
    Transform* p = go->transform()->parent();
    if (p && p->gameObject()->scene() != go->scene()) {
        // Moving under an object of another scene moves the whole branch there.
        std::function<void(GameObject*)> move = [&](GameObject* g) {
            g->scene_ = p->gameObject()->scene();
            for (Transform* c : g->transform()->children()) move(c->gameObject());
        };
        move(go);
    }
    // An object is active in the hierarchy when its own flag and its parent's state both are.
    // Switching on a child of an inactive parent only stores the flag; nothing wakes until the
    // parent does.
    bool shouldBe = go->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (shouldBe == go->activeInHierarchy_) return;
    if (shouldBe)
        Activate(go);
    else
        Deactivate(go);
}

void World::Activate(GameObject* go) {
    // Set before any hook runs, so a component added from inside an Awake sees an active object
    // and is woken or queued by OnComponentAttached.
    go->activeInHierarchy_ = true;
    // A copy, because the hooks may add components to this object and grow the list.
    std::vector<Component*> comps;
    for (auto& c : go->components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (building())
            buildPending_.back().push_back(c);
        else if (IsStaged(go))
            go->scene()->pendingAwake_.push_back(c);
        else
            WakeComponent(c);
    }
    // Copied after the components have woken, so children they created are included. Those already
    // active are skipped below.
    auto kids = go->transform()->children();
    for (Transform* t : kids) {
        GameObject* child = t->gameObject();
        if (child->activeSelf_ && !child->activeInHierarchy_) Activate(child);
    }
}

void World::Deactivate(GameObject* go) {
    go->activeInHierarchy_ = false;
    std::vector<Component*> comps;
    for (auto& c : go->components_) comps.push_back(c.get());
    for (Component* c : comps) {
        NotifyDisable(c);
        // Runs after OnDisable, so routines started in that hook stop too. Deactivation ends
        // routines for good, while SetEnabled(false) leaves them running; delayed calls survive
        // both.
        if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutines(b, nullptr);
    }
    auto kids = go->transform()->children();
    for (Transform* t : kids)
        if (t->gameObject()->activeInHierarchy_) Deactivate(t->gameObject());
}

void World::SetEnabled(Behaviour* b, bool value) {
    b->enabled_ = value;
    // Before Awake, or on an inactive object, only the flag changes; WakeComponent reads it when
    // the object's turn comes.
    if (!b->awoken_ || !b->gameObject()->activeInHierarchy() || b->IsDestroyPending()) return;
    if (value)
        WakeComponent(b);
    else
        NotifyDisable(b);
}

// ---- destruction ---------------------------------------------------------------------------

void World::MarkDestroy(GameObject* go) {
    // Marks the whole branch at once, so children count as pending although only the top object
    // enters pendingDestroy_.
    go->destroyPending_ = true;
    for (auto& c : go->components_) c->destroyPending_ = true;
    for (Transform* t : go->transform()->children()) MarkDestroy(t->gameObject());
}

void World::Destroy(Object* obj, float delay) {
    if (!obj || obj->destroyPending_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({obj, obj->lifeToken(), Time::timeD + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        MarkDestroy(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroying the Transform of '" + c->gameObject()->name() +
                            "' is not allowed; destroy the GameObject instead");
            return;
        }
        c->destroyPending_ = true;
    }
    Hierarchy::Changed();
    pendingDestroy_.push_back(obj);
}

void World::DestroyImmediate(Object* obj) {
    if (!obj) return;
    // If the object was already pending this returns early, but the hooks below still run now.
    // FlushDestroyed meets the object again later, and the guards in RunDestroyHooks make that
    // second pass do nothing.
    Destroy(obj);
    // The hooks run now and handles read null at once; memory goes at the end of the frame,
    // so loops that still hold the pointer this frame stay safe.
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        RunDestroyHooks(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        RunDestroyHooks(c);
    }
}

void World::RunDestroyHooks(Component* c) {
    if (c->destroyed_) return;
    NotifyDisable(c);
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        StopRoutines(b, nullptr);
        CancelInvokes(b, nullptr);
    }
    // Set before OnDestroy so that a nested destroy from inside the hook returns at the top
    // instead of running it again.
    c->destroyed_ = true;
    // A component that never woke gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
    c->lifeToken()->alive = false;
}

void World::RunDestroyHooks(GameObject* go) {
    if (!go->lifeToken()->alive) return;
    std::vector<Component*> comps;
    for (auto& c : go->components_) comps.push_back(c.get());
    // The Transform (first) goes last so the others can still read it.
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) RunDestroyHooks(*it);
    go->activeInHierarchy_ = false;
    auto kids = go->transform()->children();
    for (Transform* t : kids) RunDestroyHooks(t->gameObject());
    go->lifeToken()->alive = false;
}

void World::DestroyScene(Scene& scene) {
    // Only roots are passed on, since Destroy marks their children. It runs no hooks, so objects_
    // doesn't change during the loop.
    for (auto& go : objects_)
        if (go->scene() == &scene && !go->transform()->parent()) Destroy(go.get());
}

void World::FlushDestroyed() {
    // Delayed destroys that are due join this frame's list.
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (!it->life->alive) {
            it = delayedDestroys_.erase(it);
        } else if (Time::timeD + kTimeEpsilon >= it->due) {
            Object* o = it->object;
            it = delayedDestroys_.erase(it);
            Destroy(o);
        } else {
            ++it;
        }
    }
    if (pendingDestroy_.empty()) return;
    // OnDestroy may destroy more; run hooks until nothing new is pending.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Object* obj = pendingDestroy_[i];
        if (auto* go = dynamic_cast<GameObject*>(obj))
            RunDestroyHooks(go);
        else if (auto* c = dynamic_cast<Component*>(obj))
            RunDestroyHooks(c);
    }
    pendingDestroy_.clear();

    std::unordered_set<const Component*> deadComponents;
    for (auto& go : objects_) {
        if (go->destroyPending_) {
            Transform* t = go->transform();
            if (t->parent_ && !t->parent_->gameObject()->destroyPending_) t->parent_->RemoveChild(t);
            continue;
        }
        for (auto& c : go->components_)
            if (c->destroyPending_) deadComponents.insert(c.get());
    }
    auto dead = [&](Component* c) { return c->destroyPending_; };
    callables_.erase(std::remove_if(callables_.begin(), callables_.end(), dead), callables_.end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead), pendingStart_.end());
    for (auto& go : objects_) {
        if (go->destroyPending_) {
            go->transform_->children_.clear();
            go->transform_->parent_ = nullptr;
        } else if (!deadComponents.empty()) {
            auto& cs = go->components_;
            cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->destroyPending_; }), cs.end());
        }
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& go) { return go->destroyPending_; }),
                   objects_.end());
    Hierarchy::Changed();
}

// ---- frame phases --------------------------------------------------------------------------

template <typename Fn>
void World::ForEachCallable(Fn fn) {
    // Walk a copy: components added during the loop start next frame, destroyed ones are
    // flagged and skipped, and nothing is freed before the end of the frame.
    std::vector<Component*> list = callables_;
    for (Component* c : list) {
        // Update and the other phase calls wait until Start has run. The state is read again for
        // each component because an earlier call in this loop may have changed it.
        if (c->destroyPending_ || !c->started_ || !c->IsEnabledForCalls()) continue;
        if (!c->gameObject()->activeInHierarchy()) continue;
        fn(c);
    }
}

void World::RunStarts() {
    std::vector<Component*> list;
    // Swapping leaves an empty queue, so components woken by a Start here wait for the next
    // RunStarts.
    list.swap(pendingStart_);
    for (Component* c : list) {
        c->startQueued_ = false;
        if (c->destroyPending_ || c->started_) continue;
        if (!c->IsEnabledForCalls() || !c->gameObject()->activeInHierarchy()) continue;  // re-queued on enable
        c->started_ = true;
        c->Start();
    }
}

void World::RunFixedUpdate() { ForEachCallable([](Component* c) { c->FixedUpdate(); }); }
void World::RunUpdate() { ForEachCallable([](Component* c) { c->Update(); }); }
void World::RunLateUpdate() { ForEachCallable([](Component* c) { c->LateUpdate(); }); }

void World::BroadcastApplicationPause(bool paused) {
    ForEachCallable([paused](Component* c) { c->OnApplicationPause(paused); });
}
void World::BroadcastApplicationFocus(bool focused) {
    ForEachCallable([focused](Component* c) { c->OnApplicationFocus(focused); });
}
void World::BroadcastApplicationQuit() {
    ForEachCallable([](Component* c) { c->OnApplicationQuit(); });
}

// ---- routines ------------------------------------------------------------------------------

uint64_t World::StartRoutine(Behaviour* owner, std::string name, Routine routine) {
    // Ids count up from 1, so 0 can stand for a routine that never started.
    if (!routine.valid()) return 0;
    auto rec = std::make_unique<RoutineRecord>();
    rec->id = nextRoutineId_++;
    rec->owner = owner;
    rec->name = std::move(name);
    rec->handle = routine.release();
    // The record is held by pointer, so raw stays valid if the body starts more routines and the
    // vector grows.
    RoutineRecord* raw = rec.get();
    routines_.push_back(std::move(rec));
    raw->running = true;
    // The body runs right away, inside this call, up to its first wait.
    Routine::RunToFirstWait(raw->handle);
    raw->running = false;
    uint64_t id = raw->id;
    // A routine that finished or was stopped before its first wait is released here. Its record
    // stays, marked stopped, until RunRoutines erases it, so the returned id reads as not running.
    if (raw->handle.done() || raw->stopped) {
        raw->handle.destroy();
        raw->handle = {};
        raw->stopped = true;
    }
    return id;
}

void World::StopRoutines(const Behaviour* owner, const std::string* name) {
    for (auto& r : routines_) {
        // A null name matches all routines of the owner.
        if (r->stopped || r->owner != owner || (name && r->name != *name)) continue;
        r->stopped = true;
        if (!r->running && r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    }
}

void World::StopRoutine(uint64_t id) {
    for (auto& r : routines_)
        if (r->id == id && !r->stopped) {
            r->stopped = true;
            if (!r->running && r->handle) {
                r->handle.destroy();
                r->handle = {};
            }
        }
}

bool World::IsRoutineRunning(uint64_t id) const {
    for (auto& r : routines_)
        if (r->id == id) return !r->stopped;
    return false;
}

bool World::IsRoutineRunning(const Behaviour* owner, std::string_view name) const {
    for (auto& r : routines_)
        if (r->owner == owner && r->name == name && !r->stopped) return true;
    return false;
}

void World::RunRoutines(RoutinePhase phase) {
    Routine::currentPhase = phase;
    // The count is fixed up front, so routines started during a step aren't stepped again in this
    // pass. Records are erased only after the loop, which keeps the indices valid.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord* r = routines_[i].get();
        if (r->stopped || !r->handle) continue;
        r->running = true;
        bool done = Routine::Step(r->handle, phase);
        r->running = false;
        // Covers both a body that ended and one that stopped itself, or was stopped through its
        // owner, while running.
        if (done || r->stopped) {
            if (r->handle) r->handle.destroy();
            r->handle = {};
            r->stopped = true;
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->stopped && !r->running; }),
                    routines_.end());
    Routine::currentPhase = RoutinePhase::Main;
}

// ---- delayed calls -------------------------------------------------------------------------

void World::AddInvoke(Behaviour* owner, std::string name, double delay, double repeat, std::function<void()> fn) {
    auto rec = std::make_unique<InvokeRecord>();
    rec->owner = owner;
    rec->name = std::move(name);
    // A negative delay counts as zero, which makes the call due at the next RunInvokes.
    rec->due = Time::timeD + std::max(0.0, delay);
    rec->repeat = repeat;
    rec->fn = std::move(fn);
    invokes_.push_back(std::move(rec));
}

void World::CancelInvokes(const Behaviour* owner, const std::string* name) {
    for (auto& r : invokes_)
        if (r->owner == owner && (!name || r->name == *name)) r->cancelled = true;
}

bool World::IsInvoking(const Behaviour* owner, const std::string* name) const {
    for (auto& r : invokes_)
        if (!r->cancelled && r->owner == owner && (!name || r->name == *name)) return true;
    return false;
}

void World::RunInvokes() {
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        InvokeRecord* r = invokes_[i].get();
        // With kTimeEpsilon at 0.000001, a call due at 0.5 already runs when the summed clock
        // reads 0.4999995.
        if (r->cancelled || Time::timeD + kTimeEpsilon < r->due) continue;
        if (r->repeat > 0)
            r->due += r->repeat;
        else
            r->cancelled = true;
        auto fn = r->fn;  // the call may cancel or add invokes
        fn();
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& r) { return r->cancelled; }),
                   invokes_.end());
}

// ---- lookups -------------------------------------------------------------------------------

void World::ForEachLive(const std::function<bool(GameObject*)>& visit, bool includeInactive) const {
    std::function<bool(GameObject*)> walk = [&](GameObject* go) {
        if (go->IsDestroyPending()) return true;
        // Returning true skips this object and everything below it but lets the walk go on; false,
        // which comes from visit, ends the whole search.
        if (!includeInactive && !go->activeInHierarchy()) return true;
        if (!visit(go)) return false;
        for (Transform* t : go->transform()->children())
            if (!walk(t->gameObject())) return false;
        return true;
    };
    // Roots of the active scene come first, then those of the persistent one. The walk uses the
    // live lists, so visit must not create objects or change the hierarchy.
    Scene* scenes[2] = {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()};
    for (Scene* s : scenes)
        for (auto& go : objects_)
            if (go->scene() == s && !go->transform()->parent())
                if (!walk(go.get())) return;
}

}  // namespace engine
