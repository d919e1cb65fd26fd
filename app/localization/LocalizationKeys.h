#pragma once
// LocalizationKeys: the keys of the keyed string store that the app names in code. Each key's
// text in the XML string files is the value's name ("SettingsHeader"); INVALID stands for "no
// key". The spelling of every name is fixed: the string files use it.
// Thread: any thread (pure functions).
#include <array>
#include <optional>
#include <string_view>

namespace app {

enum class LocalizationKeys {
    INVALID = 0,
    IconTitle = 1,
    GameTitle = 2,
    MusicHeader = 3,
    MusicVolume = 4,
    SoundVolume = 5,
    IntroductionHeader = 6,
    SettingsHeader = 7,
    ChooseLanguageHeader = 8,
    VoiceLanguagesHeader = 9,
    TextLanguagesHeader = 10,
    FacebookText = 11,
    PrivacyPolicy = 12,
    Support = 13,
    Rate = 14,
    Copyright = 15,
    ResetAllProgress = 16,
    CreditsHeader = 17,
    CreditsContactHeader = 18,
    CreditsThanksToHeader = 19,
    CreditsConceptAndIdeaHeader = 20,
    CreditsProducerHeader = 21,
    CreditsExecutiveProducer = 22,
    CreditsGraphics = 23,
    CreditsGraphicsAndAnimationHeader = 24,
    CreditsAnimator = 25,
    CredtisArtDirectionAndGraphics = 26,
    CreditsArtDirection = 27,
    CreditsProgrammingHeader = 28,
    CreditsQAHeader = 29,
    CreditsMusicHeader = 30,
    CreditsSounds = 31,
    CreditsSoundHeader = 32,
    CreditsMarketingHeader = 33,
    CreditsOpeningThemeHeader = 34,
    CreditsOriginalGraphics = 35,
    CreditsVoices = 36,
    CreditsVoiceActing = 37,
    CreditsTeamLead = 38,
    CreditsProjectManager = 39,
    UpdateButtonText = 40,
    AppsButtonSubText = 41,
    AgeVerificationHeader = 42,
    YearOfBirth = 43,
    AgeVerificationNotStored = 44,
    BackLabel = 45,
    ResetAllProgressVerify = 46,
    Name = 47,
    MuteWarningHeader = 48,
    MuteWarningText = 49,
    Yes = 50,
    No = 51,
};

inline constexpr int kLocalizationKeyCount = 51;  // without INVALID

// The value's name ("INVALID" for INVALID and for values outside the list).
std::string_view LocalizationKeyName(LocalizationKeys key);
// The value with this name (exact, case-sensitive).
std::optional<LocalizationKeys> LocalizationKeyFromName(std::string_view name);
// Every key but INVALID, in order.
const std::array<LocalizationKeys, kLocalizationKeyCount>& AllLocalizationKeys();

}  // namespace app
