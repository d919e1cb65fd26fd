#pragma once
// The brand page's test bed: a headless engine whose frames take input and poll the web
// requests, a fresh private data directory and preference store, a content store in a temp
// folder (read over file://, or any base address a test points the content settings at), the
// app's scenes registered, Swedish as the UI language and the "pc" platform folder, and a record
// of every scene the hub was asked for and of every OnReloadScroller.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/browsers/BrandBrowserController.h"
#include "app/browsers/BrandBrowserLayered.h"
#include "app/browsers/BrandItemCellView.h"
#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/SceneRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequestManager.h"
#include "engine/platform/Config.h"
#include "engine/platform/Locale.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UIQuery.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace brandtest {

namespace fs = std::filesystem;

// "<prefix>0<ext>:<prefix>1<ext>:..." — `count` names for a brand item list.
inline std::string Names(const std::string& prefix, int count, const std::string& ext) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? ":" : "") + prefix + std::to_string(i) + ext;
    return out;
}

inline std::vector<uint8_t> Jpeg(int width, int height, engine::Rgba8 colour) {
    auto texture = engine::Texture2D::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, colour);
    auto bytes = texture->EncodeToJPG(90);
    return bytes ? *bytes : std::vector<uint8_t>{};
}

// Every regular file below `root` (relative paths), leaving out the folders named in `skip`.
inline std::vector<std::string> FilesUnder(const fs::path& root, const std::vector<fs::path>& skip = {}) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
        bool skipped = false;
        for (const fs::path& s : skip)
            if (it->path() == s) skipped = true;
        if (skipped) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) out.push_back(fs::relative(it->path(), root).string());
    }
    return out;
}

// A content store served over HTTP on loopback: every file below `root` at "/" + its relative
// path (as it is on disk when the server is made), counting the requests per path. Paths in
// `held` answer only once their gate (named by the path) is opened.
class StoreServer {
public:
    explicit StoreServer(const fs::path& root, std::set<std::string> held = {}) {
        for (const std::string& rel : FilesUnder(root)) {
            const std::string path = "/" + rel;
            const fs::path file = root / rel;
            const bool gated = held.count(path) > 0;
            server.Route(path, [this, path, file, gated](const tums::test::HttpRequest&, tums::test::HttpConnection& c) {
                {
                    std::lock_guard lock(mutex_);
                    ++counts_[path];
                }
                if (gated && !server.GetGate(path).Wait(server.stopping())) return;
                std::ifstream in(file, std::ios::binary);
                const std::string body((std::istreambuf_iterator<char>(in)), {});
                c.Respond(200, body, path.ends_with(".jpg") ? "image/jpeg" : "text/plain");
            });
        }
    }
    std::string base() const { return server.Url("/"); }
    // Requests of paths that contain `part`.
    int Count(const std::string& part) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& [path, count] : counts_)
            if (path.find(part) != std::string::npos) n += count;
        return n;
    }
    void Open(const std::string& path) { server.GetGate(path).Open(); }

private:
    // Before the server, so that they outlive its threads.
    mutable std::mutex mutex_;
    std::map<std::string, int> counts_;

public:
    tums::test::LoopbackHttpServer server;
};

class BrandPageTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        tumstest::EngineTest::SetUp();
        data = tmp.path / "data";
        store = tmp.path / "store";
        fs::create_directories(data);
        fs::create_directories(store);
        engine::DataDirectory::Set(data);
        engine::PlayerPrefs::Open(data);
        engine::Resources::SetRoot(TUMS_SOURCE_DIR "/assets");
        engine::Config::Global().Reset();
        engine::Locale::Reset();
        engine::Input::Reset();
        engine::Debug::SetQuiet(true);
        app::DataManager::ResetFields();
        app::EventHandler::ClearAll();
        auto& config = engine::Config::Global();
        config.Set("app.language", "Swedish");
        config.Set("app.platform", "pc");
        UseBaseAddress("file://" + store.string() + "/");
        engine::Screen::SetSize(1920, 1080);
        engine::WebRequestManager::SetClock([] { return engine::Time::realtimeD; });
        eng().AddSystem(engine::Engine::Phase::BeginFrame, [] { engine::WebRequestManager::Poll(); }, -40);
        app::RegisterScenes();
        app::EventHandler::onLoadScene.Subscribe(nullptr, "record",
                                                 [this](const std::string& name) { requestedScenes.push_back(name); });
        app::EventHandler::onReloadScroller.Subscribe(nullptr, "count", [this] { ++reloads; });
        app::DataManager::lastlevelList = std::vector<std::string>{};
    }
    void TearDown() override {
        app::EventHandler::ClearAll();
        tumstest::EngineTest::TearDown();
        engine::WebRequestManager::SetClock({});
        engine::Reachability::SetForcedOffline(false);
        engine::Input::Reset();
        engine::Debug::SetQuiet(false);
        engine::Config::Global().Reset();
        engine::Locale::Reset();
        engine::PlayerPrefs::Close();
        engine::DataDirectory::Reset();
        app::DataManager::ResetFields();
    }

    // Files are read from `base` (the local store's folder stays the listing store).
    void UseBaseAddress(const std::string& base) {
        auto& config = engine::Config::Global();
        config.Set("content.store", "local");
        config.Set("content.local_dir", store.string());
        config.Set("content.base_url", base);
    }

    void WriteStoreFile(const std::string& key, const std::string& content) {
        const fs::path file = store / key;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    void WriteStoreFile(const std::string& key, const std::vector<uint8_t>& bytes) {
        const fs::path file = store / key;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void WriteBrandList(const std::string& brand, const std::string& text, const std::string& language = "swedish") {
        WriteStoreFile("BrandList/" + language + "/" + brand + "_item_list.txt", text);
    }
    // A video with its description and a small thumbnail in the store.
    void WriteVideo(const std::string& name, const std::string& title, const std::string& language = "swedish") {
        const std::string key = "Videos/" + language + "/" + name;
        WriteStoreFile(key + ".mp4", "video");
        WriteStoreFile(key + "_desc.txt", "title_swe:" + title + ",title_en:" + title + " (en),type:VIDEO,brand:testbrand,");
        WriteStoreFile(key + "_thumb.jpg", Jpeg(32, 20, {120, 200, 240, 255}));
    }

    // One frame; `feed` gives this frame's input (as the event pump does).
    void Frame(const std::function<void()>& feed = {}) {
        engine::Input::BeginFrame();
        if (feed) feed();
        eng().Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until done() holds, letting real time pass for loopback peers and file reads.
    template <typename Predicate>
    bool PumpUntil(Predicate done, double seconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // Loads the brand page for `brand`; `configure` may change the page's settings before it
    // starts. Returns once the scene is built.
    app::BrandBrowserLayered* OpenPage(const std::string& brand,
                                       const std::function<void(app::BrandBrowserLayered&)>& configure = {}) {
        app::DataManager::brandName = brand;
        const int hook = engine::SceneManager::sceneLoaded().Add([&](engine::Scene& scene) {
            if (scene.name() != app::kBrandBrowserScene || !configure) return;
            if (auto* page = engine::FindObjectOfType<app::BrandBrowserLayered>()) configure(*page);
        });
        engine::SceneManager::LoadScene(app::kBrandBrowserScene);
        Frame();
        engine::SceneManager::sceneLoaded().Remove(hook);
        return engine::FindObjectOfType<app::BrandBrowserLayered>();
    }
    // Until the page raised its reload (or `seconds` of real time passed).
    bool WaitForRows(int reloadsBefore, double seconds = 10) {
        return PumpUntil([&] { return reloads > reloadsBefore; }, seconds);
    }

    static std::vector<app::BrandItemCellView*> ActiveCells(app::BrandBrowserController* row) {
        std::vector<app::BrandItemCellView*> out;
        if (!row || !row->scroller) return out;
        for (auto* c : row->scroller->ActiveCellViews())
            if (auto* cell = dynamic_cast<app::BrandItemCellView*>(c)) out.push_back(cell);
        return out;
    }
    // Every row shows cells and every cell in view has finished loading its description and
    // picture (whether they came or not).
    static bool AllCellsLoaded(app::BrandBrowserLayered* page) {
        if (!page) return false;
        for (auto* rows : {&page->videoBrowser, &page->bookBrowser, &page->musicBrowser})
            for (auto& row : *rows) {
                const auto cells = ActiveCells(row.get());
                if (cells.empty()) return false;
                for (auto* cell : cells)
                    if (!cell->_loadDescriptionCoroutine.isDone() || !cell->_loadImageCoroutine.isDone()) return false;
            }
        return true;
    }
    // Until the scene's fade-in no longer covers (and blocks) the screen.
    bool WaitForFadeIn() {
        return PumpUntil([] { return engine::GameObject::Find("FadeImage") == nullptr; });
    }

    // Presses and releases finger 0 on an object's centre.
    bool Tap(engine::GameObject* go) {
        auto at = go ? engine::ui::UIQuery::ScreenCenterOf(go) : std::nullopt;
        if (!at) return false;
        Frame([&] { engine::Input::FeedTouchDown(0, *at); });
        Frame([&] { engine::Input::FeedTouchUp(0, *at); });
        return true;
    }

    tumstest::TempDir tmp;
    fs::path data;
    fs::path store;
    std::vector<std::string> requestedScenes;
    int reloads = 0;
};

}  // namespace brandtest
