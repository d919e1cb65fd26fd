#pragma once
// The real train game scene in a headless engine on a 1920x1080 screen, with the app's assets,
// and a finger fed at the start of each frame as the automation runner feeds it. Points are
// given in world units and turned into screen pixels through the scene's own camera.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/games/train/CameraFollower.h"
#include "app/games/train/Locomotive.h"
#include "app/games/train/LocomotiveControl.h"
#include "app/games/train/MousePointer.h"
#include "app/games/train/TrainGameLayout.h"
#include "app/games/train/TrainManager.h"
#include "app/games/train/TrainPassenger.h"
#include "app/scenes/SceneBuilders.h"
#include "engine/assets/Resources.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UIQuery.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace traintest {

namespace layout = app::train::layout;

class TrainGameTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::DataDirectory::Set(dataDir.path);
        engine::PlayerPrefs::Open(dataDir.path);
        engine::Resources::SetRoot(TUMS_SOURCE_DIR "/assets");
        engine::Screen::SetSize(1920, 1080);
        engine::Input::Reset();
        app::EventHandler::ClearAll();
        app::DataManager::ResetFields();
        BeforeScene();
        engine::SceneManager::RegisterScene(app::kTrainGameScene, app::BuildTrainGame);
        engine::SceneManager::LoadScene(app::kTrainGameScene);
        Frames(3);
        ASSERT_NE(Loco(), nullptr);
        Seconds(1.2);  // the scene's fade-in, which takes touches until it is gone
    }
    void TearDown() override {
        AfterScene();
        EngineTest::TearDown();
        engine::PlayerPrefs::Close();
        engine::DataDirectory::Reset();
        engine::Input::Reset();
        app::EventHandler::ClearAll();
        app::DataManager::ResetFields();
    }

    // Hooks around the scene's life (an audio engine to start first, say).
    virtual void BeforeScene() {}
    virtual void AfterScene() {}

    void Frame(const std::function<void()>& feed = {}) {
        engine::Input::BeginFrame();
        if (feed) feed();
        eng().Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    static engine::Vector2 Screen(engine::Vector2 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    void Down(engine::Vector2 world) {
        const auto s = Screen(world);
        Frame([&] { engine::Input::FeedTouchDown(0, s); });
    }
    void MoveTo(engine::Vector2 world) {
        const auto s = Screen(world);
        Frame([&] { engine::Input::FeedTouchMove(0, s); });
    }
    void Up(engine::Vector2 world) {
        const auto s = Screen(world);
        Frame([&] { engine::Input::FeedTouchUp(0, s); });
    }
    // Press at `from`, move there in a few steps and lift at `to`.
    void DragWorld(engine::Vector2 from, engine::Vector2 to, int steps = 6) {
        Down(from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            MoveTo(from + (to - from) * t);
        }
        Up(to);
    }

    // The lever pressed and held at `fraction` of its travel (1 = full ahead, -1 = full back).
    void HoldLever(float fraction) {
        auto* slot = engine::GameObject::Find("Throttle");
        ASSERT_NE(slot, nullptr);
        auto centre = engine::ui::UIQuery::ScreenCenterOf(slot);
        ASSERT_TRUE(centre);
        const float scale = static_cast<float>(engine::Screen::height) / 1080.0f;
        const engine::Vector2 at{centre->x, centre->y + fraction * app::LocomotiveControl::kTravel * scale};
        if (leverHeld_) {
            Frame([&] { engine::Input::FeedTouchMove(0, at); });
        } else {
            Frame([&] { engine::Input::FeedTouchDown(0, at); });
        }
        leverHeld_ = true;
        leverAt_ = at;
    }
    void ReleaseLever() {
        Frame([&] { engine::Input::FeedTouchUp(0, leverAt_); });
        leverHeld_ = false;
    }

    // Keeps the camera where it is (neither following the train nor panning toward a far finger),
    // so that a world point stays at one screen point during a long drag.
    static void HoldCameraStill() {
        engine::FindObjectOfType<app::CameraFollower>()->SetEnabled(false);
        engine::FindObjectOfType<app::MousePointer>()->SetEnabled(false);
    }

    static app::Locomotive* Loco() { return engine::FindObjectOfType<app::Locomotive>(); }
    static app::TrainManager* Manager() { return engine::FindObjectOfType<app::TrainManager>(); }
    static app::LocomotiveControl* Lever() { return engine::FindObjectOfType<app::LocomotiveControl>(); }
    static app::TrainPassenger* Passenger(const std::string& colour) {
        auto* go = engine::GameObject::Find("Passenger" + colour);
        return go ? go->GetComponent<app::TrainPassenger>() : nullptr;
    }
    static engine::Transform* Seat(int cart, int seat) {
        auto* go = engine::GameObject::Find("Locomotive/Cart" + std::to_string(cart) + "/Seat" + std::to_string(seat));
        return go ? go->transform() : nullptr;
    }
    static engine::Vector2 XY(engine::Vector3 v) { return {v.x, v.y}; }
    // Puts the train with its locomotive at x (as the tunnel does: a jump).
    static void PutTrainAt(float x) {
        auto* t = Loco()->transform();
        t->SetPosition({x, t->position().y, t->position().z});
    }

    tumstest::TempDir dataDir{"tums-train"};
    bool leverHeld_ = false;
    engine::Vector2 leverAt_;
};

}  // namespace traintest
