/*
 * Holds the strings of one language in a map for lookups, with a separate list that keeps the
 * order of the file. Instance() builds the store and runs Start, which picks a language and hands
 * it to Load; SetLanguage takes the same path. Load touches the members only once a file has
 * parsed, and announces last, so a subscriber that looks up a text during the announcement gets
 * the new language.
 */
#include "app/localization/Localization.h"

#include "app/catalog/PreferenceKeys.h"
#include "app/localization/LocalizationEventManager.h"
#include "app/localization/StringFile.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

using namespace engine;

namespace app {
namespace {

std::unique_ptr<Localization>& Store() {
    static std::unique_ptr<Localization> store;
    return store;
}

}  // namespace

Localization& Localization::Instance() {
    auto& store = Store();
    // The pointer is set before Start runs. Start can announce a language, and a subscriber that
    // calls Instance() from its handler then gets this store instead of beginning a second one.
    if (!store) {
        store.reset(new Localization());
        store->Start();
    }
    return *store;
}

void Localization::Reset() { Store().reset(); }

void Localization::Start() {
    if (auto forced = Locale::ForcedLanguage()) {
        Load(*forced, false);
        return;
    }
    std::string device(SystemLanguageName(Locale::DeviceLanguage()));
    std::string stored = PlayerPrefs::GetString(PreferenceKeys::kLocalizationLanguage, device);
    // A name that is no language has no string file either, so it ends at the default.
    SetLanguage(SystemLanguageFromName(stored).value_or(SystemLanguage::Unknown));
}

std::string Localization::StringFilePath(SystemLanguage language) {
    return "Localization/Zembrio/" + std::string(SystemLanguageName(language)) + "/strings";
}

void Localization::SetLanguage(SystemLanguage newLanguage) { Load(newLanguage, true); }

void Localization::Load(SystemLanguage newLanguage, bool remember) {
    std::string path = StringFilePath(newLanguage);
    std::string name(SystemLanguageName(newLanguage));
    static constexpr std::string_view kExtensions[] = {".xml"};
    if (!Resources::Find(path, kExtensions)) {
        // The fallback recurses at most once: a missing Swedish file leads to Load(English), and
        // if that is missing too, the languages are equal and the error branch returns. The
        // language stored and announced is therefore the one that loaded, not the one asked for.
        if (newLanguage != _defaultLanguage) {
            Load(_defaultLanguage, remember);
            return;
        }
        Debug::Log("XML PATH: " + path);
        Debug::LogError("Localization: Missing xml for default language : " + name);
        return;
    }
    auto text = Resources::LoadText(path);
    auto file = text ? StringFile::Parse(*text) : Result<StringFile>(Error{"could not be read"});
    if (!file) {
        Debug::LogError("Localization: string file " + path + " not used: " + file.error());
        return;
    }
    xmlMemory.clear();
    keysInOrder.clear();
    for (auto& [key, value] : file->entries) {
        // The key is copied here before the pair is used up below. If a key came twice, emplace
        // would keep its first text while this list would hold the key twice.
        keysInOrder.push_back(key);
        xmlMemory.emplace(key, std::move(value));
    }
    _currentLanguage = newLanguage;
    if (remember) PlayerPrefs::SetString(PreferenceKeys::kLocalizationLanguage, name);
    LocalizationEventManager::ThrowLanguageChangedEvent(newLanguage);
}

std::optional<std::string> Localization::Localize(std::string_view key) const {
    auto found = xmlMemory.find(std::string(key));
    if (found == xmlMemory.end()) return std::nullopt;
    if (found->second.empty()) return std::string("????????");
    return found->second;
}

std::optional<std::string> Localization::Localize(LocalizationKeys key) const {
    // A value outside the enum is looked up as "INVALID", which is an ordinary key here and gives
    // nullopt unless the file defines it.
    return Localize(LocalizationKeyName(key));
}

bool Localization::HasLocalizationKey(std::string_view key) const {
    return xmlMemory.count(std::string(key)) > 0;
}

std::vector<std::string> Localization::GetLocalizationKeys() const {
    std::vector<std::string> keys{"INVALID"};
    keys.insert(keys.end(), keysInOrder.begin(), keysInOrder.end());
    return keys;
}

}  // namespace app
