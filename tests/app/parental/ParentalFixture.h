#pragma once
// The parent areas' tests: a headless engine with its own data directory and preferences
// (ShellTest), a screen canvas, a pinned calendar date, counters on the child-lock hub events,
// and helpers that type, press keys and tap objects through the automation input.
#include <gtest/gtest.h>

#include <string>

#include "app/core/EventHandler.h"
#include "app/parental/KeyboardText.h"
#include "app/parental/ParentalGate.h"
#include "app/tracking/UsageClock.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Config.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIQuery.h"
#include "tests/app/shell/ShellFixture.h"

namespace parentaltest {

// The calendar year every test lives in (not this year, so the date is surely the pinned one).
inline constexpr int kYear = 2030;

struct HubCounts {
    int unlocked = 0;
    int error = 0;
    int correct = 0;
    int activated = 0;
};

class ParentalTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Reset();
        app::UsageClock::SetSource([] { return app::UsageInstant{app::UsageClock::Utc(kYear, 6, 15, 12), 0}; });
        engine::UrlOpener::SetRecorder([this](const std::string& address) { opened.push_back(address); });
        canvas = MakeCanvas();
        using app::EventHandler;
        EventHandler::onChildLockUnlocked.Subscribe(nullptr, "count", [this] { ++hub.unlocked; });
        EventHandler::onChildLockError.Subscribe(nullptr, "count", [this] { ++hub.error; });
        EventHandler::onCalculatorCorrect.Subscribe(nullptr, "count", [this] { ++hub.correct; });
        EventHandler::onTimeLockActivated.Subscribe(nullptr, "count", [this] { ++hub.activated; });
    }
    void TearDown() override {
        ShellTest::TearDown();
        Reset();
    }
    static void Reset() {
        app::ParentalGate::_unlocked = false;
        app::KeyboardText::ForceTouchScreenKeyboard(std::nullopt);
        app::UsageClock::SetSource({});
        engine::Config::Global().Reset();
        engine::UrlOpener::SetRecorder({});
    }

    // A scene canvas with the event system that takes its touches (scenes make both).
    static engine::Transform* MakeCanvas() {
        engine::ui::EventSystem::Ensure();
        return engine::ui::CreateCanvas("Canvas")->transform();
    }
    void Type(const std::string& text) {
        Frame([&] { engine::Input::FeedText(text); });
    }
    void PressKey(engine::KeyCode key) {
        Frame([&] { engine::Input::FeedKey(key, true); });
        Frame([&] { engine::Input::FeedKey(key, false); });
    }
    // A tap on the object's centre, as automation taps it; false when it has no place on screen.
    bool TapObject(engine::GameObject* go) {
        if (!go) return false;
        auto at = engine::ui::UIQuery::ScreenCenterOf(go);
        if (!at) return false;
        Tap(*at);
        return true;
    }
    bool TapNamed(const std::string& name) { return TapObject(engine::GameObject::Find(name)); }

    engine::Transform* canvas = nullptr;
    HubCounts hub;
    std::vector<std::string> opened;
};

}  // namespace parentaltest
