#pragma once
// AWS_ITEM_TYPE: the kind of a catalog entry, stored as a 32-bit integer (in the favourites'
// JSON as a number) and written by member name in description files ("type:VIDEO").
// Thread: any thread (pure functions).
#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

enum class AWS_ITEM_TYPE : std::int32_t {
    VIDEO = 0,   // ".mp4"
    MUSIC = 1,   // ".wav"
    BOOK = 2,    // ".book"
    CUSTOM = 3,  // no entry uses it
    GAME = 4,    // the built-in game scenes; no store content has it
};

// The member name ("VIDEO", ...).
std::string_view ItemTypeName(AWS_ITEM_TYPE type);
// The member of that exact name (case matters: "video" is not a kind).
std::optional<AWS_ITEM_TYPE> ParseItemType(std::string_view name);
// The member of that value, for values read from stored records.
std::optional<AWS_ITEM_TYPE> ItemTypeFromValue(std::int64_t value);
// ".mp4", ".wav" or ".book"; empty for the kinds without store files.
std::string_view MediaExtension(AWS_ITEM_TYPE type);

}  // namespace app
