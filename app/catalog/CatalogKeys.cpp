/*
 * Builds the store's keys from a media key, a language, a brand or a number. Derive is the full
 * path for a listed key: KindOfKey reads the kind from the ending, then the thumbnail and
 * description keys are made by text replacement in Derived. The folder functions return prefixes
 * that end in a slash, the others complete file keys.
 */
#include "app/catalog/CatalogKeys.h"

#include "app/catalog/CatalogText.h"

namespace app {
namespace {

// With VIDEO and "_thumb.jpg", "Videos/swedish/a.mp4" becomes "Videos/swedish/a_thumb.jpg". An
// extension inside the name is replaced as well: "a.mp4.mp4" gives "a_thumb.jpg_thumb.jpg".
std::string Derived(std::string_view mediaKey, AWS_ITEM_TYPE kind, std::string_view suffix) {
    std::string_view ext = MediaExtension(kind);
    // Without this return, ReplaceAll would find nothing to replace and hand back the media key as
    // its own thumbnail key.
    if (ext.empty()) return {};
    return CatalogText::ReplaceAll(CatalogText::Trim(mediaKey), ext, suffix);
}

}  // namespace

std::string CatalogKeys::ThumbnailKey(std::string_view mediaKey, AWS_ITEM_TYPE kind) {
    return Derived(mediaKey, kind, kThumbnailSuffix);
}

std::string CatalogKeys::DescriptionKey(std::string_view mediaKey, AWS_ITEM_TYPE kind) {
    return Derived(mediaKey, kind, kDescriptionSuffix);
}

std::optional<AWS_ITEM_TYPE> CatalogKeys::KindOfKey(std::string_view key) {
    key = CatalogText::Trim(key);
    // CUSTOM and GAME must stay out of this list: their extension is empty, and every key ends
    // with an empty text.
    for (auto kind : {AWS_ITEM_TYPE::VIDEO, AWS_ITEM_TYPE::MUSIC, AWS_ITEM_TYPE::BOOK}) {
        std::string_view ext = MediaExtension(kind);
        // The key must be longer than the extension, so ".mp4" alone is no media file.
        if (key.size() > ext.size() && key.ends_with(ext)) return kind;
    }
    return std::nullopt;
}

std::optional<CatalogEntryKeys> CatalogKeys::Derive(std::string_view listedKey) {
    auto kind = KindOfKey(listedKey);
    if (!kind) return std::nullopt;
    CatalogEntryKeys keys;
    keys.kind = *kind;
    // Stored trimmed, so "a.wav" followed by a carriage return is kept as "a.wav".
    keys.mediaKey = std::string(CatalogText::Trim(listedKey));
    keys.thumbnailKey = ThumbnailKey(keys.mediaKey, *kind);
    keys.descriptionKey = DescriptionKey(keys.mediaKey, *kind);
    return keys;
}

std::string CatalogKeys::VideoFolder(LanguageType language) {
    return "Videos/" + std::string(LanguageFolder(language)) + "/";
}

std::string CatalogKeys::MusicFolder(LanguageType language) {
    return "Music/" + std::string(LanguageFolder(language)) + "/";
}

std::string CatalogKeys::BookFolder(LanguageType language, std::string_view platform) {
    return "Books/" + std::string(LanguageFolder(language)) + "/" + std::string(platform) + "/";
}

// The number is written without padding: 3 gives "Playlists/playlist_3.txt".
std::string CatalogKeys::PlaylistKey(int number) {
    return "Playlists/playlist_" + std::to_string(number) + ".txt";
}

// Both parts are inserted as given, so any trimming or lower-casing of the brand is up to the
// caller.
std::string CatalogKeys::BrandListKey(std::string_view languageFolder, std::string_view brand) {
    return "BrandList/" + std::string(languageFolder) + "/" + std::string(brand) + "_item_list.txt";
}

std::string CatalogKeys::ConfigKey(std::string_view languageFolder) {
    return "Config/" + std::string(languageFolder) + "/appconfig.txt";
}

}  // namespace app
