#pragma once
// VideoItemData, MusicItemData, BookItemData: the browser records behind the cells of the item
// browsers, one per listed media file, made by the catalog loader in listing order. One layout,
// three distinct types (like VideoData/SongData/BookData), so a song row cannot be handed video
// records.
// Keys are object keys relative to the content base address, trimmed; `thumbPath` is also the
// relative path of the thumbnail's stored copy in the private data directory.
// Thread: plain values.
#include <chrono>
#include <string>

#include "app/catalog/AWSItemType.h"

namespace app {

template <AWS_ITEM_TYPE Kind>
struct ItemData {
    static constexpr AWS_ITEM_TYPE kind = Kind;

    std::string title;  // not filled by the loader: the cell reads it from the description
    std::string filePath;
    std::string thumbPath;
    std::string descPath;
    std::chrono::system_clock::time_point lastModified{};

    bool operator==(const ItemData&) const = default;
};

using VideoItemData = ItemData<AWS_ITEM_TYPE::VIDEO>;
using MusicItemData = ItemData<AWS_ITEM_TYPE::MUSIC>;
using BookItemData = ItemData<AWS_ITEM_TYPE::BOOK>;

}  // namespace app
