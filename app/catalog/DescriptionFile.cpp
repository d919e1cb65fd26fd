/*
 * Splits a description text into trimmed entries and looks up values by key. Parse makes the list;
 * the title and credits lookups both go through Find and so share its matching rule. Nothing is
 * kept between calls.
 */
#include "app/catalog/DescriptionFile.h"

#include <array>

#include "app/catalog/CatalogText.h"

namespace app {
namespace {

struct TitleRow {
    std::string_view uiLanguage;
    std::string_view key;
};

constexpr std::array<TitleRow, 6> kTitleKeys = {{
    {"Swedish", "title_swe:"},
    {"Norwegian", "title_no:"},
    {"Danish", "title_da:"},
    {"Finnish", "title_fi:"},
    {"German", "title_ge:"},
    {"English", "title_en:"},
}};

}  // namespace

engine::Result<std::vector<std::string>> DescriptionFile::Parse(std::string_view text) {
    if (text.size() > kMaxBytes)
        return engine::Error{"description file too large: " + std::to_string(text.size()) +
                             " bytes (limit " + std::to_string(kMaxBytes) + ")"};
    std::vector<std::string> entries;
    // There is one piece more than there are commas: "a,b," has two commas and three pieces, the
    // last one empty. Counting first lets reserve allocate once.
    std::size_t pieces = 1;
    for (std::size_t at = text.find(','); at != std::string_view::npos; at = text.find(',', at + 1)) ++pieces;
    entries.reserve(pieces);
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string_view piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        entries.emplace_back(CatalogText::Trim(piece));
        if (comma == std::string_view::npos) break;
        // After a trailing comma this equals the text's size, which substr still accepts, so the
        // last piece comes out empty.
        start = comma + 1;
    }
    return entries;
}

std::optional<std::string> DescriptionFile::Find(std::span<const std::string> entries, std::string_view key) {
    // An empty key would be found in any entry. FindTitle relies on this line for a language
    // without a title key.
    if (key.empty()) return std::nullopt;
    // Walking backwards, the first match is the last one in the file.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (CatalogText::Find(*it, key) != std::string_view::npos) return CatalogText::ReplaceAll(*it, key, "");
    return std::nullopt;
}

std::string_view DescriptionFile::TitleKey(std::string_view uiLanguage) {
    for (const auto& row : kTitleKeys)
        if (row.uiLanguage == uiLanguage) return row.key;
    return {};
}

std::optional<std::string> DescriptionFile::FindTitle(std::span<const std::string> entries,
                                                      std::string_view uiLanguage) {
    return Find(entries, TitleKey(uiLanguage));
}

std::optional<std::string> DescriptionFile::FindCredits(std::span<const std::string> entries) {
    auto credits = Find(entries, kCreditsKey);
    if (!credits) return credits;
    // "credits:Text A! Music B" ends as "Text A, Music B". One character replaces another, so
    // positions don't shift and the search can go on at the next one.
    for (std::size_t at = credits->find('!'); at != std::string::npos; at = credits->find('!', at + 1))
        (*credits)[at] = ',';
    return credits;
}

}  // namespace app
