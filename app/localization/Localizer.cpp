#include "app/localization/Localizer.h"

#include "app/catalog/PreferenceKeys.h"
#include "app/core/EventHandler.h"
#include "engine/assets/Resources.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"

using namespace engine;

namespace app {
namespace {

Ref<Localizer>& Current() {
    static Ref<Localizer> current;
    return current;
}

}  // namespace

Localizer* Localizer::instance() { return Current().get(); }

Event<>& Localizer::onLanguageChanged() {
    static Event<> event;
    return event;
}

std::optional<TextAsset> Localizer::LoadTable(SystemLanguage language) {
    std::string name(SystemLanguageName(language));
    auto text = Resources::LoadText("Localization/" + name);
    if (!text) return std::nullopt;
    // A table over the limit is treated like a missing one, so at wake its language is not among
    // the loaded tables and HasTable gives false for it.
    if (text->size() > TextTable::kMaxTableBytes) {
        Debug::LogError("Localizer: text table too long, not used: " + name);
        return std::nullopt;
    }
    return TextAsset{name, std::move(*text)};
}

std::vector<TextAsset> Localizer::LoadAppTables() {
    std::vector<TextAsset> tables;
    for (const auto& locale : Locale::Available())
        if (auto table = LoadTable(locale.language)) tables.push_back(std::move(*table));
    return tables;
}

void Localizer::Awake() {
    ReplaceOtherKeepers();
    // Set before ChooseStartLanguage, because followers ask instance() for the keeper while they
    // handle an announcement.
    Current() = this;
    SceneManager::DontDestroyOnLoad(gameObject());
    // An empty list means the app's own tables. The tables are split before anything is
    // announced, so a follower never reads a language whose entries are not there yet.
    if (texts.empty()) texts = LoadAppTables();
    languages.clear();
    for (const auto& table : texts) languages.push_back(TextTable::Split(table.text));
    ChooseStartLanguage();
}

void Localizer::ReplaceOtherKeepers() {
    for (Localizer* other : FindObjectsOfType<Localizer>(true))
        if (other != this) Object::Destroy(other->gameObject());
}

void Localizer::ChooseStartLanguage() {
    if (auto forced = Locale::ForcedLanguage(); forced && HasTable(*forced)) {
        currentLanguage = *forced;
        Announce();
        return;
    }
    if (lockLanguage) {
        currentLanguage = defaultLanguage;
        StoreLanguage();
        Announce();
        return;
    }
    if (!PlayerPrefs::HasKey(PreferenceKeys::kLanguage)) {
        currentLanguage = Locale::DeviceLanguage();
        if (!HasTable(currentLanguage)) {
            Debug::Log("LANGUAGE NOT FOUND: " + std::string(SystemLanguageName(currentLanguage)));
            currentLanguage = defaultLanguage;
        }
        StoreLanguage();
        return;
    }
    // A stored name that is no language (a damaged store), or a language the app has no text
    // table for, counts as the default: without a table the screens would have no words and
    // the menus, which offer each button in the app's languages only, no buttons.
    const std::string storedName = PlayerPrefs::GetString(PreferenceKeys::kLanguage);
    auto stored = SystemLanguageFromName(storedName);
    if (stored && HasTable(*stored)) {
        currentLanguage = *stored;
        return;
    }
    Debug::Log("LANGUAGE NOT FOUND: " + storedName);
    currentLanguage = defaultLanguage;
    StoreLanguage();
}

void Localizer::Update() {
    if (currentLanguage == lastLanguage) return;
    // Set before announcing, so that if a follower writes currentLanguage from its handler, the
    // next frame still sees a difference and announces it.
    lastLanguage = currentLanguage;
    Announce();
}

// lastLanguage is left alone here. After a switch from English to German, followers hear it now
// and again from the next Update, so their handlers must bear being run twice for one change.
void Localizer::ChangeLanguage(SystemLanguage language) {
    currentLanguage = language;
    StoreLanguage();
    Announce();
}

void Localizer::ChangeLanguage(std::string_view languageString) {
    SystemLanguage language = SystemLanguage::English;
    for (SystemLanguage named : {SystemLanguage::Swedish, SystemLanguage::English, SystemLanguage::German,
                                 SystemLanguage::Norwegian})
        if (languageString == SystemLanguageName(named)) language = named;
    ChangeLanguage(language);
}

std::string Localizer::GetTextFromID(std::string_view id) const {
    std::string_view name = SystemLanguageName(currentLanguage);
    // Stops at the shorter list, as texts is public and may have grown since languages was filled
    // at wake. The first table with the right name decides, even when it does not contain the id.
    for (std::size_t i = 0; i < texts.size() && i < languages.size(); ++i)
        if (texts[i].name == name) return TextTable::FindText(languages[i], id);
    return {};
}

bool Localizer::HasTable(SystemLanguage language) const {
    std::string_view name = SystemLanguageName(language);
    for (const auto& table : texts)
        if (table.name == name) return true;
    return false;
}

void Localizer::StoreLanguage() {
    PlayerPrefs::SetString(PreferenceKeys::kLanguage, SystemLanguageName(currentLanguage));
    // The choice is rare and a parent expects it to stick even if the app is killed next.
    PlayerPrefs::Save();
}

void Localizer::Announce() {
    // Direct followers run before the app-wide hub, so their handlers have finished when the hub
    // hears of the change.
    onLanguageChanged().Invoke();
    EventHandler::OnLanguageChanged();  // the app-wide hub hears it too
}

}  // namespace app
