#pragma once
// Hierarchy: a generation counter that moves whenever the shape of the scene graph changes — an
// object made or destroyed, a component added or destroyed, a parent or a sibling order changed.
// What a component finds among its ancestors or siblings (their canvas groups, the layout
// sources of its children) is found once and kept with the generation it was found at, and
// found again once the generation has moved. States that change without changing the shape
// (enabled, active, field values) are still read live from what was found.
// Thread: main thread only.
#include <cstdint>

namespace engine {

class Hierarchy {
public:
    static uint64_t generation() { return generation_; }
    static void Changed() { ++generation_; }

private:
    static inline uint64_t generation_ = 1;
};

}  // namespace engine
