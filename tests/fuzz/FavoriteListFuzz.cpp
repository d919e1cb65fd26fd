// Fuzz target: the favourites reader and the AWSData JSON form on arbitrary bytes. Every record
// read must write back to a form that reads as the same record, alone and as a whole list, and
// must be found by its path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/catalog/AWSData.h"
#include "app/catalog/FavoriteList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using app::AWSData;
    using app::FavoriteList;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto single = AWSData::FromJson(text); single) {
        auto again = AWSData::FromJson(single->ToJson());
        if (!again || !(*again == *single)) std::abort();
    }

    auto parsed = FavoriteList::Parse(text);
    std::string rewritten;
    for (const auto& record : parsed.entries) {
        auto back = AWSData::FromJson(record.ToJson());
        if (!back || !(*back == record)) std::abort();
        rewritten += record.ToJson();
    }
    auto reread = FavoriteList::Parse(rewritten);
    if (!reread.errors.empty() || reread.entries != parsed.entries) std::abort();
    for (const auto& record : parsed.entries) {
        if (!FavoriteList::ContainsPath(rewritten, record.path)) std::abort();
        if (FavoriteList::Remove(rewritten, record).size() >= rewritten.size()) std::abort();
    }
    return 0;
}
