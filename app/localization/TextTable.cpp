/*
 * Cuts a table at its semicolons and looks texts up by scanning the entries from the back.
 */
#include "app/localization/TextTable.h"

namespace app {

std::vector<std::string> TextTable::Split(std::string_view table) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (true) {
        auto end = table.find(';', start);
        // A count of npos takes the rest, so "a:1;" gives "a:1" and an empty entry, and an empty
        // table gives one empty entry.
        entries.emplace_back(table.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return entries;
}

std::string_view TextTable::EntryText(std::string_view entry) {
    auto colon = entry.find(':');
    if (colon == std::string_view::npos) return {};
    return entry.substr(colon + 1);
}

std::string TextTable::FindText(const std::vector<std::string>& entries, std::string_view id) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->find(id) != std::string::npos) return std::string(EntryText(*it));
    return {};
}

}  // namespace app
