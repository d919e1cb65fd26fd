/*
 * Keeps the content languages in one table that the lookups walk, so a new enum member needs a row
 * here and an entry in kAllContentLanguages.
 */
#include "app/catalog/LanguageType.h"

#include "app/catalog/CatalogText.h"

namespace app {
namespace {

struct LanguageRow {
    LanguageType type;
    std::string_view uiName;
    std::string_view folder;
};

constexpr std::array<LanguageRow, 5> kRows = {{
    {LanguageType::SWEDISH, "Swedish", "swedish"},
    {LanguageType::ENGLISH, "English", "english"},
    {LanguageType::GERMAN, "German", "german"},
    {LanguageType::DANISH, "Danish", "danish"},
    {LanguageType::NORWEGIAN, "Norwegian", "norwegian"},
}};

}  // namespace

std::string_view LanguageFolder(LanguageType language) {
    for (const auto& row : kRows)
        if (row.type == language) return row.folder;
    // Reached only by a value cast from outside the enum, as each member has a row.
    return {};
}

std::optional<LanguageType> ContentLanguageOf(std::string_view uiLanguage) {
    // The match is exact and case-sensitive: "Swedish" is found, "swedish" is not.
    for (const auto& row : kRows)
        if (row.uiName == uiLanguage) return row.type;
    return std::nullopt;
}

LanguageType NextContentLanguage(std::string_view uiLanguage, LanguageType current) {
    return ContentLanguageOf(uiLanguage).value_or(current);
}

std::string UiLanguageFolder(std::string_view uiLanguage) { return CatalogText::ToLower(uiLanguage); }

}  // namespace app
