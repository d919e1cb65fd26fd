#pragma once
// Localization: the keyed string store. It holds the texts of one language, read from that
// language's XML string file, the asset "Localization/Zembrio/<English name>/strings".
//
// - Made on first use (`Instance()`): it takes the stored "TR7_LOCALIZATION" language (else the
//   device language) and sets it. The setting app.language forces one for the run instead,
//   without storing it.
// - SetLanguage: a file that exists and parses replaces the whole store, becomes current, is
//   stored under "TR7_LOCALIZATION" and is announced through LocalizationEventManager. A
//   missing file falls back to English; a missing English file is logged as an error. A file
//   that does not parse is logged; the store stays as it was.
// - Localize: the text of a key; "????????" when the stored text is empty; nullopt when the
//   store has no such key. Keys compare as plain case-sensitive text.
// It does not follow the language keeper (Localizer), nor it this store.
// Thread: main thread only. Ownership: the one store lives until Reset or the end of the run.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/localization/LocalizationKeys.h"
#include "engine/platform/Locale.h"

namespace app {

class Localization {
public:
    static Localization& Instance();
    // Drops the store; the next Instance() makes it again (tests).
    static void Reset();

    std::optional<std::string> Localize(std::string_view key) const;
    std::optional<std::string> Localize(LocalizationKeys key) const;
    void SetLanguage(engine::SystemLanguage newLanguage);
    bool HasLocalizationKey(std::string_view key) const;
    // "INVALID", then the keys of the loaded file in file order.
    std::vector<std::string> GetLocalizationKeys() const;

    engine::SystemLanguage DefaultLanguage() const { return _defaultLanguage; }
    engine::SystemLanguage CurrentLanguage() const { return _currentLanguage; }
    // The asset path of a language's string file.
    static std::string StringFilePath(engine::SystemLanguage language);

private:
    Localization() = default;
    void Start();
    // `remember`: store the language under "TR7_LOCALIZATION" (not for a forced one).
    void Load(engine::SystemLanguage newLanguage, bool remember);

    engine::SystemLanguage _currentLanguage = engine::SystemLanguage::English;
    engine::SystemLanguage _defaultLanguage = engine::SystemLanguage::English;
    std::unordered_map<std::string, std::string> xmlMemory;
    std::vector<std::string> keysInOrder;
};

}  // namespace app
