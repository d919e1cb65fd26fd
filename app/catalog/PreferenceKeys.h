#pragma once
// PreferenceKeys: every key the app keeps in the preference store, in one place, so no two
// components spell one differently. The texts are fixed: stores of earlier runs use them.
#include <string>
#include <string_view>

namespace app::PreferenceKeys {

inline constexpr std::string_view kFavoriteList = "favoritelist";             // string
inline constexpr std::string_view kLanguage = "Language";                     // string, English name
inline constexpr std::string_view kLocalizationLanguage = "TR7_LOCALIZATION"; // string, English name
inline constexpr std::string_view kSfxLevel = "SFX_LEVEL_PPKEY";              // float, default 1
inline constexpr std::string_view kMusicLevel = "MUSIC_LEVEL_PPKEY";          // float, default 1
inline constexpr std::string_view kShowedGdpr = "showedGDPR";                 // int 1
inline constexpr std::string_view kShowedScreenTimeInfo = "showedScreenTimeInfo";  // int 1
inline constexpr std::string_view kTvHelpShowed = "tvhelpShowed";             // int 1
inline constexpr std::string_view kRecentPrefix = "Recent_";                  // + kind, string
inline constexpr std::string_view kActivityData = "ActivityData";             // string
inline constexpr std::string_view kWordGameMenuSound = "ordbildMenuSound";    // int 0/1
inline constexpr std::string_view kWordGameAnimationSound = "ordbildAnimationSound";  // int 0/1
inline constexpr std::string_view kMakerInfoShowed = "zembrioinfoshowed";     // int 1
inline constexpr std::string_view kMakerInfoOpened = "zembriohasbeenopened";  // int 1, cleared at start
inline constexpr std::string_view kCrossPromotion = "XP_Notification";        // string
inline constexpr std::string_view kVideoPath = "videoPath";                   // string, not read back

inline constexpr float kDefaultLevel = 1.0f;

// "Recent_" + the kind of item ("Recent_Videos").
inline std::string RecentKey(std::string_view kind) { return std::string(kRecentPrefix) + std::string(kind); }

}  // namespace app::PreferenceKeys
