#pragma once
// CatalogKeys: the object-key layout of the content store. Every key is relative to the content
// base address. A media file's thumbnail and description keys are derived by replacing every
// occurrence of its extension (".mp4", ".wav", ".book") with "_thumb.jpg" / "_desc.txt" — the
// store's uploader names the files that way, so the rule must match it exactly.
// Thread: any thread (pure functions).
#include <optional>
#include <string>
#include <string_view>

#include "app/catalog/AWSItemType.h"
#include "app/catalog/LanguageType.h"

namespace app {

// The keys of one listed entry.
struct CatalogEntryKeys {
    AWS_ITEM_TYPE kind = AWS_ITEM_TYPE::VIDEO;
    std::string mediaKey;
    std::string thumbnailKey;
    std::string descriptionKey;
};

class CatalogKeys {
public:
    static constexpr std::string_view kThumbnailSuffix = "_thumb.jpg";
    static constexpr std::string_view kDescriptionSuffix = "_desc.txt";

    // Empty for a kind without store files (CUSTOM, GAME). The key is trimmed first.
    static std::string ThumbnailKey(std::string_view mediaKey, AWS_ITEM_TYPE kind);
    static std::string DescriptionKey(std::string_view mediaKey, AWS_ITEM_TYPE kind);
    // The kind whose extension ends the (trimmed) key.
    static std::optional<AWS_ITEM_TYPE> KindOfKey(std::string_view key);
    // A listed key with its derived keys; none for a key that is no media file.
    static std::optional<CatalogEntryKeys> Derive(std::string_view listedKey);

    // Folder prefixes of the store ("Videos/swedish/", "Books/swedish/pc/", ...).
    static std::string VideoFolder(LanguageType language);
    static std::string MusicFolder(LanguageType language);
    static std::string BookFolder(LanguageType language, std::string_view platform);
    static std::string PlaylistKey(int number);
    static std::string BrandListKey(std::string_view languageFolder, std::string_view brand);
    static std::string ConfigKey(std::string_view languageFolder);
};

}  // namespace app
