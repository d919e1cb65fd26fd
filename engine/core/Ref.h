#pragma once
// Ref<T>: a weak handle to an Object. It reads as null once its object has been destroyed, so
// "if it still exists" checks are `if (ref)`. Hold Refs, never raw pointers, across frames.
// Thread: main thread only.
#include <memory>

#include "engine/core/Object.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <typename U>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    void Reset(T* object = nullptr) {
        ptr_ = object;
        life_ = object ? static_cast<const Object*>(object)->lifeToken() : nullptr;
    }
    Ref& operator=(T* object) {
        Reset(object);
        return *this;
    }

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
