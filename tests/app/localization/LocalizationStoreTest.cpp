// The keyed string store over XML string files in a scratch assets folder.
#include "app/localization/Localization.h"

#include <gtest/gtest.h>

#include "app/localization/LocalizationEventManager.h"
#include "app/localization/StringFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/app/localization/LocalizationFixture.h"

using app::Localization;
using app::LocalizationKeys;
using engine::PlayerPrefs;
using engine::SystemLanguage;

namespace {

// These tests run the keyed string store against XML files written to a scratch assets folder. Xml
// builds a file's text, Put writes it at the path the store reads for that language, and the first
// Localization::Instance() call then picks a language and loads it. Files, stored preference,
// device language and settings therefore have to be in place before that call. The language event
// records each announcement in heard. The last two tests feed StringFile::Parse directly, without
// store or files.
std::string Xml(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string xml = "<?xml version=\"1.0\"?>\n<localizations>\n";
    for (const auto& [key, text] : entries) xml += "  <string key=\"" + key + "\">" + text + "</string>\n";
    return xml + "</localizations>\n";
}

class StoreTest : public loctest::LocalizationTest {
protected:
    // The subscription is made before any test touches the store, so the announcement of the
    // start-up load is recorded in heard as well.
    void SetUp() override {
        LocalizationTest::SetUp();
        engine::Resources::SetRoot(assets.path);
        subscription = app::LocalizationEventManager::onLanguageChangedEvent().Add(
            [this](SystemLanguage language) { heard.push_back(language); });
    }
    // The handler captures this, and the event outlives the fixture object, so the handler has to
    // go before the fixture does.
    void TearDown() override {
        app::LocalizationEventManager::onLanguageChangedEvent().Remove(subscription);
        LocalizationTest::TearDown();
    }
    void Put(const std::string& language, const std::string& xml) {
        loctest::WriteFile(assets.path / "Localization/Zembrio" / language / "strings.xml", xml);
    }

    loctest::TempDir assets;
    std::vector<SystemLanguage> heard;
    int subscription = 0;
};

TEST_F(StoreTest, FirstUseTakesTheDeviceLanguageThenTheStoredOne) {
    Put("English", Xml({{"Yes", "Yes"}}));
    Put("German", Xml({{"Yes", "Ja"}}));
    loctest::EnvGuard::Device("de_DE.UTF-8");
    EXPECT_EQ(Localization::Instance().CurrentLanguage(), SystemLanguage::German);
    EXPECT_EQ(Localization::Instance().Localize(LocalizationKeys::Yes), "Ja");
    EXPECT_EQ(PlayerPrefs::GetString("TR7_LOCALIZATION"), "German");
    // Instance() was called twice, yet there is one entry: only the first call loads and
    // announces.
    EXPECT_EQ(heard, std::vector<SystemLanguage>{SystemLanguage::German});

    // Reset makes the next Instance() choose again. The device still says German, so the English
    // text can only come from the stored preference.
    Localization::Reset();
    PlayerPrefs::SetString("TR7_LOCALIZATION", "English");
    EXPECT_EQ(Localization::Instance().Localize("Yes"), "Yes");
}

TEST_F(StoreTest, SettingForcesTheLanguageWithoutStoringIt) {
    Put("English", Xml({{"Yes", "Yes"}}));
    Put("Swedish", Xml({{"Yes", "Ja"}}));
    PlayerPrefs::SetString("TR7_LOCALIZATION", "English");
    engine::Config::Global().Set("app.language", "Swedish");
    // "Ja" stands only in the Swedish file, so the setting outranks the stored English. The
    // preference must still read English afterwards, or a forced run would overwrite the player's
    // choice.
    EXPECT_EQ(Localization::Instance().Localize("Yes"), "Ja");
    EXPECT_EQ(PlayerPrefs::GetString("TR7_LOCALIZATION"), "English");
}

TEST_F(StoreTest, KeysListStartsWithInvalidAndFollowsTheFile) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < 10; ++i) entries.emplace_back("Key" + std::to_string(i), "Text " + std::to_string(i));
    Put("English", Xml(entries));
    auto keys = Localization::Instance().GetLocalizationKeys();
    // Ten entries plus the leading "INVALID" give 11, so entry i of the file sits at index i + 1
    // and Key9 at index 10.
    ASSERT_EQ(keys.size(), 11u);
    EXPECT_EQ(keys[0], "INVALID");
    EXPECT_EQ(keys[1], "Key0");
    EXPECT_EQ(keys[10], "Key9");
}

TEST_F(StoreTest, LocalizeDistinguishesMissingEmptyAndCase) {
    Put("English", Xml({{"Name", "Name"}, {"Empty", ""}, {"Spaced", "  a  "}}));
    Localization& store = Localization::Instance();
    EXPECT_EQ(store.Localize("Name"), "Name");
    // A key with an empty text gives this placeholder, while an unknown key gives nullopt, so a
    // caller can tell the two apart. HasLocalizationKey likewise counts the empty one as present.
    EXPECT_EQ(store.Localize("Empty"), "????????");
    EXPECT_EQ(store.Localize("Spaced"), "  a  ");
    EXPECT_EQ(store.Localize("name"), std::nullopt);
    EXPECT_EQ(store.Localize(LocalizationKeys::Yes), std::nullopt);
    EXPECT_TRUE(store.HasLocalizationKey("Empty"));
    EXPECT_FALSE(store.HasLocalizationKey("NAME"));
}

