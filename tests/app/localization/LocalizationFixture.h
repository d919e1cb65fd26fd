#pragma once
// A headless engine with a fresh preference store, the repository's assets, a chosen device
// locale (LANG and friends, restored afterwards) and no forced language, per test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "tests/support/TempDir.h"
#include <vector>

#include "app/localization/Localization.h"
#include "app/localization/Localizer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/Config.h"
#include "engine/platform/Locale.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"

namespace loctest {

namespace fs = std::filesystem;

using TempDir = tumstest::TempDir;

inline void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Sets the locale variables for the test and puts the old values back afterwards.
class EnvGuard {
public:
    EnvGuard() {
        for (const char* name : kNames)
            if (const char* v = std::getenv(name)) saved_[name] = v;
    }
    ~EnvGuard() {
        for (const char* name : kNames) {
            auto it = saved_.find(name);
            if (it == saved_.end()) ::unsetenv(name);
            else ::setenv(name, it->second.c_str(), 1);
        }
    }
    // Only LANG set (the usual desktop): the others cleared.
    static void Device(const std::string& lang) {
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", lang.c_str(), 1);
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::map<std::string, std::string> saved_;
};

class LocalizationTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        tumstest::EngineTest::SetUp();
        data = tmp.path / "data";
        fs::create_directories(data);
        engine::DataDirectory::Set(data);
        engine::PlayerPrefs::Open(data);
        engine::Resources::SetRoot(TUMS_SOURCE_DIR "/assets");
        engine::Config::Global().Reset();
        engine::Locale::Reset();
        app::Localization::Reset();
        EnvGuard::Device("en_GB.UTF-8");
    }
    void TearDown() override {
        app::Localization::Reset();
        engine::Locale::Reset();
        engine::Config::Global().Reset();
        tumstest::EngineTest::TearDown();
        engine::PlayerPrefs::Close();
        engine::DataDirectory::Reset();
    }

    // A keeper on its own object, woken with these settings. Each table named N holds
    // "GREETING:N greeting".
    app::Localizer* MakeKeeper(std::vector<std::string> tables, bool lock = false,
                               engine::SystemLanguage fallback = engine::SystemLanguage::English) {
        app::Localizer* keeper = nullptr;
        engine::Instantiate([&](engine::Transform* parent) {
            auto* go = engine::GameObject::Create("Localizer", parent);
            keeper = go->AddComponent<app::Localizer>();
            keeper->lockLanguage = lock;
            keeper->defaultLanguage = fallback;
            for (const auto& name : tables) keeper->texts.push_back({name, "GREETING:" + name + " greeting;"});
            return go;
        });
        return keeper;
    }
    // Builds an object tree as a scene would: fields set before anything wakes.
    template <typename Fn>
    engine::GameObject* Build(Fn&& fn) {
        return engine::Instantiate([&](engine::Transform* parent) { return fn(parent); });
    }

    TempDir tmp;
    fs::path data;
    EnvGuard env;
};

}  // namespace loctest
