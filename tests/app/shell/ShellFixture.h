#pragma once
// A headless engine with its own private data directory and preference store, the app's assets,
// clean hub lists and shared state, and input fed at the start of each frame (as the event pump
// and the automation runner do). Scenes are registered per test as builder functions.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/shell/AndroidBackButton.h"
#include "engine/assets/Resources.h"
#include "engine/cloud/RealtimeDatabase.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace shelltest {

class ShellTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_FALSE(dataDir.path.empty());
        engine::DataDirectory::Set(dataDir.path);
        engine::PlayerPrefs::Open(dataDir.path);
        engine::Resources::SetRoot(TUMS_SOURCE_DIR "/assets");
        engine::Input::Reset();
        Clean();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::RealtimeDatabase::Shutdown();
        engine::PlayerPrefs::Close();
        engine::DataDirectory::Reset();
        engine::Input::Reset();
        Clean();
    }
    static void Clean() {
        app::EventHandler::ClearAll();
        app::DataManager::ResetFields();
        app::AndroidBackButton::invokeEvent = true;
    }

    // One frame; `feed` gives this frame's input.
    void Frame(const std::function<void()>& feed = {}) {
        engine::Input::BeginFrame();
        if (feed) feed();
        eng().Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void RunSeconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
    // Frames until `done` holds (false after maxFrames).
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Frames until `done` holds, for what finishes on other threads (files read and decoded,
    // requests): frames alone run far ahead of a loaded machine, so this goes on for up to
    // `wallSeconds` of real time (false when it never held).
    bool RunUntilLoaded(const std::function<bool()>& done, double wallSeconds = 30) {
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > wallSeconds) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The primary pointer goes down this frame (and up the next).
    void Tap(engine::Vector2 at = {20, 20}) {
        Frame([&] { engine::Input::FeedTouchDown(0, at); });
        Frame([&] { engine::Input::FeedTouchUp(0, at); });
    }
    void PressBackKey() {
        Frame([] { engine::Input::FeedKey(engine::KeyCode::Escape, true); });
        Frame([] { engine::Input::FeedKey(engine::KeyCode::Escape, false); });
    }

    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    tumstest::TempDir dataDir{"tums-shell"};
};

}  // namespace shelltest
