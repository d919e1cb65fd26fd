#include "engine/core/GameObject.h"

#include "engine/core/Hierarchy.h"

#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) { return Create(std::move(name), parent, nullptr); }

GameObject* GameObject::Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    return World::Get().NewGameObject(std::move(name), parent, std::move(transform));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition, the Transform last.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    Hierarchy::Changed();
    World::Get().OnComponentAttached(raw);
}

void GameObject::SetActive(bool value) { World::Get().SetActive(this, value); }

void GameObject::SendMessage(std::string_view name, const std::any& arg) {
    // Components added by an operation are not called this time, and those gone by their turn are
    // skipped.
    std::vector<Ref<Component>> targets;
    for (auto& c : components_)
        if (!c->IsDestroyPending()) targets.emplace_back(c.get());
    for (auto& c : targets)
        if (c) c->CallOperation(name, arg);
}

void GameObject::BroadcastMessage(std::string_view name, const std::any& arg) {
    // An inactive object ends the broadcast for its whole branch, whereas SendMessage alone does
    // not look at activity.
    if (!activeInHierarchy_) return;
    SendMessage(name, arg);
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : transform_->children()) kids.emplace_back(t->gameObject());
    for (auto& k : kids)
        if (k) k->BroadcastMessage(name, arg);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    // "A/B/C" splits into "A" and "B/C"; without a slash the whole text is the name and rest stays
    // empty.
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    GameObject* found = nullptr;
    World::Get().ForEachLive([&](GameObject* go) {
        if (go->name() != first) return true;
        if (rest.empty()) {
            found = go;
            return false;
        }
        // A match on the first name whose path fails or ends at an inactive object does not end
        // the search; a later object of the same name may still fit.
        Transform* t = go->transform()->Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) {
            found = t->gameObject();
            return false;
        }
        return true;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::Get().ForEachLive([&](GameObject* go) {
        if (go->tag() != tag) return true;
        found = go;
        return false;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::Get().ForEachLive([&](GameObject* go) {
        if (go->tag() == tag) out.push_back(go);
        return true;
    });
    return out;
}

}  // namespace engine
