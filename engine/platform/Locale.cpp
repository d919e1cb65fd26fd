/*
 * Works out which language the device uses and keeps the one locale the app has selected. Two
 * constant tables drive it: one maps languages to names and codes, the other lists the locales
 * that can be selected. The first call to Selected picks a language from the app.language setting,
 * the environment or English, and stores it. Settings should therefore be loaded before that call,
 * as later changes to app.language have no effect until Reset. SetSelected replaces the choice and
 * raises the change event.
 */
#include "engine/platform/Locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Config.h"

namespace engine {
namespace {

// The name is the form used in settings, and the codes are matched against the environment's
// locale value.
struct LanguageRow {
    SystemLanguage language;
    std::string_view name;
    std::string_view codes;  // ISO 639 codes, space separated
};

// Several codes on one row lead to the same language, including the older "iw" for Hebrew and "in"
// for Indonesian. Codes must be lower case, as ParseLocaleName lowers its input first. The Unknown
// row has no codes, so only its name can find it.
constexpr std::array kLanguages = {
    LanguageRow{SystemLanguage::Afrikaans, "Afrikaans", "af"},
    LanguageRow{SystemLanguage::Arabic, "Arabic", "ar"},
    LanguageRow{SystemLanguage::Basque, "Basque", "eu"},
    LanguageRow{SystemLanguage::Belarusian, "Belarusian", "be"},
    LanguageRow{SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    LanguageRow{SystemLanguage::Catalan, "Catalan", "ca"},
    LanguageRow{SystemLanguage::Chinese, "Chinese", "zh"},
    LanguageRow{SystemLanguage::Czech, "Czech", "cs"},
    LanguageRow{SystemLanguage::Danish, "Danish", "da"},
    LanguageRow{SystemLanguage::Dutch, "Dutch", "nl"},
    LanguageRow{SystemLanguage::English, "English", "en"},
    LanguageRow{SystemLanguage::Estonian, "Estonian", "et"},
    LanguageRow{SystemLanguage::Faroese, "Faroese", "fo"},
    LanguageRow{SystemLanguage::Finnish, "Finnish", "fi"},
    LanguageRow{SystemLanguage::French, "French", "fr"},
    LanguageRow{SystemLanguage::German, "German", "de"},
    LanguageRow{SystemLanguage::Greek, "Greek", "el"},
    LanguageRow{SystemLanguage::Hebrew, "Hebrew", "he iw"},
    LanguageRow{SystemLanguage::Hungarian, "Hungarian", "hu"},
    LanguageRow{SystemLanguage::Icelandic, "Icelandic", "is"},
    LanguageRow{SystemLanguage::Indonesian, "Indonesian", "id in"},
    LanguageRow{SystemLanguage::Italian, "Italian", "it"},
    LanguageRow{SystemLanguage::Japanese, "Japanese", "ja"},
    LanguageRow{SystemLanguage::Korean, "Korean", "ko"},
    LanguageRow{SystemLanguage::Latvian, "Latvian", "lv"},
    LanguageRow{SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    LanguageRow{SystemLanguage::Norwegian, "Norwegian", "nb nn no"},
    LanguageRow{SystemLanguage::Polish, "Polish", "pl"},
    LanguageRow{SystemLanguage::Portuguese, "Portuguese", "pt"},
    LanguageRow{SystemLanguage::Romanian, "Romanian", "ro"},
    LanguageRow{SystemLanguage::Russian, "Russian", "ru"},
    LanguageRow{SystemLanguage::SerboCroatian, "SerboCroatian", "sh hr sr bs"},
    LanguageRow{SystemLanguage::Slovak, "Slovak", "sk"},
    LanguageRow{SystemLanguage::Slovenian, "Slovenian", "sl"},
    LanguageRow{SystemLanguage::Spanish, "Spanish", "es"},
    LanguageRow{SystemLanguage::Swedish, "Swedish", "sv"},
    LanguageRow{SystemLanguage::Thai, "Thai", "th"},
    LanguageRow{SystemLanguage::Turkish, "Turkish", "tr"},
    LanguageRow{SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    LanguageRow{SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    LanguageRow{SystemLanguage::Hindi, "Hindi", "hi"},
    LanguageRow{SystemLanguage::Unknown, "Unknown", ""},
};

// Being in this table is what makes a language selectable: elsewhere an empty result from CodeOf
// means it has no locale. The order is the one Available hands out.
constexpr std::array kLocales = {
    LocaleInfo{SystemLanguage::Swedish, "sv"},   LocaleInfo{SystemLanguage::Norwegian, "nb"},
    LocaleInfo{SystemLanguage::Danish, "da"},    LocaleInfo{SystemLanguage::Finnish, "fi"},
    LocaleInfo{SystemLanguage::German, "de"},    LocaleInfo{SystemLanguage::English, "en"},
};

// Compares whole words, not substrings. In "nb nn no", looking for "nn" fails on "nb", drops three
// characters and then matches; "n" matches nothing.
bool HasCode(std::string_view codes, std::string_view code) {
    while (!codes.empty()) {
        auto space = codes.find(' ');
        if (codes.substr(0, space) == code) return true;
        if (space == std::string_view::npos) break;
        codes.remove_prefix(space + 1);
    }
    return false;
}

// An empty language means that nothing has been chosen yet. Any stored language has a code,
// because both InitialLocaleLanguage and SetSelected check for one.
struct Selection {
    std::optional<SystemLanguage> language;
    Event<> changed;
};

// A function-local static is built on first use, so other static objects can use the locale during
// their own start-up.
Selection& S() {
    static Selection s;
    return s;
}

// The first-use choice: the forcing setting, the device, then English.
SystemLanguage InitialLocaleLanguage() {
    // A forced language without a locale is passed over: "French" is a valid name but has no code
    // here, so the device language is tried next.
    if (auto forced = Locale::ForcedLanguage(); forced && !Locale::CodeOf(*forced).empty()) return *forced;
    SystemLanguage device = Locale::DeviceLanguage();
    if (!Locale::CodeOf(device).empty()) return device;
    return SystemLanguage::English;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    for (const auto& row : kLanguages)
        if (row.language == language) return row.name;
    return "Unknown";
}

// "Unknown" is itself a name in the table, so it returns SystemLanguage::Unknown and not nullopt.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view englishName) {
    for (const auto& row : kLanguages)
        if (row.name == englishName) return row.language;
    return std::nullopt;
}

// Keeps what stands before the first separator: "pt-BR" is cut at position 2 and "pt" gives
// Portuguese. The territory plays no part. With no separator, end is npos and the whole value is
// used.
SystemLanguage Locale::ParseLocaleName(std::string_view value) {
    // language[_territory][.codeset][@modifier]
    auto end = value.find_first_of("_-.@");
    std::string code(value.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "C.UTF-8" arrives here as "c", which names the neutral POSIX locale and not a language.
    if (code.empty() || code == "c" || code == "posix") return SystemLanguage::Unknown;
    for (const auto& row : kLanguages)
        if (HasCode(row.codes, code)) return row.language;
    return SystemLanguage::Unknown;
}

SystemLanguage Locale::DeviceLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is not empty decides, even when it parses to Unknown: LC_ALL=C
        // with LANG=sv_SE gives Unknown, not Swedish.
        if (value && *value) return ParseLocaleName(value);
    }
    return SystemLanguage::Unknown;
}

// Reads the setting afresh on each call. The language returned need not have a locale; the caller
// has to check that.
std::optional<SystemLanguage> Locale::ForcedLanguage() {
    auto value = Config::Global().GetString("app.language");
    if (value.empty()) return std::nullopt;
    auto language = SystemLanguageFromName(value);
    // Remembers only the latest bad value, so repeated calls stay quiet while a different bad
    // value is logged again.
    static std::string warned;
    if (!language && warned != value) {
        warned = value;
        Debug::LogWarning("Locale: app.language is not a language name: " + value);
    }
    return language;
}

// The span and its codes refer to constant data that lives as long as the program, so callers may
// keep them.
std::span<const LocaleInfo> Locale::Available() { return kLocales; }

std::string_view Locale::CodeOf(SystemLanguage language) {
    for (const auto& locale : kLocales)
        if (locale.language == language) return locale.code;
    return {};
}

SystemLanguage Locale::Selected() {
    auto& s = S();
    // Storing the first choice raises no event, and later calls return it without reading the
    // settings or the environment again.
    if (!s.language) s.language = InitialLocaleLanguage();
    return *s.language;
}

// Not empty in practice, since only languages with a code are ever stored.
std::string Locale::SelectedCode() { return std::string(CodeOf(Selected())); }

bool Locale::SetSelected(SystemLanguage language) {
    if (CodeOf(language).empty()) return false;
    auto& s = S();
    // An empty optional differs from any language, so setting one before the first use counts as a
    // change, even if it is the language that would have been chosen.
    bool changed = s.language != language;
    s.language = language;
    // Raised after the new language is stored, so a listener that calls Selected gets the new one.
    if (changed) s.changed.Invoke();
    return true;
}

// Only the exact codes of the locale table match: "nb" selects Norwegian, while "no" and "NB"
// return false.
bool Locale::SetSelectedCode(std::string_view code) {
    for (const auto& locale : kLocales)
        if (locale.code == code) return SetSelected(locale.language);
    return false;
}

Event<>& Locale::selectedLocaleChanged() { return S().changed; }

// Listeners stay attached and are not told; only the stored language is dropped.
void Locale::Reset() { S().language.reset(); }

}  // namespace engine
