// The device language from the desktop locale and the engine's selected locale code.
#include "engine/platform/Locale.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/platform/Config.h"
#include "tests/app/localization/LocalizationFixture.h"

using engine::Locale;
using engine::SystemLanguage;

namespace {

// Covers the way from a locale string to the language the app starts in. Parsing turns a value
// into a language, the device language comes from the first usable environment variable, and the
// selected code is worked out on first use and then kept. Environment, settings and selection are
// shared by the whole process, so the tests that change them restore or reset them.
TEST(LocaleParse, LocaleValuesMapToLanguages) {
    struct Case {
        const char* value;
        SystemLanguage language;
    };
    // Region, encoding and modifier are ignored, as is letter case, and both "_" and "-" end the
    // language part. The codes nb, nn and no all give Norwegian.
    const Case cases[] = {
        {"sv_SE.UTF-8", SystemLanguage::Swedish},   {"sv", SystemLanguage::Swedish},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian}, {"nn_NO", SystemLanguage::Norwegian},
        {"no_NO", SystemLanguage::Norwegian},       {"da_DK.ISO-8859-1", SystemLanguage::Danish},
        {"fi_FI@euro", SystemLanguage::Finnish},    {"de_AT.UTF-8", SystemLanguage::German},
        {"DE-ch", SystemLanguage::German},          {"en_US.UTF-8", SystemLanguage::English},
        {"fr_FR.UTF-8", SystemLanguage::French},    {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},       {"POSIX", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},         {"", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(Locale::ParseLocaleName(c.value), c.language) << c.value;
}

TEST(LocaleParse, EnglishNamesRoundTrip) {
    for (const auto& locale : Locale::Available())
        EXPECT_EQ(engine::SystemLanguageFromName(engine::SystemLanguageName(locale.language)), locale.language);
    EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::Norwegian), "Norwegian");
    EXPECT_FALSE(engine::SystemLanguageFromName("swedish").has_value());  // names are exact
}

TEST(LocaleDevice, PosixPrecedenceSkipsEmptyValues) {
    loctest::EnvGuard guard;
    ::setenv("LANG", "sv_SE.UTF-8", 1);
    ::setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    ::setenv("LC_ALL", "fi_FI.UTF-8", 1);
    // LC_ALL beats LC_MESSAGES, which beats LANG. Each step below takes away the strongest value,
    // and an empty one counts as not set.
    EXPECT_EQ(Locale::DeviceLanguage(), SystemLanguage::Finnish);
    ::setenv("LC_ALL", "", 1);
    EXPECT_EQ(Locale::DeviceLanguage(), SystemLanguage::German);
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(Locale::DeviceLanguage(), SystemLanguage::Swedish);
    ::unsetenv("LANG");
    EXPECT_EQ(Locale::DeviceLanguage(), SystemLanguage::Unknown);
}

class LocaleSelection : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Config::Global().Reset();
        Locale::Reset();
    }
    void TearDown() override {
        engine::Config::Global().Reset();
        Locale::Reset();
    }
    // As a member it is built before SetUp and destroyed after TearDown, so it saves the variables
    // before a test changes them.
    loctest::EnvGuard guard;
};

TEST_F(LocaleSelection, FirstUseFollowsSettingThenDeviceThenEnglish) {
    loctest::EnvGuard::Device("nb_NO.UTF-8");
    EXPECT_EQ(Locale::SelectedCode(), "nb");

    // The code is kept after first use, so without a reset the new device locale would not be
    // read.
    Locale::Reset();
    loctest::EnvGuard::Device("fr_FR.UTF-8");  // a language the app does not ship
    EXPECT_EQ(Locale::SelectedCode(), "en");

    Locale::Reset();
    // LANG still says French here, so "da" can come only from the setting.
    engine::Config::Global().Set("app.language", "Danish");
    EXPECT_EQ(Locale::SelectedCode(), "da");
}

TEST_F(LocaleSelection, SelectingAnnouncesOnlyRealChanges) {
    loctest::EnvGuard::Device("de_DE.UTF-8");
    int heard = 0;
    // The handler refers to a local variable, so it has to be removed before the test ends.
    int id = Locale::selectedLocaleChanged().Add([&] { ++heard; });
    // This first selection is not announced. Of the calls below, just the change to "fi" reaches
    // the handler, which gives the count of 1.
    EXPECT_EQ(Locale::SelectedCode(), "de");
    EXPECT_TRUE(Locale::SetSelectedCode("fi"));
    EXPECT_TRUE(Locale::SetSelected(SystemLanguage::Finnish));  // already selected
    EXPECT_FALSE(Locale::SetSelectedCode("fr"));
    EXPECT_FALSE(Locale::SetSelected(SystemLanguage::French));
    EXPECT_EQ(Locale::SelectedCode(), "fi");
    EXPECT_EQ(heard, 1);
    Locale::selectedLocaleChanged().Remove(id);
}

}  // namespace
