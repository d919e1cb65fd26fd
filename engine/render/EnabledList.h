#pragma once
// EnabledList<T>: the enabled renderers of one kind, which cameras walk each frame. A member
// keeps its own slot (its index here, -1 while not listed); Add and Remove are O(1) because
// removal moves the last member into the gap (cameras sort what they draw, so order is free).
// Thread: main thread only. Ownership: holds pointers only; a member removes itself when it is
// disabled or destroyed.
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class EnabledList {
public:
    const std::vector<T*>& items() const { return items_; }

    void Add(T* member, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(items_.size());
        items_.push_back(member);
    }
    // `slotOf(member)` gives a member's slot, so the one moved into the gap learns its new place.
    template <class SlotOf>
    void Remove(int& slot, SlotOf slotOf) {
        if (slot < 0) return;
        T* last = items_.back();
        items_[static_cast<std::size_t>(slot)] = last;
        slotOf(last) = slot;
        items_.pop_back();
        slot = -1;
    }

private:
    std::vector<T*> items_;
};

}  // namespace engine
