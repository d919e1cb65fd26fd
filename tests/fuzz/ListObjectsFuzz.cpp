// Fuzz target: the ListObjectsV2 reader (and the service-error reader) on arbitrary bytes.
// Checks the promises callers rely on: every key it keeps is non-empty, at most 1,024 bytes,
// UTF-8 and free of NUL; entries stay within the bound; nothing crashes or leaks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/cloud/ListObjectsParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::ListObjectsParser;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    (void)ListObjectsParser::ParseError(text);
    (void)ListObjectsParser::ParseTimestamp(text.substr(0, 64));
    if (auto decoded = ListObjectsParser::UrlDecode(text.substr(0, 256)); decoded && decoded->size() > size)
        std::abort();

    auto page = ListObjectsParser::Parse(text);
    if (!page) {
        if (page.error().empty()) std::abort();
        return 0;
    }
    if (page->objects.size() + page->rejectedKeys > ListObjectsParser::kMaxEntries) std::abort();
    for (const auto& object : page->objects) {
        const std::string_view key = object.key();
        if (key.empty() || key.size() > engine::ObjectStore::kMaxKeyBytes) std::abort();
        if (key.find('\0') != std::string_view::npos || !ListObjectsParser::IsValidUtf8(key)) std::abort();
    }
    return 0;
}
