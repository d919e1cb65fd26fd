/*
 * Converts between key values and their names through one table indexed by the enum's number.
 * INVALID fills slot 0, so each real key from 1 to 51 sits at its own number. The list of all keys
 * is computed at compile time from the count alone, which relies on the enum having no gaps.
 */
#include "app/localization/LocalizationKeys.h"

namespace app {
namespace {

// The order must match the enum: SettingsHeader is 7 and stands at index 7. A surplus name does
// not compile, but a missing one does: later names shift down and the last slot is left empty.
constexpr std::array<std::string_view, kLocalizationKeyCount + 1> kNames = {
    "INVALID",
    "IconTitle",
    "GameTitle",
    "MusicHeader",
    "MusicVolume",
    "SoundVolume",
    "IntroductionHeader",
    "SettingsHeader",
    "ChooseLanguageHeader",
    "VoiceLanguagesHeader",
    "TextLanguagesHeader",
    "FacebookText",
    "PrivacyPolicy",
    "Support",
    "Rate",
    "Copyright",
    "ResetAllProgress",
    "CreditsHeader",
    "CreditsContactHeader",
    "CreditsThanksToHeader",
    "CreditsConceptAndIdeaHeader",
    "CreditsProducerHeader",
    "CreditsExecutiveProducer",
    "CreditsGraphics",
    "CreditsGraphicsAndAnimationHeader",
    "CreditsAnimator",
    "CredtisArtDirectionAndGraphics",
    "CreditsArtDirection",
    "CreditsProgrammingHeader",
    "CreditsQAHeader",
    "CreditsMusicHeader",
    "CreditsSounds",
    "CreditsSoundHeader",
    "CreditsMarketingHeader",
    "CreditsOpeningThemeHeader",
    "CreditsOriginalGraphics",
    "CreditsVoices",
    "CreditsVoiceActing",
    "CreditsTeamLead",
    "CreditsProjectManager",
    "UpdateButtonText",
    "AppsButtonSubText",
    "AgeVerificationHeader",
    "YearOfBirth",
    "AgeVerificationNotStored",
    "BackLabel",
    "ResetAllProgressVerify",
    "Name",
    "MuteWarningHeader",
    "MuteWarningText",
    "Yes",
    "No",
};

constexpr std::array<LocalizationKeys, kLocalizationKeyCount> MakeAll() {
    std::array<LocalizationKeys, kLocalizationKeyCount> all{};
    // The shift by one skips INVALID: i = 0 gives IconTitle (1) and i = 50 gives No (51).
    for (int i = 0; i < kLocalizationKeyCount; ++i) all[i] = static_cast<LocalizationKeys>(i + 1);
    return all;
}

constexpr auto kAll = MakeAll();

}  // namespace

std::string_view LocalizationKeyName(LocalizationKeys key) {
    auto index = static_cast<int>(key);
    // The count itself is a valid index, because the table has 52 slots for 51 keys.
    if (index < 0 || index > kLocalizationKeyCount) return kNames[0];
    return kNames[index];
}

std::optional<LocalizationKeys> LocalizationKeyFromName(std::string_view name) {
    // Starting at 0 means the name "INVALID" gives the INVALID value, while an unknown name gives
    // nullopt.
    for (int i = 0; i <= kLocalizationKeyCount; ++i)
        if (kNames[i] == name) return static_cast<LocalizationKeys>(i);
    return std::nullopt;
}

const std::array<LocalizationKeys, kLocalizationKeyCount>& AllLocalizationKeys() { return kAll; }

}  // namespace app
