#pragma once
// The home screen's test bed: the shell's headless engine (ShellFixture.h) plus the web requests
// polled every frame, a content store in a temp folder that the `content.*` settings point at
// (file:// addresses, as in the embedded default), a language keeper, and the app's real scene
// builders registered under their names.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/localization/Localizer.h"
#include "app/scenes/SceneBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequestManager.h"
#include "engine/platform/Config.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Button.h"
#include "tests/app/shell/ShellFixture.h"

namespace hometest {

namespace fs = std::filesystem;

class HomeTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::Config::Global().Reset();
        engine::Locale::Reset();
        store = storeDir.path;
        auto& config = engine::Config::Global();
        config.Set("content.store", "local");
        config.Set("content.local_dir", store.string());
        config.Set("content.base_url", "file://" + store.string() + "/");
        engine::WebRequestManager::SetClock([] { return engine::Time::realtimeD; });
        eng().AddSystem(engine::Engine::Phase::BeginFrame, [] { engine::WebRequestManager::Poll(); }, -40);
    }
    void TearDown() override {
        ShellTest::TearDown();
        engine::WebRequestManager::SetClock({});
        engine::Config::Global().Reset();
        engine::Locale::Reset();
    }

    void WriteStoreFile(const std::string& key, const std::string& content) {
        const fs::path file = store / key;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    // A language keeper (kept across scene loads) speaking `language`.
    static app::Localizer* Speak(engine::SystemLanguage language) {
        auto* keeper = app::Localizer::instance();
        if (!keeper) keeper = engine::GameObject::Create("Localizer")->AddComponent<app::Localizer>();
        keeper->currentLanguage = language;
        return keeper;
    }

    // The home screen and the pages it leads to, as the app registers them.
    static void RegisterAppScenes() {
        engine::SceneManager::RegisterScene(app::kHomeScene, app::BuildHome);
        engine::SceneManager::RegisterScene(app::kSettingsScene, app::BuildSettings);
        engine::SceneManager::SetMissingSceneBuilder(app::BuildComingSoon);
    }

    // Frames until `done` holds, letting real time pass for file reads on worker threads.
    template <typename Predicate>
    bool PumpUntil(Predicate done, double seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

    static engine::ui::Button* ButtonNamed(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<engine::ui::Button>() : nullptr;
    }

    tumstest::TempDir storeDir{"tums-home-store"};
    fs::path store;
};

}  // namespace hometest
