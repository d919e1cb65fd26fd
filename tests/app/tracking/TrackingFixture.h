#pragma once
// A headless engine with a fresh private data directory, preference store and a real local
// usage database file in it, the database polls hooked into the frame as the program does, the
// network taken as reachable and the stopwatch's date pinned to 2024-03-07 12:00 UTC plus the
// engine's real-time clock (so frames are the only thing that moves time).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/tracking/UsageClock.h"
#include "app/tracking/UsageDatabase.h"
#include "engine/cloud/LocalRealtimeDatabase.h"
#include "engine/cloud/RealtimeDatabase.h"
#include "engine/cloud/RealtimeDatabaseKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequestManager.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace trackingtest {

namespace fs = std::filesystem;

inline constexpr int kFps = 60;

class TrackingTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        tumstest::EngineTest::SetUp();
        data = tmp.path / "data";
        fs::create_directories(data);
        engine::DataDirectory::Set(data);
        engine::PlayerPrefs::Open(data);
        app::DataManager::ResetFields();
        app::EventHandler::ClearAll();
        database = engine::LocalRealtimeDatabase::Create(data / engine::LocalRealtimeDatabase::kFileName);
        engine::RealtimeDatabase::SetDefaultInstance(database);
        app::UsageDatabase::SetReachability([] { return true; });
        PinDate(app::UsageClock::Utc(2024, 3, 7, 12, 0, 0));
        eng().AddSystem(engine::Engine::Phase::BeginFrame, [] { engine::WebRequestManager::Poll(); }, -40);
        eng().AddSystem(engine::Engine::Phase::BeginFrame, [] { engine::RealtimeDatabase::PollAll(); }, -39);
    }
    void TearDown() override {
        app::UsageDatabase::FinishPending(30);
        database.reset();
        engine::RealtimeDatabase::Shutdown();
        app::UsageClock::SetSource({});
        app::UsageDatabase::SetReachability({});
        engine::Reachability::SetForcedOffline(false);
        app::EventHandler::ClearAll();
        app::DataManager::ResetFields();
        engine::PlayerPrefs::Close();
        engine::DataDirectory::Reset();
        tumstest::EngineTest::TearDown();
    }

    // The stopwatch reads `utc` at real time 0 and moves with the engine's real-time clock.
    void PinDate(std::chrono::system_clock::time_point utc) {
        app::UsageClock::SetSource([utc] {
            const double real = engine::Time::realtimeD;
            return app::UsageInstant{
                utc + std::chrono::round<std::chrono::system_clock::duration>(std::chrono::duration<double>(real)),
                real};
        });
    }

    void Seconds(double seconds) { Step(static_cast<int>(seconds * kFps + 0.5)); }

    // Frames until `done` holds, bounded by a generous wall-clock deadline (the local database
    // commits on its own thread, at the speed of the disk, not of the fixed clock).
    bool PumpUntil(const std::function<bool()>& done, double seconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Frames until every usage transaction has completed.
    void PumpUntilWritten() {
        ASSERT_TRUE(PumpUntil([] { return app::UsageDatabase::PendingCount() == 0; }))
            << app::UsageDatabase::PendingCount() << " transactions still running";
    }

    // Every total in the database file, by encoded path ("2024-3-7/brands/tumsarna/secondsSpent").
    std::map<std::string, int64_t> Totals() const {
        std::map<std::string, int64_t> out;
        const fs::path file = data / engine::LocalRealtimeDatabase::kFileName;
        if (!fs::exists(file)) return out;
        auto tree = engine::LocalRealtimeDatabase::ReadTree(file, {});
        EXPECT_TRUE(tree.ok()) << tree.error();
        if (!tree.ok()) return out;
        for (const auto& entry : *tree) out[engine::RealtimeDatabaseKeys::JoinPath(entry.keys)] = entry.value;
        return out;
    }

    tumstest::TempDir tmp{"tums-tracking"};
    fs::path data;
    std::shared_ptr<engine::LocalRealtimeDatabase> database;
};

}  // namespace trackingtest
