#include "app/parental/SettingsWindow.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/audio/VolumeConverter.h"
#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/localization/Localizer.h"
#include "app/parental/ConfirmPopup.h"
#include "app/parental/ParentalGate.h"
#include "app/parental/StoredContent.h"
#include "app/parental/TimeLock.h"
#include "app/shell/AndroidBackButtonListener.h"
#include "app/shell/BackButton.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/platform/Locale.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

namespace {
float StoredLevel(const char* key) {
    const float stored = PlayerPrefs::GetFloat(key, 1.0f);
    if (!std::isfinite(stored)) return 1.0f;  // a damaged value must not silence the app
    return std::clamp(stored, 0.0f, 1.0f);
}

std::string Text(std::string_view id) {
    Localizer* keeper = Localizer::instance();
    return keeper ? keeper->GetTextFromID(id) : std::string();
}

std::string Link(std::string_view key) { return Config::Global().GetString(key); }
}  // namespace

float SettingsWindow::GetStoredSfxLevel() { return StoredLevel(sfxLevelPPKey); }

float SettingsWindow::GetStoredMusicLevel() { return StoredLevel(musicLevelPPKey); }

std::string SettingsWindow::PlatformName() {
    switch (Application::platform()) {
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    }
    return "Unknown";
}

std::string SettingsWindow::SupportPageAddress() {
    return Link("links.support") + "?app=" + kAppId + PlatformName() + "&lang=" + Locale::SelectedCode();
}

std::string SettingsWindow::RatePageAddress() {
    switch (Application::platform()) {
        case RuntimePlatform::Android: return Link("links.store_android");
        case RuntimePlatform::IPhonePlayer: return Link("links.store_ios");
        default: return {};
    }
}

void SettingsWindow::OnEnable() {
    if (!backKeyTaken_) {
        AndroidBackButtonListener::NotifyMe(this);
        backKeyTaken_ = true;
    }
    Debug::Log(std::string("Analytics event: ") + kOpenedEvent);

    Ref<SettingsWindow> self(this);
    if (sfxSlider) {
        sfxSlider->SetValueWithoutNotify(GetStoredSfxLevel());
        sfxLevel_ = sfxSlider->value();
    } else {
        Debug::Log("No SFX Slider detected in SettingsWindow. (This may be intentional on old projects)");
    }
    if (musicSlider) {
        musicSlider->SetValueWithoutNotify(GetStoredMusicLevel());
        musicLevel_ = musicSlider->value();
    } else {
        Debug::Log("No Music Slider detected in SettingsWindow. (This may be intentional on old projects)");
    }
    if (screenTimeSlider) {
        if (DataManager::timeLockOn) {
            const double left = (static_cast<double>(DataManager::timeToLock) - Time::realtimeD) / 60.0;
            const float minutes = static_cast<float>(std::max(0.0, std::ceil(left)));
            screenTimeSlider->SetValueWithoutNotify(minutes);
            if (minutes != 0) Invoke("ShowScreenTime", 0.01f, [self] {
                    if (self) self->ShowScreenTimeText();
                });
        } else {
            screenTimeSlider->SetValueWithoutNotify(0);
            ShowOffText();
        }
    } else {
        Debug::Log("No ScreenTime Slider detected in SettingsWindow. (This may be intentional on old projects)");
    }

    // Listening starts after the sliders were set, so opening the window is not a change.
    if (sfxSlider) sfxListener_ = sfxSlider->onValueChanged.Add(this, [self](float v) {
        if (self) self->OnSfxSliderChanged(v);
    });
    if (musicSlider) musicListener_ = musicSlider->onValueChanged.Add(this, [self](float v) {
        if (self) self->OnMusicSliderChanged(v);
    });
    if (screenTimeSlider) screenTimeListener_ = screenTimeSlider->onValueChanged.Add(this, [self](float v) {
        if (self) self->OnScreenTimeSliderChanged(v);
    });
    // The screen-time text is the window's own: it follows a change of language itself.
    languageListener_ = Localizer::onLanguageChanged().Add(this, [self] {
        if (!self) return;
        if (DataManager::timeLockOn) {
            self->ShowScreenTimeText();
        } else {
            self->ShowOffText();
        }
    });
}

void SettingsWindow::OnDisable() {
    if (backKeyTaken_) {
        AndroidBackButtonListener::RemoveMe(this);
        backKeyTaken_ = false;
    }
    if (sfxSlider && sfxListener_) sfxSlider->onValueChanged.Remove(sfxListener_);
    if (musicSlider && musicListener_) musicSlider->onValueChanged.Remove(musicListener_);
    if (screenTimeSlider && screenTimeListener_) screenTimeSlider->onValueChanged.Remove(screenTimeListener_);
    if (languageListener_) Localizer::onLanguageChanged().Remove(languageListener_);
    sfxListener_ = musicListener_ = screenTimeListener_ = languageListener_ = 0;
    SaveSettings();
}

void SettingsWindow::OnSfxSliderChanged(float newValue) {
    sfxLevel_ = newValue;
    masterMixer.SetFloat(MasterMixer::kSfxLevelParameter, VolumeConverter::LinearToDecibel(newValue));
}

