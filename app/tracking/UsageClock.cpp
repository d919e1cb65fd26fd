/*
 * Hands out readings that pair a wall time with a monotonic count of seconds, and turns wall times
 * into text and back from calendar parts. Now asks a replaced source first, then a headless
 * engine's real time, then the system's own clocks. The source and the headless anchor are
 * function-local statics, so they outlive a single Engine.
 */
#include "app/tracking/UsageClock.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace app {

namespace {

using std::chrono::system_clock;

UsageClock::Source& CustomSource() {
    static UsageClock::Source source;
    return source;
}

// The wall time that headless real time 0 stands for. Taken again when the engine's clock
// restarts (a new Engine), so the date stays today's.
struct HeadlessAnchor {
    bool set = false;
    system_clock::time_point wallAtZero;
    double lastRealtime = 0;
};

UsageInstant HeadlessNow() {
    static HeadlessAnchor anchor;
    const double real = engine::Time::realtimeD;
    if (!anchor.set || real < anchor.lastRealtime) {
        anchor.set = true;
        // Subtracting the reading makes the sum below equal the wall time now: at 12:00:05 with
        // real 5 the anchor is 12:00:00, and real 8 later gives 12:00:08.
        anchor.wallAtZero = system_clock::now() -
                            std::chrono::round<system_clock::duration>(std::chrono::duration<double>(real));
    }
    // Stored on each call, so the restart test compares with the latest reading and not with the
    // first.
    anchor.lastRealtime = real;
    const auto utc =
        anchor.wallAtZero + std::chrono::round<system_clock::duration>(std::chrono::duration<double>(real));
    return {utc, real};
}

UsageInstant DeviceNow() {
    const double steady =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return {system_clock::now(), steady};
}

}  // namespace

UsageInstant UsageClock::Now() {
    if (const auto& custom = CustomSource()) return custom();
    // With no engine running, the device clocks answer.
    const engine::Engine* running = engine::Engine::Get();
    return running && running->headless() ? HeadlessNow() : DeviceNow();
}

void UsageClock::SetSource(Source source) { CustomSource() = std::move(source); }

std::string UsageClock::DateKey(system_clock::time_point utc) {
    // Floor rather than truncation keeps times before 1970 on their own day.
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(utc)};
    return std::to_string(static_cast<int>(day.year())) + "-" + std::to_string(static_cast<unsigned>(day.month())) +
           "-" + std::to_string(static_cast<unsigned>(day.day()));
}

std::string UsageClock::Describe(system_clock::time_point utc) {
    const auto dayStart = std::chrono::floor<std::chrono::days>(utc);
    const std::chrono::year_month_day day{dayStart};
    const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(utc - dayStart)};
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld UTC", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()),
                  static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    return text;
}

system_clock::time_point UsageClock::Utc(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    // Too large a day or hour carries over: 30 February 2024 becomes 1 March, and hour 25 falls on
    // the next day. The month must be 1 to 12.
    const std::chrono::sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return date + std::chrono::hours{hour} + std::chrono::minutes{minute} + std::chrono::seconds{second};
}

}  // namespace app
