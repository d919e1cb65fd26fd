// The language keeper: start-up language, changes, announcements and the keeper's text lookup.
#include "app/core/EventHandler.h"
#include "app/localization/Localizer.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Config.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/app/localization/LocalizationFixture.h"

using app::Localizer;
using engine::PlayerPrefs;
using engine::SystemLanguage;

namespace {

// These tests create a keeper with a list of language tables and check which language it settles
// on, what it writes to the "Language" preference and when it announces. The choice is made while
// MakeKeeper runs, so device, preference and setting have to be prepared first. Announcements are
// counted in announced; some come from the call that changes the language and others from the next
// frame, which is why tests compare the count before and after Step.
class LocalizerTest : public loctest::LocalizationTest {
protected:
    // Subscribing before a keeper exists means that an announcement made while it wakes is counted
    // too.
    void SetUp() override {
        LocalizationTest::SetUp();
        subscription = Localizer::onLanguageChanged().Add([this] { ++announced; });
    }
    // The handler increments a member of this fixture, so it must not stay on the static event
    // after the test.
    void TearDown() override {
        Localizer::onLanguageChanged().Remove(subscription);
        LocalizationTest::TearDown();
    }
    int announced = 0;
    int subscription = 0;
};

TEST_F(LocalizerTest, FirstStartTakesTheDeviceLanguageWhenItHasATable) {
    loctest::EnvGuard::Device("fi_FI.UTF-8");
    Localizer* keeper = MakeKeeper({"Swedish", "English", "Finnish"});
    EXPECT_EQ(keeper->currentLanguage, SystemLanguage::Finnish);
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "Finnish");
    EXPECT_EQ(keeper->GetTextFromID("GREETING"), "Finnish greeting");
    EXPECT_EQ(Localizer::instance(), keeper);
    EXPECT_EQ(announced, 0);  // not locked: the first frame announces
    Step();
    EXPECT_EQ(announced, 1);
}

TEST_F(LocalizerTest, FirstStartWithoutADeviceTableFallsBackToTheDefault) {
    loctest::EnvGuard::Device("fi_FI.UTF-8");
    Localizer* keeper = MakeKeeper({"Swedish", "English"}, false, SystemLanguage::Swedish);
    // The third argument of MakeKeeper is the default language. English has a table as well, so
    // Swedish shows that the default decides and not the mere presence of a table.
    EXPECT_EQ(keeper->currentLanguage, SystemLanguage::Swedish);
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "Swedish");
    EXPECT_TRUE(log_->Contains("LANGUAGE NOT FOUND: Finnish"));
}

TEST_F(LocalizerTest, AStoredLanguageWithoutATableFallsBackToTheDefault) {
    for (const char* stored : {"French", "Klingon"}) {
        PlayerPrefs::SetString("Language", stored);
        Localizer* keeper = MakeKeeper({"Swedish", "English"}, false, SystemLanguage::Swedish);
        EXPECT_EQ(keeper->currentLanguage, SystemLanguage::Swedish) << stored;
        EXPECT_EQ(keeper->GetTextFromID("GREETING"), "Swedish greeting") << stored;
        EXPECT_EQ(PlayerPrefs::GetString("Language"), "Swedish") << stored;
        EXPECT_TRUE(log_->Contains(std::string("LANGUAGE NOT FOUND: ") + stored));
    }
}

TEST_F(LocalizerTest, StoredChoiceWinsOverTheDeviceAndLockWinsOverBoth) {
    loctest::EnvGuard::Device("sv_SE.UTF-8");
    PlayerPrefs::SetString("Language", "German");
    // All three languages have tables, so only precedence decides: the stored German beats the
    // Swedish device.
    Localizer* keeper = MakeKeeper({"Swedish", "German", "English"});
    EXPECT_EQ(keeper->currentLanguage, SystemLanguage::German);

    // A locked keeper takes its default whatever is stored, and also overwrites the stored German
    // with it.
    Localizer* locked = MakeKeeper({"Swedish", "German", "English"}, true, SystemLanguage::English);
    EXPECT_EQ(locked->currentLanguage, SystemLanguage::English);
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "English");
    // No frame has run in this test, so the unlocked keeper has not announced yet and the single
    // count belongs to the locked one.
    EXPECT_EQ(announced, 1);  // a locked keeper announces when it wakes
}

