#pragma once
// HubEvent<void(Args...)>: one subscriber list of the event hub (EventHandler.h).
//
// A subscription is a handler identified by (owner object, handler key); two handlers are equal
// when both parts are equal. Owners are compared by instance id (never reused), keys by value:
//   list.Subscribe(this, &Browser::OnReloadScroller);   // key: the member operation
//   list.Subscribe(this, "reload", [this] { ... });      // key: an explicit name, for lambdas
//   list.Subscribe(&FreeHandler);                       // no owner; key: the function
// Member operations must take exactly the event's argument types.
//
// List rules:
//  - Subscribe appends one entry; the same handler subscribed twice runs twice.
//  - Unsubscribe removes the LAST entry equal to the handler; with none, nothing happens.
//  - Raise calls the entries in subscription order, synchronously, before it returns.
// During a raise (handlers that subscribe, unsubscribe or raise again):
//  - the raise walks the list as it was when the raise began, so an entry added meanwhile first
//    runs at the next raise;
//  - an entry removed meanwhile (by Unsubscribe or Clear) does not run, even if its turn is
//    still to come in this raise;
//  - a nested raise walks its own copy of the list as it is at that moment.
// Destroyed owners: an entry whose owner has been destroyed never runs. The first raise or
// subscribe that meets it drops it and logs a warning naming the event and the owner, because
// it means that owner forgot to unsubscribe in its OnDestroy.
// Thread: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace app {

namespace hubdetail {
// "GameObject name (ClassName)" for warnings; the owner may be gone by the time one is written.
std::string DescribeOwner(const engine::Object& owner);
void WarnDeadHandler(std::string_view eventName, const std::string& ownerDescription);
}  // namespace hubdetail

// The key half of a handler's identity: any value with ==, compared only with keys of its type.
class HandlerKey {
public:
    template <typename K>
    static HandlerKey Of(K value) {
        HandlerKey key;
        key.impl_ = std::make_shared<const Impl<K>>(std::move(value));
        return key;
    }
    bool operator==(const HandlerKey& other) const {
        return impl_ && other.impl_ && impl_->Equals(*other.impl_);
    }

private:
    struct Base {
        virtual ~Base() = default;
        virtual bool Equals(const Base& other) const = 0;
    };
    template <typename K>
    struct Impl final : Base {
        explicit Impl(K v) : value(std::move(v)) {}
        bool Equals(const Base& other) const override {
            auto* same = dynamic_cast<const Impl*>(&other);
            return same && same->value == value;
        }
        K value;
    };
    std::shared_ptr<const Base> impl_;
};

template <typename Signature>
class HubEvent;

template <typename... Args>
class HubEvent<void(Args...)> {
public:
    using Fn = std::function<void(Args...)>;

    constexpr explicit HubEvent(const char* name) : name_(name) {}
    HubEvent(const HubEvent&) = delete;
    HubEvent& operator=(const HubEvent&) = delete;

    const char* name() const { return name_; }

    // Member operations; the owner may be of a class derived from the operation's class.
    template <typename C>
    void Subscribe(std::type_identity_t<C>* owner, void (C::*method)(Args...)) {
        if (!owner || !method) return;
        Add(owner, HandlerKey::Of(method), [owner, method](Args... args) { (owner->*method)(args...); });
    }
    template <typename C>
    void Subscribe(std::type_identity_t<C>* owner, void (C::*method)(Args...) const) {
        if (!owner || !method) return;
        Add(owner, HandlerKey::Of(method), [owner, method](Args... args) { (owner->*method)(args...); });
    }
    template <typename C>
    void Unsubscribe(std::type_identity_t<C>* owner, void (C::*method)(Args...)) {
        if (owner && method) Remove(owner->GetInstanceID(), HandlerKey::Of(method));
    }
    template <typename C>
    void Unsubscribe(std::type_identity_t<C>* owner, void (C::*method)(Args...) const) {
        if (owner && method) Remove(owner->GetInstanceID(), HandlerKey::Of(method));
    }

    // A callable under an explicit key (owner may be null for handlers that belong to nothing).
    void Subscribe(const engine::Object* owner, std::string key, Fn fn) {
        if (!fn) return;
        Add(owner, HandlerKey::Of(std::move(key)), std::move(fn));
    }
    void Unsubscribe(const engine::Object* owner, std::string_view key) {
        Remove(owner ? owner->GetInstanceID() : 0, HandlerKey::Of(std::string(key)));
    }

    // A free (or static member) function, owned by nothing.
    void Subscribe(void (*fn)(Args...)) {
        if (fn) Add(nullptr, HandlerKey::Of(fn), fn);
    }
    void Unsubscribe(void (*fn)(Args...)) {
        if (fn) Remove(0, HandlerKey::Of(fn));
    }

    void Raise(Args... args) {
        if (entries_.empty()) return;
        const auto snapshot = entries_;  // shared entries: a removal meanwhile is seen as `removed`
        for (const auto& e : snapshot) {
            if (e->removed) continue;
            if (!e->OwnerAlive()) {
                DropDead(e);
                continue;
            }
            e->fn(args...);
        }
    }

    // Entries in the list, including any of destroyed owners not yet met by a raise.
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }

private:
    struct Entry {
        uint64_t ownerId = 0;  // 0: no owner
        std::shared_ptr<engine::LifeToken> ownerLife;
        std::string ownerDescription;
        HandlerKey key;
        Fn fn;
        bool removed = false;
        bool OwnerAlive() const { return ownerId == 0 || (ownerLife && ownerLife->alive); }
    };

    void Add(const engine::Object* owner, HandlerKey key, Fn fn) {
        DropAllDead();
        auto e = std::make_shared<Entry>();
        if (owner) {
            e->ownerId = owner->GetInstanceID();
            e->ownerLife = owner->lifeToken();
            e->ownerDescription = hubdetail::DescribeOwner(*owner);
        }
        e->key = std::move(key);
        e->fn = std::move(fn);
        entries_.push_back(std::move(e));
    }
    void Remove(uint64_t ownerId, const HandlerKey& key) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->ownerId != ownerId || !((*it)->key == key)) continue;
            (*it)->removed = true;
            entries_.erase(std::next(it).base());
            return;
        }
    }
    void DropDead(const std::shared_ptr<Entry>& e) {
        if (e->removed) return;
        e->removed = true;
        std::erase(entries_, e);
        hubdetail::WarnDeadHandler(name_, e->ownerDescription);
    }
    void DropAllDead() {
        std::vector<std::shared_ptr<Entry>> dead;
        for (const auto& e : entries_)
            if (!e->OwnerAlive()) dead.push_back(e);
        for (const auto& e : dead) DropDead(e);
    }

    const char* name_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace app
