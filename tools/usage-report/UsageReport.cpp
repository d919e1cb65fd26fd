/*
 * Reads one day's entries from the database, sums them by brand and by kind, and formats the sums
 * as aligned text. NormalizeDay and TodayUtc both produce the unpadded day that ReadDay uses as a
 * key, so typed input has to pass through NormalizeDay first. ReadDay gathers the sums in maps and
 * Sorted turns them into ranked lists, which FormatReport prints in the order given.
 */
#include "tools/usage-report/UsageReport.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <map>

#include "engine/cloud/LocalRealtimeDatabase.h"
#include "engine/cloud/RealtimeDatabaseKeys.h"

namespace usage {

namespace {

std::vector<Total> Sorted(const std::map<std::string, int64_t>& sums) {
    std::vector<Total> totals;
    for (const auto& [name, seconds] : sums) totals.push_back({name, seconds});
    // The map yields names in order and the sort is stable, so brands with equal seconds stay in
    // name order and the output is repeatable.
    std::stable_sort(totals.begin(), totals.end(), [](const Total& a, const Total& b) { return a.seconds > b.seconds; });
    return totals;
}

// Characters, not bytes, so names with letters like "ä" line up.
size_t DisplayWidth(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Minutes(int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds) / 60.0);
    return text;
}

void AppendTable(std::string& out, const char* title, const std::vector<Total>& totals) {
    out += title;
    out += '\n';
    if (totals.empty()) out += "  (none)\n";
    size_t width = 8;
    // The column fits the widest printable name, at least 8. For "Bär" in a column of 8 the
    // padding is 8 - 3 + 2 = 7 spaces, though the name takes 4 bytes.
    for (const auto& t : totals) width = std::max(width, DisplayWidth(engine::RealtimeDatabaseKeys::Printable(t.name)));
    for (const auto& t : totals) {
        const std::string name = engine::RealtimeDatabaseKeys::Printable(t.name);
        const std::string minutes = Minutes(t.seconds);
        out += "  " + name + std::string(width - DisplayWidth(name) + 2, ' ');
        out += std::string(minutes.size() < 8 ? 8 - minutes.size() : 0, ' ') + minutes + "\n";
    }
}

}  // namespace

engine::Result<std::string> NormalizeDay(const std::string& text) {
    int parts[3] = {0, 0, 0};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        // Parsing to numbers drops leading zeros: "2024-03-07" becomes 2024, 3 and 7, then
        // "2024-3-7". A part longer than four characters is refused, and text left after the third
        // part fails the check below.
        auto [next, ec] = std::from_chars(p, end, parts[i]);
        if (ec != std::errc() || next == p || next - p > 4) return engine::Error{"not a day: \"" + text + "\" (use 2024-3-7)"};
        p = next;
        if (i < 2) {
            if (p == end || *p != '-') return engine::Error{"not a day: \"" + text + "\" (use 2024-3-7)"};
            ++p;
        }
    }
    if (p != end || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31) {
        return engine::Error{"not a day: \"" + text + "\" (use 2024-3-7)"};
    }
    return std::to_string(parts[0]) + "-" + std::to_string(parts[1]) + "-" + std::to_string(parts[2]);
}

std::string TodayUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    return std::to_string(utc.tm_year + 1900) + "-" + std::to_string(utc.tm_mon + 1) + "-" + std::to_string(utc.tm_mday);
}

engine::Result<DayReport> ReadDay(const std::filesystem::path& databaseFile, const std::string& day) {
    auto dayKey = engine::RealtimeDatabaseKeys::EncodeKey(day);
    if (!dayKey) return engine::Error{dayKey.error()};
    auto entries = engine::LocalRealtimeDatabase::ReadTree(databaseFile, {*dayKey, "brands"});
    if (!entries) return engine::Error{entries.error()};

    // Several entries can feed one sum: a kind collects its files across the brands. Entries with
    // any other key shape are ignored.
    std::map<std::string, int64_t> brands, kinds;
    for (const auto& entry : *entries) {
        const auto& k = entry.keys;  // <brand>/secondsSpent or <brand>/types/<kind>/<file>/secondsSpent
        if (k.size() == 2 && k[1] == "secondsSpent") {
            brands[engine::RealtimeDatabaseKeys::DecodeKey(k[0])] += entry.value;
        } else if (k.size() == 5 && k[1] == "types" && k[4] == "secondsSpent") {
            kinds[engine::RealtimeDatabaseKeys::DecodeKey(k[2])] += entry.value;
        }
    }
    DayReport report;
    report.day = day;
    report.brands = Sorted(brands);
    report.kinds = Sorted(kinds);
    // Adds up the brands alone; the kinds split the same usage another way, so including them
    // would count it twice.
    for (const auto& b : report.brands) report.totalSeconds += b.seconds;
    return report;
}

std::string FormatReport(const DayReport& report) {
    std::string out = "Usage on " + report.day + " (UTC), in minutes\n\n";
    AppendTable(out, "Per brand", report.brands);
    out += '\n';
    AppendTable(out, "Per kind", report.kinds);
    out += "\nTotal: " + Minutes(report.totalSeconds) + " minutes\n";
    return out;
}

}  // namespace usage
