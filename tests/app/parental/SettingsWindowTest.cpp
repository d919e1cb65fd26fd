// The settings window as the "Settings" scene builds it: its sliders against the mixer, the
// stored levels and the screen-time lock; its outside pages behind the parental gate; erasing
// over a real data folder, after which the home screen greets a first start again.
#include "app/parental/SettingsWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/audio/MasterMixer.h"
#include "app/parental/ConfirmPopup.h"
#include "app/parental/GDPRBox.h"
#include "app/parental/ParentalGate.h"
#include "app/parental/ParentalGatePopup.h"
#include "app/parental/ScreenTimeInfoBox.h"
#include "app/parental/StoredContent.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Find.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/app/shell/HomeFixture.h"

using app::ConfirmPopup;
using app::DataManager;
using app::SettingsWindow;
using engine::PlayerPrefs;
using engine::SceneManager;
namespace fs = std::filesystem;

namespace {

class SettingsWindowTest : public hometest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        audio.Init(true);
        audio.Attach(eng());
        app::ParentalGate::_unlocked = false;
        engine::UrlOpener::SetRecorder([this](const std::string& address) { opened.push_back(address); });
        Speak(engine::SystemLanguage::English);
        RegisterAppScenes();
        DataManager::lastlevelList = std::vector<std::string>{app::kHomeScene};
    }
    void TearDown() override {
        engine::UrlOpener::SetRecorder({});
        app::ParentalGate::_unlocked = false;
        HomeTest::TearDown();
        audio.Shutdown();
    }
    void OpenSettings() {
        SceneManager::LoadScene(app::kSettingsScene);
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == app::kSettingsScene; }, 240));
        Frames(2);
        window = engine::FindObjectOfType<SettingsWindow>();
        ASSERT_NE(window, nullptr);
    }
    void LeaveSettings() {
        SceneManager::LoadScene(app::kHomeScene);
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == app::kHomeScene; }, 240));
    }
    float MixerLevel(const char* parameter) {
        float dB = 99;
        EXPECT_TRUE(audio.mixer().GetFloat(parameter, dB));
        return dB;
    }
    void Press(const std::string& name) {
        auto* button = ButtonNamed(name);
        ASSERT_NE(button, nullptr) << name;
        button->Press();
        Frame();
    }
    static app::ParentalGatePopup* GatePopup() { return engine::FindObjectOfType<app::ParentalGatePopup>(); }
    std::string ScreenTimeText() const { return window->screenTimeText ? window->screenTimeText->text() : "?"; }

    engine::AudioEngine audio;
    std::vector<std::string> opened;
    SettingsWindow* window = nullptr;
};

TEST_F(SettingsWindowTest, OpeningShowsTheMinutesLeftRoundedUpWithoutCountingAsAChange) {
    struct Case {
        bool armed;
        double secondsLeft;
        float shown;
        const char* text;
    };
    for (const Case& c : {Case{true, 630, 11, "11 minutes"}, Case{true, 600, 10, "10 minutes"},
                          Case{true, 0.5, 1, "1 minutes"}, Case{false, 0, 0, "No limit"}}) {
        SCOPED_TRACE(c.secondsLeft);
        DataManager::timeLockOn = c.armed;
        DataManager::timeInMinutes = 45;  // what the lock was armed with: opening must not change it
        const float due = static_cast<float>(engine::Time::realtimeD + c.secondsLeft);
        DataManager::timeToLock = c.armed ? due : 0.0f;
        log_->lines.clear();
        OpenSettings();
        EXPECT_EQ(window->screenTimeSlider->value(), c.shown);
        RunSeconds(0.1);
        EXPECT_EQ(ScreenTimeText(), c.text);
        EXPECT_EQ(DataManager::timeLockOn, c.armed);
        EXPECT_EQ(DataManager::timeInMinutes, 45);
        EXPECT_FALSE(log_->Contains("OnScreenTimeSliderChanged"));
        EXPECT_EQ(log_->Contains(" screenTimeOnString.GetLocalizedString(): " + std::string(c.text)), c.armed);
        EXPECT_TRUE(log_->Contains("Analytics event: OpenedSettingsWindow"));
    }
}

