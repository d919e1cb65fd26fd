// DataManager's usage tracking: the shared stopwatch and the report of seconds into the
// realtime database (declarations and contract: app/catalog/DataManager.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "app/catalog/CatalogText.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/VideoCacheHandler.h"
#include "app/tracking/UsageClock.h"
#include "app/tracking/UsageDatabase.h"
#include "engine/cloud/RealtimeDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

namespace {

constexpr std::string_view kGameType = "game";
constexpr std::string_view kGameBrand = "games";
constexpr std::string_view kUsageDisplayName = "UsageDisplay";
constexpr int64_t kMaxTotal = std::numeric_limits<int32_t>::max();

bool HasStart() { return DataManager::activityStartTime != std::chrono::system_clock::time_point{}; }

// The last part of a path or address, without its extension: "https://h/Videos/a/bad.mp4" ->
// "bad", and an address's escapes decoded ("https://h/Videos/a/sea%20side.mp4" -> "sea side"),
// so a file has one name whoever reports it. Only the name is kept, so a "../x" or "a/b" in a
// name never reaches the key as a path.
std::string FileNameWithoutExtension(std::string_view path) {
    const std::string plain = VideoCacheHandler::FileNameOf(path);
    std::string_view name = plain;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) name = name.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

// Whole seconds since the start, on the monotonic reading. The small allowance keeps 95 s of
// 1/60-s frames (a sum that lands a hair under 95.0) at 95; a clock that restarted (a reading
// below the start) counts nothing rather than its distance backwards.
int32_t SecondsSinceStart(const UsageInstant& now) {
    const double elapsed = now.seconds - DataManager::activityStartSeconds;
    if (!(elapsed > 0)) return 0;
    const double whole = std::floor(elapsed + kTimeEpsilon);
    return static_cast<int32_t>(std::min(whole, static_cast<double>(kMaxTotal)));
}

RealtimeDatabaseReference::TransactionFunction AddSeconds(int32_t timeSpent) {
    return [timeSpent](std::optional<int64_t> current) -> int64_t {
        if (!current) return timeSpent;
        const int64_t sum = *current + timeSpent;
        if (sum <= 0) Debug::Log("MUTABLEDATA IS LESS THEN ZERO");
        // Totals are 32-bit values; a total at the top stays there rather than wrapping.
        return std::min(sum, kMaxTotal);
    };
}

void LogOutcome(const RealtimeDatabaseTask& task) {
    if (task.ok()) {
        Debug::Log("UpdateTimeSpent: " + task.path() + " = " + std::to_string(task.value().value_or(0)));
    } else {
        // Not retried: a failed total is only logged (the error text never holds the secret).
        Debug::LogWarning("UpdateTimeSpent: transaction failed at " + task.path() + ": " + task.error());
    }
}

void ShowOnUsageDisplay(int32_t timeSpent, std::string_view type, std::string_view brand, std::string_view fileName) {
    if (!World::Exists()) return;
    GameObject* display = GameObject::Find(kUsageDisplayName);
    auto* text = display ? display->GetComponent<ui::Text>() : nullptr;
    if (!text) return;
    text->SetText("timespent: " + std::to_string(timeSpent) + " type: " + std::string(type) +
                  " brand:" + std::string(brand) + " fileName:" + std::string(fileName));
}

bool HasUsableReference() { return DataManager::dataBaseReference && *DataManager::dataBaseReference; }

}  // namespace

void DataManager::InitilizeAnalytics() {
    Debug::Log("Initilize Analytics");
    // A reference whose database was replaced (a new default instance) is taken again, so the
    // seconds do not go to a closed database.
    if (!HasUsableReference()) AssignDatabaseReference();
}

void DataManager::AssignDatabaseReference() {
    dataBaseReference = RealtimeDatabase::DefaultInstance()->RootReference();
}

void DataManager::LogStartTime() {
    const UsageInstant now = UsageClock::Now();
    activityStartTime = now.utc;
    activityStartSeconds = now.seconds;
    activityReported = false;
    Debug::Log("LOG STARTTIME: " + UsageClock::Describe(now.utc));
}

void DataManager::SendEndAnalytics(std::string_view type, std::string_view filename, std::string_view brandName) {
    InitilizeAnalytics();
    const UsageInstant now = UsageClock::Now();
    if (!HasStart()) {
        // Without a start the interval would be the whole age of the clock.
        Debug::LogWarning("SendEndAnalytics: no start time in this run, nothing to report for " + std::string(type));
        return;
    }
    const int32_t seconds = SecondsSinceStart(now);
    Debug::Log("LOG ENDTIME : " + UsageClock::Describe(now.utc));
    Debug::Log("LOG TIME INTERVAL: " + std::to_string(seconds));
    activityReported = true;
    if (seconds < 1) {
        // A quick tap through (next, next, ...) watched nothing: no 0-second totals.
        Debug::Log("Under a second, no usage written for " + std::string(type));
        return;
    }

    std::string brand(brandName);
    std::string file(filename);
    if (type == kGameType) {
        brand = kGameBrand;
    } else {
        file = FileNameWithoutExtension(CatalogText::Trim(filename));
        if (brand.empty()) brand = GetBrandName();
        if (type.empty() || brand.empty()) {
            Debug::Log("TYPE OR BRAND IS NULL: " + brand + ": " + std::string(type));
            return;
        }
    }
    UpdateTimeSpent(seconds, type, brand, file);
}

bool DataManager::SendEndAnalyticsOnce(std::string_view type, std::string_view filename, std::string_view brandName) {
    if (!HasStart() || activityReported) return false;
    SendEndAnalytics(type, filename, brandName);
    return true;
}

void DataManager::UpdateTimeSpent(int32_t timeSpent, std::string_view type, std::string_view brand,
                                  std::string_view fileName) {
    if (!UsageDatabase::IsInternetReachable()) {
        Debug::Log("Cant send analytics if offline");
    } else {
        Debug::Log(HasUsableReference() ? "DataBaseReference: IS NOT NULL" : "DataBaseReference: IS NULL");
        if (!HasUsableReference()) AssignDatabaseReference();
        const RealtimeDatabaseReference day = dataBaseReference->Child(UsageClock::DateKey(UsageClock::Now().utc));
        const RealtimeDatabaseReference brandRef = day.Child("brands").Child(brand);
        // Each name is one key (engine/cloud/RealtimeDatabaseKeys.h encodes '/', '.', '$', ...).
        const RealtimeDatabaseReference fileTotal =
            brandRef.Child("types").Child(type).Child(fileName).Child("secondsSpent");
        const RealtimeDatabaseReference brandTotal = brandRef.Child("secondsSpent");
        UsageDatabase::Track(fileTotal.RunTransaction(AddSeconds(timeSpent), LogOutcome));
        UsageDatabase::Track(brandTotal.RunTransaction(AddSeconds(timeSpent), LogOutcome));
    }
    ShowOnUsageDisplay(timeSpent, type, brand, fileName);
}

}  // namespace app
