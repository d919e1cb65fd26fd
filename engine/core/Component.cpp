/*
 * Gives a component its named operations and forwards questions about its object, and messages, to
 * the GameObject it is attached to. Operations sit in a list searched in order, and registration
 * keeps names unique, so a lookup has at most one match. Apart from name(), the forwarding calls
 * need an attached component, so a constructor cannot use them.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : Object::name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

void Component::SendMessage(std::string_view name, const std::any& arg) const {
    gameObject_->SendMessage(name, arg);
}

void Component::BroadcastMessage(std::string_view name, const std::any& arg) const {
    gameObject_->BroadcastMessage(name, arg);
}

void Component::RegisterOperation(std::string name, Operation op) {
    for (auto& [n, fn] : operations_)
        if (n == name) {
            fn = std::move(op);
            return;
        }
    operations_.emplace_back(std::move(name), std::move(op));
}

void Component::RegisterOperation(std::string name, std::function<void()> op) {
    // Wraps a function without arguments so that both kinds share one list; the argument passed by
    // the caller is dropped.
    RegisterOperation(std::move(name), Operation([op = std::move(op)](const std::any&) { op(); }));
}

bool Component::HasOperation(std::string_view name) const {
    for (auto& [n, fn] : operations_)
        if (n == name) return true;
    return false;
}

bool Component::CallOperation(std::string_view name, const std::any& arg) {
    for (auto& [n, fn] : operations_)
        if (n == name) {
            auto copy = fn;  // the operation may re-register itself
            copy(arg);
            return true;
        }
    return false;
}

}  // namespace engine
