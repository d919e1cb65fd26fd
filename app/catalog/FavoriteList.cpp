/*
 * Reads back-to-back JSON records with a byte cursor that moves forward on each pass, and bases
 * the membership test on the parsed records but removal on the text itself.
 */
#include "app/catalog/FavoriteList.h"

#include "app/catalog/CatalogText.h"

namespace app {

FavoriteList::Parsed FavoriteList::Parse(std::string_view text) {
    Parsed out;
    if (text.size() > kMaxBytes) {
        out.errors.push_back("favourites: list too large (" + std::to_string(text.size()) + " bytes)");
        return out;
    }
    std::size_t at = 0;
    while (at < text.size()) {
        if (CatalogText::IsSpace(text[at])) {
            ++at;
            continue;
        }
        if (text[at] != '{') {
            std::size_t next = text.find('{', at);
            out.errors.push_back("favourites: stray text at byte " + std::to_string(at));
            if (next == std::string_view::npos) break;
            at = next;
            continue;
        }
        auto end = AWSData::ObjectEnd(text, at);
        if (!end) {
            out.errors.push_back("favourites: byte " + std::to_string(at) + ": " + end.error());
            // Resynchronise at the next brace: the records after a damaged one may be whole.
            std::size_t next = text.find('{', at + 1);
            // The search started one byte on, because text[at] is the brace that just failed and
            // finding it again would loop for ever.
            if (next == std::string_view::npos) break;
            at = next;
            continue;
        }
        auto record = AWSData::FromJson(text.substr(at, *end - at));
        if (record) out.entries.push_back(std::move(*record));
        else out.errors.push_back("favourites: byte " + std::to_string(at) + ": " + record.error());
        // Moves past the object even when FromJson refused it, so a bad record costs one error and
        // no more.
        at = *end;
    }
    return out;
}

bool FavoriteList::ContainsPath(std::string_view text, std::string_view path) {
    std::string_view wanted = CatalogText::Trim(path);
    for (const auto& entry : Parse(text).entries)
        if (CatalogText::Trim(entry.path) == wanted) return true;
    return false;
}

std::string FavoriteList::Remove(std::string_view text, const AWSData& record) {
    // Matches bytes, not meaning: a stored record goes only if ToJson yields exactly its text, so
    // a differing field leaves it in place.
    return CatalogText::ReplaceAll(text, record.ToJson(), "");
}

}  // namespace app
