#pragma once
// DownloadedItemFiles: what the downloads pages know of the files under `<data>/Downloaded/`.
//
// Scan: the items of the three download folders (videos, then books, then songs; each folder in
// the order it lists), one per media file whose description file ("x.mp4" -> "x_desc.txt") lies
// beside it. A media file without its description, a description alone and the temporary
// files of unfinished downloads or deletions are not items. The catalog loader's video, book
// and song lists are replaced by the found items (url = the media's full path, index = the
// kind's running count), so the players walk exactly what is listed.
//
// Delete takes an item away so that a run killed at any point of it never leaves a listed item
// whose media is gone, and leaves nothing behind once the download manager has started again:
//   1. the media is renamed to an unfinished name (".<name>.part"), which no listing shows and
//      the download manager removes when it starts — from here on the item is not listed;
//   2. the description is deleted (a lone description would also be removed at start);
//   3. the renamed media is deleted.
// Nothing but the item's two files is touched.
// Thread: main thread only.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/browsers/BrandItemData.h"
#include "app/catalog/AWSItemType.h"

namespace app {

class AWSHandler;

class DownloadedItemFiles {
public:
    struct Found {
        std::vector<BrandItemData> items;
        int videoCount = 0;
        int bookCount = 0;
        int musicCount = 0;
    };

    // The scan (logs "Files found: " + path for every file looked at). `loader` may be null.
    static Found Scan(AWSHandler* loader);

    // The kind a downloaded media path stands for; CUSTOM for anything else.
    static AWS_ITEM_TYPE KindOfMedia(std::string_view path);
    // The description file of a media path: its extension replaced by "_desc.txt".
    static std::string DescriptionOf(std::string_view mediaPath);
    // The relative path of a downloaded item's stored thumbnail.
    static std::string ThumbnailOf(AWS_ITEM_TYPE kind, std::string_view mediaPath);
    // The store's object key of a downloaded media file ("Videos/<language>/<name>.mp4", books
    // with the platform folder): what the item is known by elsewhere (favourites).
    static std::string StoreKeyOf(AWS_ITEM_TYPE kind, std::string_view mediaPath);

    // The steps of Delete, in order; `steps` stops after that many (a run killed midway).
    static constexpr int kDeleteSteps = 3;
    // Deletes a downloaded item (see above). False when the media did not exist (logged).
    static bool Delete(std::string_view mediaPath, int steps = kDeleteSteps);
    // The name the media carries between the first and the last step.
    static std::filesystem::path DeletingName(const std::filesystem::path& media);
};

}  // namespace app
