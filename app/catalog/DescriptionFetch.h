#pragma once
// DescriptionFetch: one entry's description file fetched from the content host and read into
// its entries, as every cell, tile and entry loader needs it. A key that could leave the store's
// layout is refused before any request ("Description key refused: "); a failed request logs
// its error text; a file that cannot be read logs "Description not read: ". In all of these
// `entries` is left empty and the caller keeps what it had.
// The routine is awaited by a routine of the component that owns `entries` (a member), so both
// stop together.
// Thread: main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace app {

class DescriptionFetch {
public:
    static constexpr float kTimeoutSeconds = 6.0f;

    static engine::Routine Fetch(std::string base, std::string key, std::optional<std::vector<std::string>>* entries,
                                 float timeoutSeconds = kTimeoutSeconds);
};

}  // namespace app
