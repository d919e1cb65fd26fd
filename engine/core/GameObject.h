#pragma once
// GameObject: a named node of a scene. It owns its Transform (first component) and its other
// components, is active or not, and carries a tag and a layer.
//
// Creation: `GameObject::Create(name, parent)`. Components added with AddComponent get Awake at
// once (and OnEnable when active) — except while a scene or template is being built, when Awake
// waits until the whole build is done, so that builders can set fields first and Awake sees
// its sibling components.
// Thread: main thread only. Ownership: the engine's World owns every GameObject; use Ref<T> to
// keep one across frames and Object::Destroy to remove it.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // With a derived transform (a RectTransform for UI objects).
    static GameObject* Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    // Calls the named operation on every component of this object (no receiver required).
    void SendMessage(std::string_view name, const std::any& arg = {});
    // ... and of every active object below it.
    void BroadcastMessage(std::string_view name, const std::any& arg = {});

    // Lookups over the loaded scenes, in scene order, active objects only.
    // `Find` takes a name or a path "Parent/Child".
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class SceneManager;
    GameObject() = default;
    void Attach(std::unique_ptr<Component> c);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    std::string tag_ = "Untagged";
    int layer_ = 0;
};

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
