#pragma once
// ExecuteEvents: delivers one event to handler components.
//   Execute           every active handler of type T on exactly that object
//   ExecuteHierarchy  the first object from `root` upwards that has such a handler; returns it
//   GetEventHandler   that object, without sending anything
// Only handlers on active objects count, and behaviours must be enabled. Handlers may destroy
// objects or change the hierarchy while the event runs: the targets are collected first and
// re-checked before each call.
// Thread: main thread only.
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class ExecuteEvents {
public:
    template <typename T>
    static bool CanHandle(const GameObject* go) {
        if (!go || !go->activeInHierarchy() || go->IsDestroyPending()) return false;
        for (auto& c : go->components())
            if (dynamic_cast<T*>(c.get()) && Usable(c.get())) return true;
        return false;
    }

    template <typename T>
    static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
            if (CanHandle<T>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    template <typename T>
    static bool Execute(GameObject* target, PointerEventData& data, void (T::*method)(PointerEventData&)) {
        if (!target || !target->activeInHierarchy()) return false;
        std::vector<std::pair<Ref<Component>, T*>> handlers;
        for (auto& c : target->components())
            if (auto* h = dynamic_cast<T*>(c.get()); h && Usable(c.get())) handlers.emplace_back(c.get(), h);
        for (auto& [ref, h] : handlers)
            if (ref && Usable(ref.get())) (h->*method)(data);
        return !handlers.empty();
    }

    template <typename T>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data,
                                        void (T::*method)(PointerEventData&)) {
        GameObject* target = GetEventHandler<T>(root);
        if (target) Execute<T>(target, data, method);
        return target;
    }

private:
    static bool Usable(const Component* c) {
        if (c->IsDestroyPending() || !c->gameObject()->activeInHierarchy()) return false;
        auto* b = dynamic_cast<const Behaviour*>(c);
        return !b || b->enabled();
    }
};

}  // namespace engine::ui
