#pragma once
// UsageReport: one day's usage totals from the local realtime database, summed the way the
// makers read them — minutes per brand (the brand totals) and minutes per kind (the file
// totals of every brand, by type). Names are decoded from their keys.
// Thread: any. Limits: reads through LocalRealtimeDatabase::ReadTree (bounded there).
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

namespace usage {

struct Total {
    std::string name;
    int64_t seconds = 0;
};

struct DayReport {
    std::string day;                 // "2024-3-7"
    std::vector<Total> brands;       // most seconds first
    std::vector<Total> kinds;        // most seconds first
    int64_t totalSeconds = 0;        // the sum of the brand totals
};

// "2024-03-07" or "2024-3-7" -> "2024-3-7" (the form the app writes); an error otherwise.
engine::Result<std::string> NormalizeDay(const std::string& text);
// Today's date in UTC, in the app's form.
std::string TodayUtc();

engine::Result<DayReport> ReadDay(const std::filesystem::path& databaseFile, const std::string& day);

// The report as text for a terminal.
std::string FormatReport(const DayReport& report);

}  // namespace usage
