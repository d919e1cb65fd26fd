#pragma once
// The word game's three scenes registered in a headless engine with the app's assets and a
// running mixer, BildLekData back at its zeroed start, and helpers that walk the real menu.
#include <string>

#include "app/games/wordgame/BildLekData.h"
#include "app/games/wordgame/BildLekManager.h"
#include "app/games/wordgame/SwipeSelector.h"
#include "app/scenes/SceneBuilders.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "tests/app/cast/CastFixture.h"

namespace wordtest {

class WordGameTest : public casttest::CastTest {
protected:
    void SetUp() override {
        CastTest::SetUp();
        app::BildLekData::Reset();
        engine::Random::InitState(33);
        engine::SceneManager::RegisterScene(app::kWordGameMenuScene, app::BuildWordGameMenu);
        engine::SceneManager::RegisterScene(app::kWordGameAnimationScene, app::BuildWordGameAnimation);
        engine::SceneManager::RegisterScene(app::kWordGameDrawingScene, app::BuildWordGameDrawing);
        engine::SceneManager::RegisterScene(app::kHomeScene, [](engine::Scene&) {});
    }
    void TearDown() override {
        app::BildLekData::Reset();
        CastTest::TearDown();
    }

    // Opens the menu and lets its fade-in pass.
    app::BildLekManager* Menu() {
        engine::SceneManager::LoadScene(app::kWordGameMenuScene);
        RunSeconds(1.2);
        return app::BildLekManager::instance();
    }
    // Steps a strip `n` times (down: onward on the UI strips; up: onward on the character
    // column) and lets the glide and the spoken word pass.
    void Step(app::SwipeSelector* strip, int n, bool down) {
        for (int i = 0; i < n; ++i) {
            if (down) strip->MoveDown();
            else strip->MoveUp();
            RunSeconds(0.1);
        }
        RunSeconds(0.8);
    }
    // Chooses the verb (strip index), the k-th character and the j-th object, presses OK three
    // times and play; returns with the new scene's fade-in passed.
    void Play(app::BildLekManager* m, int verb, int character, int object) {
        Step(m->verbSelector.get(), verb, true);
        m->OnPressedOk();
        RunSeconds(0.3);
        Step(m->characterSelector.get(), character, false);
        m->OnPressedOk();
        RunSeconds(0.3);
        Step(m->objectSelector.get(), object, true);
        m->OnPressedOk();
        RunSeconds(0.6);
        m->LoadScene();
        RunSeconds(2.0);
    }
    // Runs until a log line with `text` appears, at most `seconds`.
    bool RunUntilLog(const std::string& text, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (log_->Contains(text)) return true;
            Frame();
        }
        return log_->Contains(text);
    }
};

}  // namespace wordtest
