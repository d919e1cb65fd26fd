#include "engine/core/SceneManager.h"

#include <deque>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Registered {
    std::string name;
    SceneManager::Builder builder;
};

struct LoadRequest {
    int buildIndex;                      // -1: a name only the missing-scene builder answers
    std::shared_ptr<AsyncOperation> op;  // null for a plain load
    std::string name;                    // the name asked for, when buildIndex is -1
};

struct State {
    std::vector<Registered> registry;
    SceneManager::Builder missing;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> staged;
    std::shared_ptr<AsyncOperation> stagedOp;
    std::deque<LoadRequest> requests;
    Event<Scene&> loaded;
    Event<const std::string&> unloaded;
    // ResetScenes doesn't rewind this, so a handle is not reused after a reset.
    int nextHandle = 1;

    State() { ResetScenes(); }
    void ResetScenes() {
        active = std::make_unique<Scene>("Untitled", -1, nextHandle++, true);
        persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, nextHandle++, true);
        staged.reset();
        stagedOp.reset();
        requests.clear();
        missing = nullptr;
    }
};

State& S() {
    // Built on first use, so scenes can be registered even during static initialization.
    static State s;
    return s;
}

int IndexOf(std::string_view name) {
    auto& reg = S().registry;
    for (size_t i = 0; i < reg.size(); ++i)
        if (reg[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Valid(int index) { return index >= 0 && index < static_cast<int>(S().registry.size()); }

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    int i = IndexOf(name);
    if (i >= 0) {
        // Replacing in place keeps the numbering: with A at 0 and B at 1, registering A again
        // changes its builder and leaves both indices alone.
        S().registry[static_cast<size_t>(i)].builder = std::move(builder);
        return;
    }
    S().registry.push_back({std::move(name), std::move(builder)});
}

void SceneManager::ClearRegistry() {
    S().registry.clear();
    S().missing = nullptr;
}
bool SceneManager::HasScene(std::string_view name) { return IndexOf(name) >= 0; }
void SceneManager::SetMissingSceneBuilder(Builder builder) { S().missing = std::move(builder); }
bool SceneManager::CanLoadScene(std::string_view name) { return HasScene(name) || S().missing != nullptr; }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().registry.size()); }

std::string SceneManager::GetSceneNameByBuildIndex(int index) {
    return Valid(index) ? S().registry[static_cast<size_t>(index)].name : std::string();
}

void SceneManager::LoadScene(std::string_view name) {
    int i = IndexOf(name);
    // A registered name wins; the missing-scene builder is asked only when the lookup fails.
    if (i < 0 && S().missing) {
        S().requests.push_back({-1, nullptr, std::string(name)});
        return;
    }
    if (i < 0) {
        Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build");
        return;
    }
    LoadScene(i);
}

void SceneManager::LoadScene(int buildIndex) {
    if (!Valid(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return;
    }
    S().requests.push_back({buildIndex, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int i = IndexOf(name);
    if (i < 0 && S().missing) {
        auto op = std::make_shared<AsyncOperation>();
        S().requests.push_back({-1, op, std::string(name)});
        return op;
    }
    if (i < 0) {
        Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build");
        return nullptr;
    }
    return LoadSceneAsync(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!Valid(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return nullptr;
    }
    // Shared by the queue and the caller, so the load still goes ahead if the caller drops its
    // copy. An invalid index returns null instead.
    auto op = std::make_shared<AsyncOperation>();
    S().requests.push_back({buildIndex, op});
    return op;
}

Scene& SceneManager::GetActiveScene() { return *S().active; }
Scene& SceneManager::PersistentScene() { return *S().persistent; }

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only a root moves; a child goes with its root, as the engine it mirrors does.
    Transform* root = object->transform()->root();
    // A std::function because the lambda calls itself for each child. Only the scene pointer
    // changes; the hierarchy stays as it was.
    std::function<void(GameObject*)> move = [&](GameObject* go) {
        go->scene_ = S().persistent.get();
        for (Transform* c : go->transform()->children()) move(c->gameObject());
    };
    move(root->gameObject());
}

Event<Scene&>& SceneManager::sceneLoaded() { return S().loaded; }
Event<const std::string&>& SceneManager::sceneUnloaded() { return S().unloaded; }

static void Build(Scene& scene, const SceneManager::Builder& builder) {
    World::Get().BeginBuild(&scene);
    builder(scene);
    World::Get().EndBuild();
}

void SceneManager::ProcessLoads() {
    auto& s = S();
    // The old scene goes (OnDisable, OnDestroy) before the new one wakes.
    auto Activate = [&s](std::unique_ptr<Scene> scene) {
        World& world = World::Get();
        world.DestroyScene(*s.active);
        world.FlushDestroyed();
        const std::string oldName = s.active->name();
        s.unloaded.Invoke(oldName);
        s.active = std::move(scene);
        s.active->loaded_ = true;
        world.WakeStaged(*s.active);
    };
    for (int guard = 0; guard < 8; ++guard) {
        if (s.staged) {
            if (!s.stagedOp->allowSceneActivation) return;
            auto op = s.stagedOp;
            s.stagedOp.reset();
            Activate(std::move(s.staged));
            op->progress_ = 1.0f;
            op->done_ = true;
            s.loaded.Invoke(*s.active);
            continue;
        }
        if (s.requests.empty()) return;
        LoadRequest req = s.requests.front();
        s.requests.pop_front();
        // A name the registry lacks is built by the missing-scene builder of the moment (it may
        // have been removed since the request).
        const bool missing = req.buildIndex < 0;
        if (missing && !s.missing) continue;
        const SceneManager::Builder builder =
            missing ? s.missing : s.registry[static_cast<size_t>(req.buildIndex)].builder;
        const std::string& name = missing ? req.name : s.registry[static_cast<size_t>(req.buildIndex)].name;
        auto scene = std::make_unique<Scene>(name, req.buildIndex, s.nextHandle++);
        if (req.op) {
            // Built now, woken on activation: with activation held nothing of it runs.
            Build(*scene, builder);
            req.op->progress_ = 0.9f;
            s.staged = std::move(scene);
            s.stagedOp = req.op;
            continue;
        }
        Activate(std::move(scene));
        Build(*s.active, builder);
        s.loaded.Invoke(*s.active);
    }
}

void SceneManager::Reset() {
    auto& s = S();
    s.registry.clear();
    s.loaded.Clear();
    s.unloaded.Clear();
    s.ResetScenes();
}

}  // namespace engine
