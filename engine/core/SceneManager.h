#pragma once
// SceneManager: scene builders registered by name, numbered by build index in the order they
// are registered. LoadScene replaces the active scene at the end of the frame; LoadSceneAsync
// builds the new scene at the end of the frame into a staged scene and activates it (at the end
// of a frame) once `allowSceneActivation` is true. After every activation the scene-loaded
// notice runs once.
// A missing-scene builder (SetMissingSceneBuilder) lets an app answer every name: a load of a
// name that is not registered then builds a scene of that very name (build index -1) with it,
// so the new scene still knows what was asked for. Without one such loads are logged and
// ignored.
// Thread: main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;

// Progress of a background load: 0.9 while activation is held, 1 once the scene is active.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(std::string name, Builder builder);
    static void ClearRegistry();
    static bool HasScene(std::string_view name);
    // The builder for names that are not registered (empty: none). Reset and ClearRegistry
    // remove it.
    static void SetMissingSceneBuilder(Builder builder);
    // Whether LoadScene(name) would load something: a registered name, or any name while a
    // missing-scene builder is set.
    static bool CanLoadScene(std::string_view name);
    static int sceneCountInBuildSettings();
    static std::string GetSceneNameByBuildIndex(int index);

    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene& GetActiveScene();
    static Scene& PersistentScene();
    static void DontDestroyOnLoad(GameObject* object);

    // The scene-loaded notice, with the new active scene.
    static Event<Scene&>& sceneLoaded();
    // The scene-unloaded notice, with the old scene's name: raised once its objects are gone and
    // before the next scene is built (the moment to let go of what only the old scene used).
    static Event<const std::string&>& sceneUnloaded();

    // Called by the engine at the end of every frame.
    static void ProcessLoads();
    static void Reset();
};

}  // namespace engine