TEST_F(LocalizerTest, ChangeLanguageByNameKnowsOnlyFourNames) {
    Localizer* keeper = MakeKeeper({"Swedish", "English", "German", "Norwegian", "Danish", "Finnish"});
    struct Case {
        const char* name;
        SystemLanguage expected;
    };
    // Danish and Finnish have tables here, yet their names lead to English just as an unknown name
    // does. Each such case follows a different language, so arriving at English is a real change
    // and not a leftover.
    const Case cases[] = {
        {"Swedish", SystemLanguage::Swedish}, {"Danish", SystemLanguage::English},
        {"German", SystemLanguage::German},   {"Finnish", SystemLanguage::English},
        {"Norwegian", SystemLanguage::Norwegian}, {"Klingon", SystemLanguage::English},
    };
    for (const auto& c : cases) {
        keeper->ChangeLanguage(std::string_view(c.name));
        EXPECT_EQ(keeper->currentLanguage, c.expected) << c.name;
        EXPECT_EQ(PlayerPrefs::GetString("Language"), engine::SystemLanguageName(c.expected)) << c.name;
    }
    keeper->SetLanguageToNorwegian();
    EXPECT_EQ(keeper->GetTextFromID("GREETING"), "Norwegian greeting");
}

TEST_F(LocalizerTest, ChangesAreAnnouncedAtOnceAndOnTheNextFrame) {
    int heardOnHub = 0;
    // The handler holds a reference to a local counter, so it has to be unsubscribed before that
    // counter goes out of scope.
    app::EventHandler::onLanguageChanged.Subscribe(nullptr, "test", [&] { ++heardOnHub; });
    Localizer* keeper = MakeKeeper({"Swedish", "English"});
    Step();
    ASSERT_EQ(announced, 1);  // the first frame
    Step(3);
    EXPECT_EQ(announced, 1);  // nothing changed

    // One change is announced twice: inside the call (1 to 2) and again when the next frame
    // notices the new value (2 to 3). Listeners must cope with being told twice.
    keeper->ChangeLanguage(SystemLanguage::Swedish);
    EXPECT_EQ(announced, 2);
    Step();
    EXPECT_EQ(announced, 3);

    // Writing the field bypasses ChangeLanguage, so only the per-frame comparison picks it up and
    // a single announcement follows.
    keeper->currentLanguage = SystemLanguage::English;  // a direct write
    EXPECT_EQ(announced, 3);
    Step();
    EXPECT_EQ(announced, 4);
    EXPECT_EQ(heardOnHub, 4);  // every announcement reaches the hub too
    app::EventHandler::onLanguageChanged.Unsubscribe(nullptr, "test");
}

TEST_F(LocalizerTest, StoredChoiceSurvivesARestart) {
    Localizer* keeper = MakeKeeper({"Swedish", "English", "German"});
    keeper->SetLanguageToGerman();
    // The test calls no save of its own, so the choice has to reach the file without the caller's
    // help.
    engine::PlayerPrefs::Open(data);  // the next run reads the file again
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "German");
}

TEST_F(LocalizerTest, NewcomerReplacesTheOlderKeeper) {
    Localizer* first = MakeKeeper({"English"});
    // A Ref turns false once its object is destroyed, so it can still be tested after the frame in
    // which the pointer first becomes invalid.
    engine::Ref<engine::GameObject> firstObject = first->gameObject();
    EXPECT_EQ(firstObject->scene(), &engine::SceneManager::PersistentScene());
    Localizer* second = MakeKeeper({"English", "Swedish"});
    Step();
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(Localizer::instance(), second);
}

TEST_F(LocalizerTest, SettingForcesTheLanguageForTheRunWithoutStoringIt) {
    loctest::EnvGuard::Device("sv_SE.UTF-8");
    PlayerPrefs::SetString("Language", "Swedish");
    engine::Config::Global().Set("app.language", "English");
    Localizer* keeper = MakeKeeper({"Swedish", "English"});
    EXPECT_EQ(keeper->currentLanguage, SystemLanguage::English);
    // Unlike the lock, which writes its language to the preference, the setting leaves the stored
    // Swedish alone.
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "Swedish");
}

TEST_F(LocalizerTest, LookupWithoutATableForTheLanguageIsEmpty) {
    Localizer* keeper = MakeKeeper({"English"});
    keeper->ChangeLanguage(SystemLanguage::Swedish);
    // Without a Swedish table the lookup gives an empty text; it does not borrow the English
    // greeting.
    EXPECT_EQ(keeper->GetTextFromID("GREETING"), "");
}

TEST_F(LocalizerTest, WithoutTablesItLoadsTheAppsOwn) {
    loctest::EnvGuard::Device("da_DK.UTF-8");
    Localizer* keeper = MakeKeeper({});
    // An empty list is replaced by six tables when the keeper is made. The device's Danish is then
    // matched against those, as the Danish title below shows.
    EXPECT_EQ(keeper->texts.size(), 6u);
    EXPECT_EQ(keeper->currentLanguage, SystemLanguage::Danish);
    EXPECT_EQ(keeper->GetTextFromID("SETTINGS_TITLE"), "Indstillinger");
}

}  // namespace
