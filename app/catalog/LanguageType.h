#pragma once
// LanguageType: the content language of the catalog, a 32-bit integer. Its folder in the store
// is the member name in lower case. The UI language (named by its English name, "Swedish",
// "Finnish", ...) maps onto it for the five content languages; any other UI language, Finnish
// included, keeps the content language as it was.
// Thread: any thread (pure functions).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

enum class LanguageType : std::int32_t {
    SWEDISH = 0,
    ENGLISH = 1,
    GERMAN = 2,
    DANISH = 3,
    NORWEGIAN = 4,
};

inline constexpr LanguageType kFirstContentLanguage = LanguageType::SWEDISH;
inline constexpr std::array<LanguageType, 5> kAllContentLanguages = {
    LanguageType::SWEDISH, LanguageType::ENGLISH, LanguageType::GERMAN, LanguageType::DANISH,
    LanguageType::NORWEGIAN};

// "swedish", "english", "german", "danish", "norwegian".
std::string_view LanguageFolder(LanguageType language);
// The member named like the UI language ("Swedish" -> SWEDISH), if it is a content language.
std::optional<LanguageType> ContentLanguageOf(std::string_view uiLanguage);
// The content language after the UI language changed to `uiLanguage`.
LanguageType NextContentLanguage(std::string_view uiLanguage, LanguageType current);
// The folder some readers form from the UI language itself: its English name in lower case
// ("finnish" for Finnish, a folder the store does not have).
std::string UiLanguageFolder(std::string_view uiLanguage);

}  // namespace app
