#pragma once
// VideoData, SongData, BookData: the entries of the catalog loader's current item lists, which
// the players walk for "next" and "previous". One layout, three distinct types, so a video list
// cannot be handed where a song list is expected.
// Thread: plain values.
#include <chrono>
#include <cstdint>
#include <string>

#include "app/catalog/AWSItemType.h"

namespace app {

template <AWS_ITEM_TYPE Kind>
struct MediaData {
    static constexpr AWS_ITEM_TYPE kind = Kind;

    // Position in the list it was built from; for a store listing, among all listed objects,
    // skipped ones included.
    std::int32_t index = 0;
    std::string url;       // media key (a local path for lists of downloaded files)
    std::string imageUrl;  // thumbnail key
    // Where the producer knows it (song and book listings); else the default value.
    std::chrono::system_clock::time_point lastModified{};

    bool operator==(const MediaData&) const = default;
};

using VideoData = MediaData<AWS_ITEM_TYPE::VIDEO>;
using SongData = MediaData<AWS_ITEM_TYPE::MUSIC>;
using BookData = MediaData<AWS_ITEM_TYPE::BOOK>;

}  // namespace app
