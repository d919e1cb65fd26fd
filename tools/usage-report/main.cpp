// usage-report: the makers' viewer of the local usage totals. Prints one day's minutes per brand
// and per kind, and with --png draws the minutes per brand as a pie chart.
//
//   usage-report [--day 2024-3-7] [--data-dir DIR] [--png FILE]
//
// The day defaults to today (UTC), the folder to the app's private data directory. The
// database is only read, never changed, so the app may be running meanwhile.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/cloud/LocalRealtimeDatabase.h"
#include "engine/storage/DataDirectory.h"
#include "tools/usage-report/PieChart.h"
#include "tools/usage-report/UsageReport.h"

namespace {

int Usage(int code) {
    std::fprintf(code == 0 ? stdout : stderr,
                 "usage: usage-report [--day 2024-3-7] [--data-dir DIR] [--png FILE]\n"
                 "  --day       the UTC day to report (default: today)\n"
                 "  --data-dir  the app's private data directory (default: %s)\n"
                 "  --png       also draw the minutes per brand as a pie chart\n",
                 engine::DataDirectory::Default().c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::string day = usage::TodayUtc();
    std::filesystem::path dataDir = engine::DataDirectory::Default();
    std::filesystem::path png;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") return Usage(0);
        if (arg == "--day" && hasValue) {
            auto normalized = usage::NormalizeDay(argv[++i]);
            if (!normalized) {
                std::cerr << "usage-report: " << normalized.error() << "\n";
                return 2;
            }
            day = *normalized;
        } else if (arg == "--data-dir" && hasValue) {
            dataDir = argv[++i];
        } else if (arg == "--png" && hasValue) {
            png = argv[++i];
        } else {
            std::cerr << "usage-report: unknown or incomplete option " << arg << "\n";
            return Usage(2);
        }
    }

    const auto file = dataDir / engine::LocalRealtimeDatabase::kFileName;
    auto report = usage::ReadDay(file, day);
    if (!report) {
        std::cerr << "usage-report: " << report.error() << "\n";
        return 1;
    }
    std::cout << usage::FormatReport(*report);
    if (!png.empty()) {
        if (auto written = usage::WritePieChart(*report, png); !written) {
            std::cerr << "usage-report: " << written.error() << "\n";
            return 1;
        }
        std::cout << "Pie chart: " << png.string() << "\n";
    }
    return 0;
}
