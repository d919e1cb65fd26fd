#pragma once
// The painting studio's tests: the real "PaintingStudio" scene in a headless engine with its own
// private data directory, a 1920 x 1080 screen, web requests polled each frame (the album reads
// its pictures through file:// requests), and helpers that press, drag and tap through the
// automation input — as a finger would, so the controls take what lies over them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/painting/PaintingManager.h"
#include "app/shell/UIControl.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequestManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/storage/FileSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIQuery.h"
#include "tests/app/shell/ShellFixture.h"

namespace paintingtest {

namespace fs = std::filesystem;

class PaintingTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto ok = engine::Graphics::Init(true, 1920, 1080);  // offscreen: pictures are taken
        ASSERT_TRUE(ok) << ok.error();
        engine::Screen::SetSize(1920, 1080);
        engine::WebRequestManager::SetClock([] { return engine::Time::realtimeD; });
        eng().AddSystem(engine::Engine::Phase::BeginFrame, [] { engine::WebRequestManager::Poll(); }, -40);
        app::RegisterScenes();
        engine::SceneManager::LoadScene(app::kPaintingStudioScene);
        RunSeconds(1.2);  // the scene's fade-in is over: the controls take touches
        manager = engine::FindObjectOfType<app::PaintingManager>();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        engine::Graphics::Shutdown();
        ShellTest::TearDown();
        engine::WebRequestManager::SetClock({});
    }

    fs::path Paintings() const { return fs::path(dataDir.path) / app::PaintingManager::kPaintingsFolder; }
    std::vector<fs::path> FilesIn(const std::string& pattern) const {
        auto files = engine::FileSystem::ListFiles(Paintings(), false, pattern);
        return files ? *files : std::vector<fs::path>{};
    }

    // Screen points (bottom-left origin) of world points and of controls.
    static engine::Vector2 ScreenOf(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static engine::Vector2 CentreOf(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        auto at = go ? engine::ui::UIQuery::ScreenCenterOf(go) : std::nullopt;
        EXPECT_TRUE(at.has_value()) << name;
        return at.value_or(engine::Vector2{0, 0});
    }
    // A tap on a control by name: it must be the topmost touchable thing there.
    void TapControl(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        engine::Vector2 at;
        auto miss = engine::ui::UIQuery::TapMiss(go, at);
        ASSERT_FALSE(miss.has_value()) << name << ": " << *miss;
        Tap(at);
    }
    void Press(engine::Vector2 at) {
        Frame([&] { engine::Input::FeedTouchDown(0, at); });
    }
    void MoveTo(engine::Vector2 at) {
        Frame([&] { engine::Input::FeedTouchMove(0, at); });
    }
    void Release(engine::Vector2 at) {
        Frame([&] { engine::Input::FeedTouchUp(0, at); });
    }
    // A drag in `steps` equal moves.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Release(to);
    }
    // An empty place on the sheet (right of the drawers, left of the step bar).
    static engine::Vector2 Sheet(float dx = 0, float dy = 0) { return {1250 + dx, 540 + dy}; }

    app::PaintingManager* manager = nullptr;
};

}  // namespace paintingtest
