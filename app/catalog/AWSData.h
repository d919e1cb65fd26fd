#pragma once
// AWSData: one catalog entry as the device remembers it (favourites, thumbnail sidecars).
//
// Its JSON form is fixed byte for byte, because favourites are removed by matching that exact
// text in the stored list: the five members in this order, no white space, the kind as a number:
//   {"itemType":0,"awsBase":"...","path":"...","thumbnailPath":"...","descPath":"..."}
// Strings escape '"', '\\' and control characters (\b \f \n \r \t, else \u00XX); every other
// byte, UTF-8 included, is written as it is.
// Reading (FromJson) is bounded (kMaxJsonBytes, nesting depth) and returns an Error for anything
// that is not one such object; a missing member keeps its default, unknown members are ignored.
// Thread: any thread (plain data, pure functions).
#include <cstddef>
#include <string>
#include <string_view>

#include "app/catalog/AWSItemType.h"
#include "engine/core/Result.h"

namespace app {

class AWSData {
public:
    static constexpr std::size_t kMaxJsonBytes = 64 * 1024;
    static constexpr int kMaxDepth = 16;

    AWS_ITEM_TYPE itemType = AWS_ITEM_TYPE::VIDEO;
    std::string awsBase;
    std::string path;
    std::string thumbnailPath;
    std::string descPath;

    std::string ToJson() const;
    static engine::Result<AWSData> FromJson(std::string_view json);

    // Where the object that opens at text[begin] ('{') ends (one past its '}'), respecting
    // strings and escapes; an Error when it is cut off or nests deeper than kMaxDepth.
    static engine::Result<std::size_t> ObjectEnd(std::string_view text, std::size_t begin);

    bool operator==(const AWSData&) const = default;
};

}  // namespace app
