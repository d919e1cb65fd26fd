#pragma once
// ListObjectsParser: reads one ListObjectsV2 answer (and the service's <Error> documents).
// Element names are matched by their local name: a default namespace, a prefixed one
// ("s3:Contents") or none at all read the same.
// With <EncodingType>url</EncodingType> keys and prefixes are percent-decoded ("+" is a space).
// Bounds (outside input): documents up to kMaxDocumentBytes, at most kMaxEntries entries; a
// document that is not XML, has another root, or passes a bound is an error with a clear
// message. Single entries that cannot be used — no key, a key longer than 1,024 bytes or not
// UTF-8 after decoding, an unreadable time or size — are dropped and counted in rejectedKeys,
// so one bad key does not blank a listing.
// Thread: any (no shared state). Depends on pugixml and the standard library only (the fuzz
// target builds it alone).
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cloud/ObjectStore.h"
#include "engine/core/Result.h"

namespace engine {

struct ListObjectsPage {
    std::string prefix;
    std::vector<ObjectInfo> objects;  // in document order
    std::vector<std::string> commonPrefixes;
    bool truncated = false;
    std::string nextContinuationToken;
    std::size_t rejectedKeys = 0;
};

struct ServiceErrorInfo {
    std::string code;
    std::string message;
    std::string requestId;
};

class ListObjectsParser {
public:
    static constexpr std::size_t kMaxDocumentBytes = std::size_t{16} << 20;
    static constexpr std::size_t kMaxEntries = 10000;

    static Result<ListObjectsPage> Parse(std::string_view xml);
    // The code and message of an <Error> document; empty fields when it is not one.
    static ServiceErrorInfo ParseError(std::string_view xml);

    // "2013-09-17T18:07:53.000Z", fraction optional, "Z" or "+hh:mm"/"-hh:mm"; years 1900-2200.
    static Result<std::chrono::system_clock::time_point> ParseTimestamp(std::string_view text);
    // Percent-decoding with "+" as a space; a bad escape or an escaped NUL is an error.
    static Result<std::string> UrlDecode(std::string_view text);
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace engine
