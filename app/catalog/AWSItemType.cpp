/*
 * Converts an entry kind to and from its name and number and gives its file extension. One name
 * table, indexed by the enum's value, serves both name directions and sets the range of valid
 * numbers.
 */
#include "app/catalog/AWSItemType.h"

#include <array>

namespace app {
namespace {

// Order must follow the enum's values: "BOOK" is at index 2 because BOOK is 2.
constexpr std::array<std::string_view, 5> kNames = {"VIDEO", "MUSIC", "BOOK", "CUSTOM", "GAME"};

}  // namespace

std::string_view ItemTypeName(AWS_ITEM_TYPE type) {
    // A negative value turns into a huge index and fails the same range test.
    auto i = static_cast<std::size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<AWS_ITEM_TYPE> ParseItemType(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<AWS_ITEM_TYPE>(i);
    return std::nullopt;
}

std::optional<AWS_ITEM_TYPE> ItemTypeFromValue(std::int64_t value) {
    // Tested before the cast narrows to 32 bits, where 4294967296 would become 0 and pass as
    // VIDEO.
    if (value < 0 || value >= static_cast<std::int64_t>(kNames.size())) return std::nullopt;
    return static_cast<AWS_ITEM_TYPE>(value);
}

std::string_view MediaExtension(AWS_ITEM_TYPE type) {
    switch (type) {
        case AWS_ITEM_TYPE::VIDEO: return ".mp4";
        case AWS_ITEM_TYPE::MUSIC: return ".wav";
        case AWS_ITEM_TYPE::BOOK: return ".book";
        default: return {};
    }
}

}  // namespace app