void SettingsWindow::OnMusicSliderChanged(float newValue) {
    musicLevel_ = newValue;
    masterMixer.SetFloat(MasterMixer::kMusicLevelParameter, VolumeConverter::LinearToDecibel(newValue));
}

void SettingsWindow::OnScreenTimeSliderChanged(float newValue) {
    std::ostringstream shown;
    shown << newValue;  // "15", "0.5"
    Debug::Log("OnScreenTimeSliderChanged: " + shown.str());
    if (!(newValue >= 1.0f)) {  // below one minute (and a value that is not a number) means off
        ShowOffText();
        TimeLock::Disarm();
        return;
    }
    ScreenTime = static_cast<std::int32_t>(newValue);
    if (screenTimeText) screenTimeText->SetText(LocalizedOnText());
    TimeLock::Arm(ScreenTime);
}

std::string SettingsWindow::LocalizedOnText() const {
    std::string text = Text(screenTimeOnString);
    if (text.empty()) text = "{0}";
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(ScreenTime));
    return text;
}

void SettingsWindow::ShowScreenTimeText() {
    if (!screenTimeSlider) return;
    ScreenTime = static_cast<std::int32_t>(screenTimeSlider->value());
    const std::string on = LocalizedOnText();
    Debug::Log("ScreenTime: " + std::to_string(ScreenTime));
    Debug::Log(" screenTimeOnString.GetLocalizedString(): " + on);
    if (screenTimeText) screenTimeText->SetText(on);
}

void SettingsWindow::ShowOffText() {
    if (screenTimeText) screenTimeText->SetText(Text(screenTimeOffString));
}

void SettingsWindow::SaveSettings() {
    Debug::Log("Save Settings");
    // The levels last set: when the scene goes, the sliders may be gone before the window.
    if (sfxLevel_) PlayerPrefs::SetFloat(sfxLevelPPKey, *sfxLevel_);
    if (musicLevel_) PlayerPrefs::SetFloat(musicLevelPPKey, *musicLevel_);
    PlayerPrefs::Save();
}

ParentalGate* SettingsWindow::Gate() {
    if (!gate) gate = FindObjectOfType<ParentalGate>();
    if (!gate) gate = gameObject()->AddComponent<ParentalGate>();
    return gate.get();
}

void SettingsWindow::OpenBehindGate(std::string address) {
    if (address.empty()) return;
    ParentalGate* g = Gate();
    // One pending page at a time: the gate's verdict opens the page asked for last.
    g->_onUnlockedGate.Clear();
    g->_onClosedGate.Clear();
    g->_onUnlockedGate.Add(this, [address] { Application::OpenURL(address); });
    g->DoAgeVerification();
}

void SettingsWindow::OpenFacebookPage() { OpenBehindGate(Link("links.home")); }
void SettingsWindow::OpenZembrioPage() { OpenBehindGate(Link("links.home")); }
void SettingsWindow::OpenPrivacyPolicyPage() { OpenBehindGate(Link("links.privacy")); }
void SettingsWindow::OpenVillkorPage() { OpenBehindGate(Link("links.terms")); }

void SettingsWindow::OpenSupportPage() {
    const std::string address = SupportPageAddress();
    Debug::Log("OpenSupportPage: " + address);
    OpenBehindGate(address);
}

void SettingsWindow::OpenRateUsPage() {
    Debug::Log("OpenRateUsPage()");
    OpenBehindGate(RatePageAddress());
}

void SettingsWindow::OpenExplore() { EventHandler::OnLoadScene("DownloadBrowser"); }
void SettingsWindow::OpenMyDownloads() { EventHandler::OnLoadScene("DownloadedBrowser"); }

void SettingsWindow::OpenEraseDataPopup() {
    if (resetProgressConfirmPopup) return;
    ConfirmPopup* popup = ConfirmPopup::Open(kErasePopup);
    if (!popup) return;
    resetProgressConfirmPopup = popup;
    Ref<SettingsWindow> self(this);
    if (popup->confirmButton) popup->confirmButton->onClick.Add(this, [self] {
        if (self) self->ResetProgress();
    });
    if (popup->cancelButton) popup->cancelButton->onClick.Add(this, [self] {
        if (self) self->CloseConfirmResetProgressPopup();
    });
}

void SettingsWindow::ResetProgress() {
    // The preferences go even when no folder tree was ever made (nothing cached yet), or the
    // erase would leave the app as it was and not start it as new.
    const bool folders = DataManager::DirectoriesExists();
    StoredContent::Erase();
    Debug::Log(folders ? "Deleted cache" : "No cache to delete");
    CloseConfirmResetProgressPopup();
}

void SettingsWindow::CloseConfirmResetProgressPopup() {
    if (resetProgressConfirmPopup) resetProgressConfirmPopup->CloseAndDestroy();
    resetProgressConfirmPopup = nullptr;
}

void SettingsWindow::HandleAndroidBackButton() {
    if (onBack) return onBack();
    if (auto* back = FindObjectOfType<BackButton>()) back->GoBack();
}

}  // namespace app
