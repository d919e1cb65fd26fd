#pragma once
// StringFile: one XML string file of the keyed string store. Every child element of the first
// element named "localizations" is an entry: the value of its first attribute is the key and
// its inner text (all text below it, joined) is the text.
//   <localizations><string key="Yes">Ja</string> ...</localizations>
// Parse refuses, with a clear error, text that is not well-formed XML, has no "localizations"
// element, is longer than kMaxFileBytes or holds more than kMaxEntries entries. Child elements
// without an attribute and repeated keys (the first one counts) are skipped and counted.
// Thread: any thread (pure).
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

namespace app {

struct StringFile {
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    static constexpr std::size_t kMaxEntries = 10000;

    static engine::Result<StringFile> Parse(std::string_view xml);

    std::vector<std::pair<std::string, std::string>> entries;  // in file order, keys unique
    int skipped = 0;
};

}  // namespace app
