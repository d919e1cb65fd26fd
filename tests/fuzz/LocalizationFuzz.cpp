// Fuzz target: the language keeper's text-table splitter and the string store's XML loader on
// arbitrary bytes. Checks that the entry count follows the semicolons, that a lookup only ever
// returns the text of an entry, and that a loaded string file keeps its keys unique and bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "app/localization/StringFile.h"
#include "app/localization/TextTable.h"

namespace {

void CheckTable(std::string_view text) {
    using app::TextTable;
    auto entries = TextTable::Split(text);
    std::size_t semicolons = 0;
    for (char c : text) semicolons += c == ';';
    if (entries.size() != semicolons + 1) std::abort();

    // IDs taken from the input itself (a few, so long inputs stay fast), plus edge cases.
    std::set<std::string> ids = {"", ":", ";", "ID"};
    for (std::size_t i = 0; i < entries.size() && ids.size() < 16; ++i)
        ids.insert(entries[i].substr(0, entries[i].find(':')));
    for (const auto& id : ids) {
        std::string found = TextTable::FindText(entries, id);
        if (found.empty()) continue;
        bool fromAnEntry = false;
        for (const auto& entry : entries)
            if (TextTable::EntryText(entry) == found) fromAnEntry = true;
        if (!fromAnEntry) std::abort();
    }
}

void CheckStringFile(std::string_view text) {
    auto file = app::StringFile::Parse(text);
    if (!file) {
        if (file.error().empty()) std::abort();
        return;
    }
    if (file->entries.size() > app::StringFile::kMaxEntries) std::abort();
    std::set<std::string> keys;
    for (const auto& [key, value] : file->entries)
        if (!keys.insert(key).second) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckTable(text);
    CheckStringFile(text);
    return 0;
}
