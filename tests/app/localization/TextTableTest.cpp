// The text-table format and its last-entry substring rule.
#include "app/localization/TextTable.h"

#include <gtest/gtest.h>

using app::TextTable;

namespace {

// These tests split a table text of "id:text" entries at semicolons and look texts up by id. A
// lookup takes the last entry that contains the id anywhere, so entry order and ids that contain
// one another matter.
TEST(TextTable, SplitsAtSemicolonsAndKeepsLineBreaksInTexts) {
    auto entries = TextTable::Split("A:one;B:two\nlines;\nC:x:y;");
    // Three semicolons make four entries; the one after the final semicolon is empty.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1], "B:two\nlines");
    EXPECT_EQ(TextTable::EntryText(entries[1]), "two\nlines");
    EXPECT_EQ(TextTable::EntryText(entries[2]), "x:y");  // from the first ":" on
    EXPECT_EQ(entries[3], "");
}

TEST(TextTable, LastEntryContainingTheIdWins) {
    auto entries = TextTable::Split("PLAY:Play;PLAY_AGAIN:Play again;STOP:Stop");
    EXPECT_EQ(TextTable::FindText(entries, "PLAY"), "Play again");  // a later entry contains it
    EXPECT_EQ(TextTable::FindText(entries, "PLAY_AGAIN"), "Play again");
    EXPECT_EQ(TextTable::FindText(entries, "STOP"), "Stop");
    EXPECT_EQ(TextTable::FindText(entries, "Again"), "");  // plain, case-sensitive test
    EXPECT_EQ(TextTable::FindText(entries, "MISSING"), "");
}

TEST(TextTable, BrokenEntriesDoNotCrash) {
    const char* tables[] = {"", ";", ";;;", "NOCOLON", "NOCOLON;", ":", "A:;B", "\n;\n:\n;"};
    for (const char* table : tables) {
        auto entries = TextTable::Split(table);
        // Even an empty table yields one entry.
        EXPECT_FALSE(entries.empty());
        EXPECT_EQ(TextTable::FindText(entries, "NOCOLON"), "") << table;
        (void)TextTable::FindText(entries, "");
        (void)TextTable::FindText(entries, "A");
    }
    // "A:" matches but has no text, and "B" does not contain the id, so the result is empty.
    EXPECT_EQ(TextTable::FindText(TextTable::Split("A:;B"), "A"), "");
}

}  // namespace
