#pragma once
// SettingsWindow: the parents' settings window of the "Settings" scene — the sound-effect and
// music levels, the screen-time slider, the maker's pages, the store page, the download pages
// and erasing what the app stored.
//
// Levels are linear 0..1 floats in the preference store; a missing key reads as 1, and a stored
// value outside 0..1 is clamped (1.7 reads as 1, -0.2 as 0).
//  - Enabled: takes the back key, logs the analytics event, sets the sliders to the stored
//    levels and, with the screen-time lock armed, the screen-time slider to the whole minutes
//    left rounded up (10 min 30 s shows 11); only then it listens to them, so opening the window
//    is never a change. A slider that is not there is logged ("No SFX Slider detected ...").
//  - A level slider sets its mixer parameter ("sfxLevel", "musicLevel") at once (0 is -144 dB).
//  - The screen-time slider: below 1 minute disarms the lock and shows the off text; otherwise it
//    arms the lock for that many whole minutes from now and shows the on text ("{0} minutes").
//  - Disabled (the scene going, the window hidden): leaves the back key, stops listening and
//    stores both levels (SaveSettings, log "Save Settings").
//  - Every outside page opens only after the parental gate (`gate`, made on the window's object
//    when the scene has none); the download pages go through the hub's OnLoadScene.
//  - Erasing asks first with a ConfirmPopup ("D_PopupWindowDelete"); a second request while one
//    is open is ignored. ResetProgress (its confirm) erases through StoredContent::Erase — the
//    preferences too when no folder tree was made yet ("No cache to delete"), so the next start
//    is always a first start.
// Thread: main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/audio/MasterMixer.h"
#include "app/shell/IAndroidBackButtonHandler.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace app {

class ConfirmPopup;
class ParentalGate;

class SettingsWindow : public engine::Behaviour, public IAndroidBackButtonHandler {
public:
    static constexpr const char* sfxLevelPPKey = "SFX_LEVEL_PPKEY";      // PreferenceKeys::kSfxLevel
    static constexpr const char* musicLevelPPKey = "MUSIC_LEVEL_PPKEY";  // PreferenceKeys::kMusicLevel
    static constexpr const char* kOpenedEvent = "OpenedSettingsWindow";
    static constexpr const char* kErasePopup = "D_PopupWindowDelete";
    static constexpr const char* kAppId = "A1002_Tumsapp_";
    static constexpr float kMaxScreenTimeMinutes = 120.0f;

    static float GetStoredSfxLevel();
    static float GetStoredMusicLevel();

    MasterMixer masterMixer;
    engine::Ref<engine::ui::Slider> sfxSlider;
    engine::Ref<engine::ui::Slider> musicSlider;
    engine::Ref<engine::ui::Slider> screenTimeSlider;
    engine::Ref<engine::ui::Text> screenTimeText;
    // Text-table ids of the two screen-time texts; the on text shows ScreenTime at "{0}".
    std::string screenTimeOffString = "SETTINGS_SCREEN_TIME_OFF";
    std::string screenTimeOnString = "SETTINGS_SCREEN_TIME_ON";
    std::int32_t ScreenTime = 0;
    engine::Ref<ConfirmPopup> resetProgressConfirmPopup;
    engine::Ref<ParentalGate> gate;
    // What the back key does while the window shows; empty: the scene's back button.
    std::function<void()> onBack;

    void OnSfxSliderChanged(float newValue);
    void OnMusicSliderChanged(float newValue);
    void OnScreenTimeSliderChanged(float newValue);
    void SaveSettings();

    void OpenFacebookPage();
    void OpenSupportPage();
    void OpenPrivacyPolicyPage();
    void OpenVillkorPage();
    void OpenRateUsPage();
    void OpenZembrioPage();
    void OpenExplore();
    void OpenMyDownloads();
    void OpenEraseDataPopup();
    void CloseConfirmResetProgressPopup();
    void ResetProgress();
    void HandleAndroidBackButton() override;

    // The support page's address: links.support + "?app=A1002_Tumsapp_<platform>&lang=<code>".
    static std::string SupportPageAddress();
    // The store page of this platform: Android links.store_android, iOS links.store_ios; empty
    // on every other platform (nothing opens there).
    static std::string RatePageAddress();
    // The running platform's name as the engine spells it ("LinuxPlayer", "Android", ...).
    static std::string PlatformName();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Opens an outside address once the parental gate is passed.
    void OpenBehindGate(std::string address);
    void ShowScreenTimeText();
    void ShowOffText();
    std::string LocalizedOnText() const;
    ParentalGate* Gate();

    std::optional<float> sfxLevel_;
    std::optional<float> musicLevel_;
    int sfxListener_ = 0;
    int musicListener_ = 0;
    int screenTimeListener_ = 0;
    int languageListener_ = 0;
    bool backKeyTaken_ = false;
};

}  // namespace app
