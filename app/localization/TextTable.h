#pragma once
// TextTable: the language keeper's text tables. A table is one text of entries separated by
// ";"; each entry is an ID, a ":" and the text (from the first ":" to the end of the entry,
// line breaks included). A lookup takes the LAST entry that contains the ID anywhere, so an
// ID must not occur inside a later entry unless that entry is meant to win.
// Tables longer than kMaxTableBytes are not used (the keeper's loader refuses them).
// Thread: any thread (pure functions; no engine needed, so the splitter can be fuzzed alone).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A text asset as scenes hold it: its name (for tables, the language's English name) and text.
struct TextAsset {
    std::string name;
    std::string text;
};

class TextTable {
public:
    static constexpr std::size_t kMaxTableBytes = 1u << 20;

    // The entries of a table, in order (empty entries included).
    static std::vector<std::string> Split(std::string_view table);
    // The text of one entry: what follows its first ":"; empty when it has none.
    static std::string_view EntryText(std::string_view entry);
    // The text of the last entry containing `id`; empty when none does.
    static std::string FindText(const std::vector<std::string>& entries, std::string_view id);
};

}  // namespace app
