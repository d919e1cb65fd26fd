// The app's own text tables and string files: complete, consistent and free of IDs that a later
// entry would shadow under the last-entry rule.
#include <gtest/gtest.h>

#include <set>

#include "app/localization/LocalizationKeys.h"
#include "app/localization/StringFile.h"
#include "app/localization/Localizer.h"
#include "app/localization/TextTable.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Locale.h"

using app::TextTable;

namespace {

// Checks the shipped text files themselves, so a mistake in a translation fails here and not on
// screen. The tables of all available languages are compared with the English one, and the string
// files with the list of keys in the code. Both loops follow Locale::Available, so adding a
// language there also requires its files.
class AppAssets : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(TUMS_SOURCE_DIR "/assets"); }
};

// Takes the text before the first colon and trims leading white space, so "\n GREETING:hej" gives
// "GREETING". Order and duplicates are kept, because the callers check both.
std::vector<std::string> IdsOf(const std::vector<std::string>& entries) {
    std::vector<std::string> ids;
    for (const auto& entry : entries) {
        auto colon = entry.find(':');
        if (colon == std::string::npos) continue;
        auto id = entry.substr(0, colon);
        id.erase(0, id.find_first_not_of(" \t\r\n"));
        ids.push_back(id);
    }
    return ids;
}

TEST_F(AppAssets, EveryTableHasTheSameIdsAndEachIdFindsItsOwnText) {
    auto english = app::Localizer::LoadTable(engine::SystemLanguage::English);
    ASSERT_TRUE(english);
    auto englishIds = IdsOf(TextTable::Split(english->text));
    // Guards against a table that splits into almost nothing, which would let the comparisons
    // below pass without testing much.
    ASSERT_GT(englishIds.size(), 50u);
    for (const auto& locale : engine::Locale::Available()) {
        auto table = app::Localizer::LoadTable(locale.language);
        ASSERT_TRUE(table) << locale.code;
        auto entries = TextTable::Split(table->text);
        auto ids = IdsOf(entries);
        EXPECT_EQ(ids, englishIds) << table->name;
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << table->name;
        for (const auto& entry : entries) {
            auto colon = entry.find(':');
            if (colon == std::string::npos) {
                // A piece without a colon is allowed if it is blank, such as the line break after
                // the last semicolon. Other text there means a broken entry.
                EXPECT_EQ(entry.find_first_not_of(" \t\r\n"), std::string::npos) << table->name << ": " << entry;
                continue;
            }
            auto id = IdsOf({entry}).front();
            std::string own(TextTable::EntryText(entry));
            EXPECT_FALSE(own.empty()) << table->name << ": " << id;
            // The lookup returns the last matching entry. If a later one also matches this ID, its
            // text comes back instead and the comparison fails.
            EXPECT_EQ(TextTable::FindText(entries, id), own) << table->name << ": " << id << " is shadowed";
        }
    }
}

TEST_F(AppAssets, EveryStringFileHoldsExactlyTheKeysInOrder) {
    for (const auto& locale : engine::Locale::Available()) {
        std::string name(engine::SystemLanguageName(locale.language));
        auto text = engine::Resources::LoadText("Localization/Zembrio/" + name + "/strings");
        ASSERT_TRUE(text) << name;
        auto file = app::StringFile::Parse(*text);
        ASSERT_TRUE(file) << name << ": " << file.error();
        // The keys run from IconTitle = 1 to No = 51. A wrong count stops the test here, before
        // the loop uses the position as an index into the key list.
        ASSERT_EQ(file->entries.size(), 51u) << name;
        EXPECT_EQ(file->skipped, 0) << name;
        for (std::size_t i = 0; i < file->entries.size(); ++i) {
            auto key = app::AllLocalizationKeys()[i];
            EXPECT_EQ(file->entries[i].first, app::LocalizationKeyName(key)) << name;
            EXPECT_FALSE(file->entries[i].second.empty()) << name << ": " << file->entries[i].first;
        }
    }
}

TEST(LocalizationKeys, NumberedInOrderWithTheirNames) {
    EXPECT_EQ(app::LocalizationKeyName(app::LocalizationKeys::INVALID), "INVALID");
    // Fixed points at the start, near the end and at the end: a key inserted between them shifts
    // the later numbers and fails the test.
    EXPECT_EQ(static_cast<int>(app::LocalizationKeys::IconTitle), 1);
    EXPECT_EQ(static_cast<int>(app::LocalizationKeys::BackLabel), 45);
    EXPECT_EQ(static_cast<int>(app::LocalizationKeys::No), 51);
    // The spelling is part of the data, since the string files are matched against this exact
    // name.
    EXPECT_EQ(app::LocalizationKeyName(app::LocalizationKeys::CredtisArtDirectionAndGraphics),
              "CredtisArtDirectionAndGraphics");
    EXPECT_EQ(app::LocalizationKeyFromName("MuteWarningText"), app::LocalizationKeys::MuteWarningText);
    EXPECT_FALSE(app::LocalizationKeyFromName("yes").has_value());
}

}  // namespace
