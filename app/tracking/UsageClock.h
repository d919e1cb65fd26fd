#pragma once
// UsageClock: the clock of the usage stopwatch. One reading gives two things:
// - `utc`: the wall time, for the date key of the totals ("2024-3-7") and for log lines;
// - `seconds`: a monotonic reading, on which every interval is measured, so a wall clock that
//   is set back or forward (time zone, network time, a child playing with the settings) during
//   an activity neither invents nor swallows seconds.
// Sources: headless runs read the engine's real-time clock (exactly the fixed steps, so scripted
// runs and tests are exact) and add it to the wall time met at first use; window runs read the
// system clock and the steady clock. SetSource replaces both (tests pin a date).
// Thread: main thread only.
#include <chrono>
#include <functional>
#include <string>

namespace app {

struct UsageInstant {
    std::chrono::system_clock::time_point utc;
    double seconds = 0;  // monotonic; only differences mean anything
};

class UsageClock {
public:
    static UsageInstant Now();

    using Source = std::function<UsageInstant()>;
    // An empty source restores the default.
    static void SetSource(Source source);

    // The UTC date as year "-" month "-" day without leading zeros: "2024-3-7".
    static std::string DateKey(std::chrono::system_clock::time_point utc);
    // "2024-03-07 09:05:00 UTC", for log lines.
    static std::string Describe(std::chrono::system_clock::time_point utc);
    // A UTC instant from its calendar parts (tests, tools).
    static std::chrono::system_clock::time_point Utc(int year, unsigned month, unsigned day, int hour = 0,
                                                     int minute = 0, int second = 0);
};

}  // namespace app
