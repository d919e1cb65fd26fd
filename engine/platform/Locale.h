#pragma once
// Locale: the device's language and the engine's selected locale.
//
// - SystemLanguage is the engine's language enumeration; wherever a language is stored or named
//   it is written as its English name ("Swedish", "Norwegian", ...).
// - DeviceLanguage() reads the desktop locale the POSIX way: the first non-empty of LC_ALL,
//   LC_MESSAGES, LANG decides ("sv_SE.UTF-8" -> Swedish; "nb", "nn" and "no" -> Norwegian);
//   "C", "POSIX" and unknown codes give Unknown.
// - The selected locale is one of the six the app ships (sv, nb, da, fi, de, en). On first use
//   it is chosen from the setting `app.language` (an English name), else the device language,
//   else English. Changing it raises `selectedLocaleChanged`.
// Thread: main thread only (reads the environment, which setenv may change).
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Hindi,
    Unknown,
};

// "Swedish", "Norwegian", ... ("Unknown" for Unknown).
std::string_view SystemLanguageName(SystemLanguage language);
// The language with this English name (exact, case-sensitive); nullopt for anything else.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view englishName);

// One locale the engine can select: its language and its code.
struct LocaleInfo {
    SystemLanguage language;
    std::string_view code;
};

class Locale {
public:
    // The language of a locale value such as "de_AT.UTF-8@euro" or "fi".
    static SystemLanguage ParseLocaleName(std::string_view value);
    static SystemLanguage DeviceLanguage();
    // The language the setting `app.language` forces (its English name); nullopt when the
    // setting is empty or names no language (that is logged once).
    static std::optional<SystemLanguage> ForcedLanguage();

    // sv, nb, da, fi, de, en, in that order.
    static std::span<const LocaleInfo> Available();
    // The code of a language that has a locale; empty for any other.
    static std::string_view CodeOf(SystemLanguage language);

    // The selected locale's code ("sv", ...) and language.
    static std::string SelectedCode();
    static SystemLanguage Selected();
    // False (and nothing changes) for a language or code without a locale.
    static bool SetSelected(SystemLanguage language);
    static bool SetSelectedCode(std::string_view code);
    static Event<>& selectedLocaleChanged();
    // Forgets the selection, so the next use chooses again (tests).
    static void Reset();
};

}  // namespace engine
