#pragma once
// Event<Args...>: a list of listeners called in the order they were added. A listener may be
// tied to an owner Object; once the owner is destroyed the listener is skipped and dropped (and
// `onDeadOwner` hears of it, so a forgotten unsubscribe can be reported).
// Adding or removing listeners while the event runs is safe: the run walks the list as it was
// when it began, and a listener removed during the run is not called afterwards.
// Thread: main thread only.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <typename... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    int Add(Fn fn) { return Add(nullptr, std::move(fn)); }
    int Add(const Object* owner, Fn fn) {
        auto e = std::make_shared<Entry>();
        e->id = nextId_++;
        e->fn = std::move(fn);
        if (owner) {
            e->owner = owner->lifeToken();
            e->ownerName = owner->name();
        }
        entries_.push_back(std::move(e));
        return entries_.back()->id;
    }
    void Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries_.erase(it);
                return;
            }
    }
    void Clear() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    size_t size() const { return entries_.size(); }

    void Invoke(Args... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->removed) continue;
            if (e->owner.has_value() && !(*e->owner && (*e->owner)->alive)) {
                if (onDeadOwner) onDeadOwner(e->ownerName);
                Remove(e->id);
                continue;
            }
            e->fn(args...);
        }
    }

    std::function<void(const std::string& ownerName)> onDeadOwner;

private:
    struct Entry {
        int id = 0;
        Fn fn;
        std::optional<std::shared_ptr<LifeToken>> owner;
        std::string ownerName;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

}  // namespace engine
