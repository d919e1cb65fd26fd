#pragma once
// RealtimeDatabaseKeys: how a name from outside (a brand, a file name, a date) becomes one key
// of a realtime-database path. Both backends store exactly these keys, so a local database and
// the hosted one hold the same data.
//
// Encoding of one key (EncodeKey):
// - These bytes become "%" + two upper-case hex digits: '.', '$', '#', '[', ']', '/' (the
//   characters the hosted database refuses in keys), '%' itself (so the encoding is
//   reversible and two names never share a key), the control bytes 0x00-0x1F and 0x7F, and any
//   byte that is not part of well-formed UTF-8. Everything else, spaces and UTF-8 letters
//   included, is kept as it is.
//   Examples: "../x" -> "%2E%2E%2Fx", "a/b" -> "a%2Fb", "." -> "%2E", "$" -> "%24",
//   "#" -> "%23", "[" -> "%5B", "]" -> "%5D", "50%" -> "50%25", "tumsarna" -> "tumsarna".
// - Because every '.' and '/' is escaped, an encoded key is never "." or "..", never contains a
//   separator, and so can never name another place in the tree.
// - Refused: the empty name, and a key longer than kMaxKeyBytes once encoded.
// A path is at most kMaxDepth keys deep. In an address each encoded key is percent-encoded once
// more (UrlPathSegment: only A-Z a-z 0-9 '-' '_' '~' stay), so the server, which decodes the
// address once, sees exactly the encoded key — "a/b" arrives as the key "a%2Fb", one level.
// Thread: any thread (pure functions).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class RealtimeDatabaseKeys {
public:
    static constexpr std::size_t kMaxKeyBytes = 768;
    static constexpr std::size_t kMaxDepth = 32;

    static Result<std::string> EncodeKey(std::string_view name);
    // The name back from an encoded key; malformed escapes are kept as they are.
    static std::string DecodeKey(std::string_view key);
    // True when `key` is exactly what EncodeKey produces for some name.
    static bool IsEncodedKey(std::string_view key);

    // Encoded keys joined with '/' ("" for the root).
    static std::string JoinPath(const std::vector<std::string>& keys);
    // An encoded path split at '/'; an error if any part is not an encoded key.
    static Result<std::vector<std::string>> SplitPath(std::string_view path);

    // One encoded key made safe for the path of an http address.
    static std::string UrlPathSegment(std::string_view key);
    // Percent-encodes everything but A-Z a-z 0-9 '-' '.' '_' '~' (query values such as a token).
    static std::string UrlQueryValue(std::string_view value);
    // Text safe to put in a log line: control bytes and non-UTF-8 bytes shown as \xNN.
    static std::string Printable(std::string_view text);
};

}  // namespace engine
