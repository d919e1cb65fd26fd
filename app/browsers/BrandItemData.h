#pragma once
// BrandItemData: the record behind one cell of the brand page. The page builder makes one per
// file name of the brand item list (title empty: the cell reads it from the description file);
// a row controller makes one per built-in game it was given. Keys are object keys relative to
// the content base address; `thumbPath` is also the relative path of the thumbnail's stored
// copy under the private data directory.
// Thread: plain value.
#include <chrono>
#include <string>

namespace app {

struct BrandItemData {
    std::string title;
    std::string filePath;
    std::string thumbPath;
    std::string descPath;
    bool isGame = false;
    std::string gameIconPath;   // games: icon texture name under the built-in "GameIcons/"
    std::string gameSceneName;  // games: the scene a tap loads
    std::chrono::system_clock::time_point lastModified{};  // never filled for brand entries

    bool operator==(const BrandItemData&) const = default;
};

}  // namespace app
