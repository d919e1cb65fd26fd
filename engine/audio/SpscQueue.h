#pragma once
// SpscQueue: a fixed-capacity single-producer / single-consumer ring that never allocates or
// blocks after construction, so the main thread and the audio thread can hand each other
// commands and events without either waiting for the other.
// Thread: exactly one thread pushes and exactly one thread pops. Capacity is a power of two.
// Ownership: items are moved in and moved out; a popped slot keeps a moved-from value.
#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

template <typename T>
class SpscQueue {
public:
    explicit SpscQueue(size_t capacityPowerOfTwo)
        : slots_(std::make_unique<T[]>(capacityPowerOfTwo)), mask_(capacityPowerOfTwo - 1) {}

    // False when full; the item is then left untouched.
    bool TryPush(T& item) {
        size_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) > mask_) return false;
        slots_[head & mask_] = std::move(item);
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    bool TryPop(T& out) {
        size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        out = std::move(slots_[tail & mask_]);
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    size_t capacity() const { return mask_ + 1; }

private:
    std::unique_ptr<T[]> slots_;
    size_t mask_;
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace engine
