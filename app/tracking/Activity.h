#pragma once
// Activity: one local use count — an activity's name and how many times it was used.
#include <cstdint>
#include <string>

namespace app {

struct Activity {
    std::string fileName;
    std::int32_t timesUsed = 0;

    bool operator==(const Activity&) const = default;
};

}  // namespace app
