#pragma once
// FavoriteList: the text of the favourites preference — the JSON forms of AWSData (see
// AWSData.h) back to back, without separators, in the order they were added.
//
// Parse walks the text object by object (strings and escapes respected, so a "{" inside a path
// does not split a record); white space between records is skipped, and stray text or a record
// that is not valid AWSData is reported in `errors` and skipped, so one damaged record never
// loses the others. Presence is decided per record: a path is a favourite when some record's
// path, trimmed, equals it trimmed — never by searching the text (where "a.mp4" would be found
// inside "ba.mp4").
// Limits: at most kMaxBytes of text is read; beyond that Parse reads nothing and reports it.
// Thread: any thread (pure functions).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/catalog/AWSData.h"

namespace app {

class FavoriteList {
public:
    static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;

    struct Parsed {
        std::vector<AWSData> entries;
        std::vector<std::string> errors;
    };

    static Parsed Parse(std::string_view text);
    static bool ContainsPath(std::string_view text, std::string_view path);
    // The text with every occurrence of the record's exact JSON removed.
    static std::string Remove(std::string_view text, const AWSData& record);
};

}  // namespace app
