#pragma once
// The colouring scenes' tests: a real scene ("ColoringBook" or "FreePainting") in a headless
// engine with its own private data directory and an offscreen screen of a chosen size; touches
// go through the automation input as a finger's would, so the controls take what lies over them.
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneRegistry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UIQuery.h"
#include "tests/app/shell/ShellFixture.h"

namespace coloringtest {

class SceneTest : public shelltest::ShellTest {
protected:
    void Open(const char* scene, int width = 1920, int height = 1080) {
        auto ok = engine::Graphics::Init(true, width, height);
        ASSERT_TRUE(ok) << ok.error();
        graphics_ = true;
        audio.Init(true);
        audio.Attach(eng());
        engine::Screen::SetSize(width, height);
        app::RegisterScenes();
        engine::SceneManager::LoadScene(scene);
        RunSeconds(1.2);  // the scene's fade-in is over: the controls take touches
    }
    void TearDown() override {
        audio.Shutdown();
        if (graphics_) engine::Graphics::Shutdown();
        ShellTest::TearDown();
    }

    static engine::Vector2 ScreenOf(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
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
    static engine::Vector2 CentreOf(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        auto at = go ? engine::ui::UIQuery::ScreenCenterOf(go) : std::nullopt;
        EXPECT_TRUE(at.has_value()) << name;
        return at.value_or(engine::Vector2{0, 0});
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
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Release(to);
    }

    engine::AudioEngine audio;  // the null device: voices really play and end

private:
    bool graphics_ = false;
};

}  // namespace coloringtest
