#pragma once
// Scene: a named set of objects. The active scene is the one built by the last load; the
// persistent scene ("DontDestroyOnLoad") holds what survives loads. A scene being loaded in the
// background is "staged": its objects exist but get no calls and are not found by lookups.
// Thread: main thread only. Ownership: the SceneManager owns scenes; the World owns objects.
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Component;

class Scene {
public:
    Scene(std::string name, int buildIndex, int handle, bool loaded = false)
        : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle), loaded_(loaded) {}

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    friend class SceneManager;
    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_;
    std::vector<Component*> pendingAwake_;  // built while staged; woken on activation
};

}  // namespace engine
