#pragma once
// KaraokeData: one timed line of a song's lyrics, and the reader of the lyrics text.
//
// Lyrics text: entries separated by ";", empty entries skipped. An entry is
// start "/" end "/" line text, so a line cannot hold a "/". A time is three numbers separated
// by ":" with "." as the decimal point whatever the device's number format: hours, minutes and
// seconds (h:m:s). Lyrics written with the hour and minute left at 0 ("0:0:12.5") read the same
// as they always did.
// Reading is line by line: an entry without its two "/", with a time that is not three plain
// numbers, or with a negative or impossible number is skipped (and counted), the rest is kept.
// Input is bounded (kMaxTextBytes, kMaxEntries); what lies beyond is not read.
// Thread: any (plain values and pure functions).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct KaraokeData {
    double startTime = 0;  // seconds
    double endTime = 0;    // seconds; read, not used for showing
    std::string subTitle;

    static constexpr std::size_t kMaxTextBytes = 256 * 1024;
    static constexpr std::size_t kMaxEntries = 4096;
    static constexpr double kMaxSeconds = 24 * 3600;

    struct Parsed {
        std::vector<KaraokeData> lines;  // in text order
        int skipped = 0;                 // non-empty entries that could not be read
    };
    static Parsed Parse(std::string_view text);
    // One entry ("0:0:1.5/0:0:3/Hello"); nullopt when it cannot be read.
    static std::optional<KaraokeData> ParseEntry(std::string_view entry);
    // "h:m:s" in seconds; nullopt unless it is three plain non-negative numbers.
    static std::optional<double> ParseTime(std::string_view time);
};

}  // namespace app
