#pragma once
// Localizer: the language keeper. It decides the UI language at start-up (the stored choice
// "Language", else the device language when it has a text table, else defaultLanguage; a stored
// choice without a table is logged "LANGUAGE NOT FOUND: " and replaced by defaultLanguage), keeps
// it, changes it on request and announces every change. Its language is also the content
// language the catalog loader, the music player and the book viewer read.
//
// - One keeper is in use (`instance()`); a newcomer in a later scene replaces the older one,
//   whose object is destroyed. The keeper's object is kept across scene loads.
// - Announcing: every frame where currentLanguage differs from lastLanguage (so the first frame
//   after start always announces, and a direct write of currentLanguage is announced on the
//   next frame), at wake when locked, and at once on every ChangeLanguage.
//   `onLanguageChanged` is the announcement; followers subscribe with themselves as owner.
//   The catalog loader subscribes to it to follow the content language.
// - The setting app.language (an English name of a language with a table) forces the start-up
//   language for this run: announced at wake like a lock, but not stored.
// Thread: main thread only. Ownership: holds its tables by value.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/localization/TextTable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/Locale.h"

namespace app {

class Localizer : public engine::Behaviour {
public:
    bool lockLanguage = false;
    engine::SystemLanguage currentLanguage = engine::SystemLanguage::English;
    engine::SystemLanguage defaultLanguage = engine::SystemLanguage::English;
    engine::SystemLanguage lastLanguage = engine::SystemLanguage::Unknown;
    // One table per supported language, each named after the language's English name.
    std::vector<TextAsset> texts;
    // The entries of each table, in the order of `texts` (filled at wake).
    std::vector<std::vector<std::string>> languages;

    static Localizer* instance();
    // The announcement of a language change (stands in for the app's event hub).
    static engine::Event<>& onLanguageChanged();

    void ChangeLanguage(engine::SystemLanguage language);
    // "Swedish", "English", "German" and "Norwegian" select those; any other text English.
    void ChangeLanguage(std::string_view languageString);
    void SetLanguageToSwedish() { ChangeLanguage(engine::SystemLanguage::Swedish); }
    void SetLanguageToEnglish() { ChangeLanguage(engine::SystemLanguage::English); }
    void SetLanguageToGerman() { ChangeLanguage(engine::SystemLanguage::German); }
    void SetLanguageToNorwegian() { ChangeLanguage(engine::SystemLanguage::Norwegian); }

    // The text of the last entry of the current language's table that contains `id`; empty
    // when none does or the language has no table.
    std::string GetTextFromID(std::string_view id) const;
    bool HasTable(engine::SystemLanguage language) const;

    // The app's table for one language, the asset "Localization/<English name>", named after
    // the language; nullopt when missing or longer than TextTable::kMaxTableBytes.
    static std::optional<TextAsset> LoadTable(engine::SystemLanguage language);
    // The tables of the six languages the app ships, those that exist. A keeper whose `texts`
    // is empty when it wakes takes these.
    static std::vector<TextAsset> LoadAppTables();

    void Awake() override;
    void Update() override;

private:
    void ReplaceOtherKeepers();
    void ChooseStartLanguage();
    void StoreLanguage();
    static void Announce();
};

}  // namespace app
