#pragma once
// DataDirectory: the app's private data directory, where downloads, caches, preferences and the
// local usage database live. Default $XDG_DATA_HOME/tumsapp (an absolute XDG_DATA_HOME only),
// else ~/.local/share/tumsapp; `--data-dir` replaces it through Set.
// Thread: Set on the main thread at start-up, before anything uses the directory; Get from any
// thread. Get creates the directory (mode 0700 for the folder itself) whenever it is missing; a
// failure to create it is logged once and the path is returned anyway.
#include <filesystem>

namespace engine {

class DataDirectory {
public:
    // Relative paths are made absolute at once, so a later change of working directory does
    // not move the data.
    static void Set(const std::filesystem::path& path);
    static std::filesystem::path Get();
    // The directory used when Set was never called (not created).
    static std::filesystem::path Default();
    // Forgets Set (tests).
    static void Reset();
};

}  // namespace engine