TEST_F(SettingsWindowTest, TheScreenTimeSliderArmsAboveZeroAndDisarmsAtZero) {
    OpenSettings();
    const double now = engine::Time::realtimeD;
    window->screenTimeSlider->SetValue(15);
    EXPECT_TRUE(DataManager::timeLockOn);
    EXPECT_EQ(DataManager::timeInMinutes, 15);
    EXPECT_NEAR(DataManager::timeToLock, now + 15 * 60, 0.1);
    EXPECT_EQ(ScreenTimeText(), "15 minutes");
    EXPECT_TRUE(log_->Contains("OnScreenTimeSliderChanged: 15"));

    window->screenTimeSlider->SetValue(0);
    EXPECT_FALSE(DataManager::timeLockOn);
    EXPECT_EQ(ScreenTimeText(), "No limit");
}

TEST_F(SettingsWindowTest, ALevelAtZeroSilencesAtOnceAndIsStoredWhenTheWindowCloses) {
    PlayerPrefs::SetFloat(SettingsWindow::musicLevelPPKey, 0.8f);
    OpenSettings();
    EXPECT_FLOAT_EQ(window->musicSlider->value(), 0.8f);
    EXPECT_FLOAT_EQ(window->sfxSlider->value(), 1.0f);  // nothing stored: full

    window->musicSlider->SetValue(0);
    window->sfxSlider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(MixerLevel(app::MasterMixer::kMusicLevelParameter), -144.0f);
    EXPECT_NEAR(MixerLevel(app::MasterMixer::kSfxLevelParameter), 20 * std::log10(0.5f), 1e-4);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SettingsWindow::musicLevelPPKey, -1), 0.8f);  // not yet

    LeaveSettings();
    EXPECT_TRUE(log_->Contains("Save Settings"));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SettingsWindow::musicLevelPPKey, -1), 0.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SettingsWindow::sfxLevelPPKey, -1), 0.5f);
    EXPECT_FLOAT_EQ(SettingsWindow::GetStoredMusicLevel(), 0.0f);
}

TEST_F(SettingsWindowTest, OutsidePagesOpenOnlyOnceTheGateIsPassed) {
    OpenSettings();
    Press("MoreButton");
    Press("SupportButton");
    ASSERT_NE(GatePopup(), nullptr);
    EXPECT_TRUE(opened.empty());
    GatePopup()->OnInputCompleted(std::to_string(app::ParentalGatePopup::CurrentYear() - 30));
    Frames(2);
    const std::string support = engine::Config::Global().GetString("links.support") +
                                "?app=A1002_Tumsapp_LinuxPlayer&lang=en";
    EXPECT_EQ(opened, std::vector<std::string>{support});
    EXPECT_TRUE(log_->Contains("OpenSupportPage: " + support));

    // Passed once, the gate stays open for the page: the next link opens at once.
    Press("PrivacyButton");
    EXPECT_EQ(GatePopup(), nullptr);
    Press("RateButton");  // no store page on this platform
    EXPECT_TRUE(log_->Contains("OpenRateUsPage()"));
    EXPECT_EQ(opened, (std::vector<std::string>{support, engine::Config::Global().GetString("links.privacy")}));
}

TEST_F(SettingsWindowTest, AGateClosedUnansweredOpensNothingAndTheNextPageAsksAgain) {
    OpenSettings();
    Press("MoreButton");
    Press("TermsButton");
    ASSERT_NE(GatePopup(), nullptr);
    GatePopup()->OnClosePopup();
    Frames(2);
    Press("AboutButton");
    ASSERT_NE(GatePopup(), nullptr);
    GatePopup()->OnInputCompleted(std::to_string(app::ParentalGatePopup::CurrentYear() - 40));
    Frames(2);
    // Only the page asked for last opens.
    EXPECT_EQ(opened, std::vector<std::string>{engine::Config::Global().GetString("links.home")});
}

TEST_F(SettingsWindowTest, ASecondEraseRequestWhileThePopupIsOpenIsIgnored) {
    OpenSettings();
    Press("EraseButton");
    Press("EraseButton");
    window->OpenEraseDataPopup();
    EXPECT_EQ(engine::FindObjectsOfType<ConfirmPopup>().size(), 1u);
    ASSERT_TRUE(window->resetProgressConfirmPopup);
    EXPECT_TRUE(window->resetProgressConfirmPopup->isOpen);

    // Cancel closes it (it shrinks away in half a second); then a new request asks again.
    PressBackKey();
    EXPECT_FALSE(window->resetProgressConfirmPopup);
    RunSeconds(ConfirmPopup::kAnimationSeconds + 0.1);
    EXPECT_TRUE(engine::FindObjectsOfType<ConfirmPopup>().empty());
    EXPECT_EQ(ActiveScene(), app::kSettingsScene);  // the back key went to the popup, not the page
    Press("EraseButton");
    EXPECT_EQ(engine::FindObjectsOfType<ConfirmPopup>().size(), 1u);
}