TEST_F(StoreTest, MissingFileFallsBackToEnglish) {
    Put("English", Xml({{"Yes", "Yes"}}));
    Put("Swedish", Xml({{"Yes", "Ja"}}));
    Localization& store = Localization::Instance();
    // Moving to Swedish first makes the fallback visible: a store that merely kept its language
    // would still answer "Ja". The language stored is the English that was loaded, not the Finnish
    // that was asked for.
    store.SetLanguage(SystemLanguage::Swedish);
    store.SetLanguage(SystemLanguage::Finnish);
    EXPECT_EQ(store.CurrentLanguage(), SystemLanguage::English);
    EXPECT_EQ(store.Localize("Yes"), "Yes");
    EXPECT_EQ(PlayerPrefs::GetString("TR7_LOCALIZATION"), "English");
}

TEST_F(StoreTest, MissingEnglishFileIsLoggedAndLeavesTheStore) {
    Put("Swedish", Xml({{"Yes", "Ja"}}));
    Localization& store = Localization::Instance();  // device English: nothing loads
    EXPECT_TRUE(log_->Contains("XML PATH: Localization/Zembrio/English/strings"));
    EXPECT_TRUE(log_->Contains("Localization: Missing xml for default language : English"));
    store.SetLanguage(SystemLanguage::Swedish);
    store.SetLanguage(SystemLanguage::Danish);  // falls back to English, which is missing
    // Neither Danish nor its fallback has a file, so the last good table stays in use instead of
    // being emptied.
    EXPECT_EQ(store.CurrentLanguage(), SystemLanguage::Swedish);
    EXPECT_EQ(store.Localize("Yes"), "Ja");
}

TEST_F(StoreTest, MalformedFileIsLoggedAndLeavesTheStore) {
    Put("English", Xml({{"Yes", "Yes"}}));
    // The two files fail at different stages: the German one leaves its string element unclosed,
    // while the Danish one is well-formed but has no localizations element.
    Put("German", "<localizations><string key=\"Yes\">Ja</localizations>");
    Put("Danish", "<strings><string key=\"Yes\">Ja</string></strings>");
    Localization& store = Localization::Instance();
    // Loading English at start-up was announced; clearing that leaves only what the two failed
    // changes might add.
    heard.clear();
    store.SetLanguage(SystemLanguage::German);
    store.SetLanguage(SystemLanguage::Danish);
    EXPECT_EQ(store.CurrentLanguage(), SystemLanguage::English);
    EXPECT_EQ(store.Localize("Yes"), "Yes");
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log_->Contains("Localization/Zembrio/German/strings not used: not well-formed XML"));
    EXPECT_TRUE(log_->Contains("no \"localizations\" element"));
}

TEST(StringFile, ReadsEntriesOfTheFirstLocalizationsElement) {
    // The key is the value of the first attribute whatever its name: "id" here, "key" and "k" in
    // other tests. The two skipped elements are the one without an attribute and the repeated A,
    // whose first text stands. C is not read because it belongs to a second localizations element.
    auto file = app::StringFile::Parse(
        "<root><other/><localizations>"
        "<s id=\"A\" x=\"ignored\">Alpha <b>bold</b> <![CDATA[&raw]]></s>"
        "<s>no key</s>"
        "<s id=\"A\">second A</s>"
        "<s id=\"B\">&lt;Beta&gt;</s>"
        "</localizations><localizations><s id=\"C\">later</s></localizations></root>");
    ASSERT_TRUE(file) << file.error();
    ASSERT_EQ(file->entries.size(), 2u);
    // Nested elements are flattened in order: "Alpha ", "bold", " " and the CDATA content, where
    // "&" is taken literally.
    EXPECT_EQ(file->entries[0], (std::pair<std::string, std::string>{"A", "Alpha bold &raw"}));
    EXPECT_EQ(file->entries[1].second, "<Beta>");
    EXPECT_EQ(file->skipped, 2);
    EXPECT_FALSE(app::StringFile::Parse(std::string(app::StringFile::kMaxFileBytes + 1, ' ')));
}

TEST(StringFile, DeepNestingWithinTheSizeBoundIsRead) {
    std::string open, close;
    // The tags alone come to 140000 * (3 + 4) = 980000 bytes. A reader that made a nested call for
    // each level could run out of stack here, so depth must not cost call stack.
    for (int i = 0; i < 140000; ++i) open += "<a>", close += "</a>";
    auto file = app::StringFile::Parse("<localizations><s k=\"A\">" + open + "deep" + close + "</s></localizations>");
    ASSERT_TRUE(file) << file.error();
    EXPECT_EQ(file->entries[0].second, "deep");
}

}  // namespace