TEST_F(SettingsWindowTest, EraseKeepsDownloadsAndRecordingsAndTheNextStartIsAFirstStart) {
    const fs::path data = dataDir.path;
    DataManager::GeneratePaths();
    const std::vector<fs::path> erased = {"Videos/english/pimmi_hops.jpg", "Videos/english/pimmi_hops.data",
                                          "Music/swedish/song.jpg", "Books/english/pc/book.jpg",
                                          "Paintings/painting1.json", "Paintings/painting1.jpg",
                                          "Caches/Video/pimmi_hops.mp4"};
    const std::vector<fs::path> kept = {"Downloaded/Video/pimmi_hops.mp4", "Downloaded/Video/pimmi_hops_desc.txt",
                                        "Downloaded/Book/book.zip", "Books/english/book/book_0.wav",
                                        "Books/english/book/book_3.wav"};
    for (const auto& list : {erased, kept})
        for (const auto& f : list) {
            fs::create_directories((data / f).parent_path());
            std::ofstream(data / f) << "x";
        }
    PlayerPrefs::SetInt("showedScreenTimeInfo", 1);
    PlayerPrefs::SetInt(app::GDPRBox::kShowedKey, 1);
    PlayerPrefs::SetString("favoritelist", "{}");
    PlayerPrefs::Save();

    OpenSettings();
    Press("EraseButton");
    ASSERT_TRUE(window->resetProgressConfirmPopup);
    window->resetProgressConfirmPopup->confirmButton->Press();
    EXPECT_TRUE(log_->Contains("Deleted cache"));
    RunSeconds(ConfirmPopup::kAnimationSeconds + 0.1);
    EXPECT_TRUE(engine::FindObjectsOfType<ConfirmPopup>().empty());

    for (const auto& f : erased) EXPECT_FALSE(fs::exists(data / f)) << f;
    for (const auto& f : kept) EXPECT_TRUE(fs::exists(data / f)) << f;
    EXPECT_FALSE(PlayerPrefs::HasKey("favoritelist"));

    // The preference store read again from its file, as the next start does.
    PlayerPrefs::Close();
    PlayerPrefs::Open(data);
    EXPECT_FALSE(PlayerPrefs::HasKey("showedScreenTimeInfo"));
    LeaveSettings();
    Frames(2);
    EXPECT_NE(engine::FindObjectOfType<app::ScreenTimeInfoBox>(), nullptr);
    auto* privacy = engine::FindObjectOfType<app::GDPRBox>();
    ASSERT_NE(privacy, nullptr);
    EXPECT_TRUE(log_->Contains("Privacy notice shown"));
    // And the folder tree comes back for the thumbnails of the new start.
    DataManager::GeneratePaths();
    EXPECT_TRUE(fs::is_directory(data / "Videos" / "english"));
    EXPECT_TRUE(fs::is_directory(data / "Paintings"));
}

TEST_F(SettingsWindowTest, WithoutTheFolderTreeThePreferencesStillGoAndThePopupCloses) {
    OpenSettings();
    ASSERT_FALSE(DataManager::DirectoriesExists());
    PlayerPrefs::SetInt("showedScreenTimeInfo", 1);
    Press("EraseButton");
    window->ResetProgress();
    EXPECT_TRUE(log_->Contains("No cache to delete"));
    EXPECT_FALSE(PlayerPrefs::HasKey("showedScreenTimeInfo"));
    EXPECT_FALSE(window->resetProgressConfirmPopup);
}

TEST_F(SettingsWindowTest, TheBackKeyClosesTheSecondFaceBeforeLeaving) {
    OpenSettings();
    Press("MoreButton");
    PressBackKey();
    EXPECT_TRUE(engine::GameObject::Find("SimpleOptions")->activeSelf());
    EXPECT_EQ(ActiveScene(), app::kSettingsScene);
    PressBackKey();
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == app::kHomeScene; }, 240));
}

}  // namespace
