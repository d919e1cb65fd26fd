// Scrolling a brand page: the scene "BrandBrowser_Layered" over a local content store of 300
// entries (180 videos, 60 books, 60 songs: ten rows), each with its description and a JPEG
// thumbnail of its cell's size, on a 1920 x 1080 screen with the page's own templates. After the
// page has loaded, one iteration is 300 frames of finger scrolling fed through Input as the
// automation runner does: a video row dragged to the left (new cells come in, load their
// description and stored picture), then the page dragged up and down.
//   BrandPageScroll/0/300   headless without a graphics device (logic, layout, loads)
//   BrandPageScroll/1/300   with offscreen software drawing of every frame at 1920 x 1080
//   BrandPageScroll/0/3000  undrawn, ten times the entries (100 rows)
// Counters: cpu_ms_per_frame (the whole process, decoding workers included), main_ms_per_frame
// (the frame thread), peak_rss_mib (VmHWM at the end), cells_alive, rows, and how far the first
// row travelled (row_scrolled_to) and how many cells it ever built (cells_built); drawn, the last
// frame's draw calls and how many of them were left out as painted over (hidden_draws).
// Goals: at most 2 ms of CPU a frame and 150 MiB resident.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/browsers/BrandBrowserController.h"
#include "app/browsers/BrandBrowserLayered.h"
#include "app/browsers/BrandItemCellView.h"
#include "app/catalog/DataManager.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneRegistry.h"
#include "app/shell/EventHandler.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequestManager.h"
#include "engine/platform/Config.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RecyclingList.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

constexpr int kFramesPerIteration = 300;

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long StatusKiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string name;
    long value = 0;
    while (in >> name) {
        if (name == std::string(key) + ":") {
            in >> value;
            return value;
        }
        std::getline(in, name);
    }
    return 0;
}

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}
void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Thumbnail(int w, int h) {
    auto texture = Texture2D::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            texture->SetPixel(x, y, {static_cast<uint8_t>(120 + x % 90), static_cast<uint8_t>(180 + y % 60), 230, 255});
    auto bytes = texture->EncodeToJPG(85);
    return bytes ? *bytes : std::vector<uint8_t>{};
}

// The store: a brand list naming every entry, each with its description and thumbnail.
void BuildStore(const fs::path& store, int scale) {
    const auto wide = Thumbnail(320, 200);
    const auto square = Thumbnail(200, 200);
    std::string videos, books, songs;
    auto add = [&](std::string& list, const std::string& folder, const std::string& name, const std::string& ext,
                   const char* type, const std::vector<uint8_t>& thumb) {
        list += (list.empty() ? "" : ":") + name + ext;
        WriteFile(store / (folder + name + "_desc.txt"),
                  "title_swe:" + name + " och vännerna,title_en:" + name + ",type:" + type + ",brand:benchbrand,");
        WriteFile(store / (folder + name + "_thumb.jpg"), thumb);
    };
    for (int i = 0; i < 180 * scale; ++i) add(videos, "Videos/swedish/", "film_" + std::to_string(i), ".mp4", "VIDEO", wide);
    for (int i = 0; i < 60 * scale; ++i) add(books, "Books/swedish/pc/", "bok_" + std::to_string(i), ".book", "BOOK", square);
    for (int i = 0; i < 60 * scale; ++i) add(songs, "Music/swedish/", "sang_" + std::to_string(i), ".wav", "MUSIC", square);
    WriteFile(store / "BrandList/swedish/benchbrand_item_list.txt",
              "videos:" + videos + ",books:" + books + ",music:" + songs + "\n");
}

struct Page {
    app::BrandBrowserLayered* page = nullptr;
    int cells = 0;
    int rows = 0;
};

int CellsAlive(app::BrandBrowserLayered* page) {
    int n = 0;
    for (auto* rows : {&page->videoBrowser, &page->bookBrowser, &page->musicBrowser})
        for (auto& row : *rows)
            if (row && row->scroller) n += row->scroller->ActiveCellCount() + row->scroller->RecycledCellCount();
    return n;
}

bool Loaded(app::BrandBrowserLayered* page) {
    if (!page || page->videoBrowser.empty()) return false;
    for (auto* rows : {&page->videoBrowser, &page->bookBrowser, &page->musicBrowser})
        for (auto& row : *rows) {
            if (!row || !row->scroller || row->scroller->ActiveCellCount() == 0) return false;
            for (auto* c : row->scroller->ActiveCellViews()) {
                auto* cell = dynamic_cast<app::BrandItemCellView*>(c);
                if (!cell || !cell->_loadDescriptionCoroutine.isDone() || !cell->_loadImageCoroutine.isDone()) return false;
            }
        }
    return true;
}

void Frame(Engine& eng) {
    Input::BeginFrame();
    eng.Frame();
}

// Frame i of the pattern: the first video row dragged left, then the page dragged up and down.
void ScrollFrame(Engine& eng, int i) {
    Input::BeginFrame();
    const int phase = i % 150;
    if (phase < 90) {
        const int p = phase % 45;  // press, 30 frames of 24 px, lift, glide
        const Vector2 at{1700.0f - 24.0f * static_cast<float>(std::min(p, 30)), 1080.0f - 190.0f - 180.0f};
        if (p == 0) Input::FeedTouchDown(0, at);
        else if (p <= 30) Input::FeedTouchMove(0, at);
        else if (p == 31) Input::FeedTouchUp(0, at);
    } else {
        const int p = phase - 90;  // 30 frames up, 30 frames down
        const float y = p < 30 ? 300.0f + 20.0f * static_cast<float>(p) : 900.0f - 20.0f * static_cast<float>(p - 30);
        if (p == 0 || p == 30) Input::FeedTouchDown(0, {960, y});
        else if (p == 29 || p == 59) Input::FeedTouchUp(0, {960, y});
        else Input::FeedTouchMove(0, {960, y});
    }
    eng.Frame();
}

void BM_BrandPageScroll(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    const int scale = static_cast<int>(std::max<int64_t>(1, state.range(1) / 300));
    Debug::SetQuiet(true);
    const fs::path root = fs::temp_directory_path() / ("tums-bench-brandpage-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path store = root / "store";
    const fs::path data = root / "data";
    BuildStore(store, scale);
    fs::create_directories(data);
    {
        EngineOptions options;
        options.headless = true;
        Engine eng(options);
        DataDirectory::Set(data);
        PlayerPrefs::Open(data);
        Resources::SetRoot(TUMS_ASSETS_DIR);
        auto& config = Config::Global();
        config.Reset();
        config.Set("app.language", "Swedish");
        config.Set("app.platform", "pc");
        config.Set("content.store", "local");
        config.Set("content.local_dir", store.string());
        config.Set("content.base_url", "file://" + store.string() + "/");
        Screen::SetSize(1920, 1080);
        Input::Reset();
        if (drawn && !Graphics::Init(true, 1920, 1080)) {
            state.SkipWithError("no offscreen graphics");
            return;
        }
        if (drawn) Graphics::SetDrawEveryFrame(true);  // headless frames are drawn only when asked
        WebRequestManager::SetClock([] { return Time::realtimeD; });
        eng.AddSystem(Engine::Phase::BeginFrame, [] { WebRequestManager::Poll(); }, -40);
        app::EventHandler::ClearAll();
        app::DataManager::ResetFields();
        app::RegisterScenes();
        app::DataManager::brandName = "benchbrand";
        SceneManager::LoadScene(app::kBrandBrowserScene);
        app::BrandBrowserLayered* page = nullptr;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!Loaded(page) && std::chrono::steady_clock::now() < deadline) {
            Frame(eng);
            page = FindObjectOfType<app::BrandBrowserLayered>();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!Loaded(page)) {
            state.SkipWithError("the page did not load");
            return;
        }
        for (int i = 0; i < 120; ++i) Frame(eng);  // fades and the first wraps settle

        double cpu = 0, main = 0;
        int frame = 0;
        for (auto _ : state) {
            const double cpu0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID), main0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            for (int i = 0; i < kFramesPerIteration; ++i, ++frame) ScrollFrame(eng, frame);
            cpu += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
            main += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main0;
        }
        const double frames = static_cast<double>(state.iterations()) * kFramesPerIteration;
        state.counters["cpu_ms_per_frame"] = cpu * 1000.0 / frames;
        state.counters["main_ms_per_frame"] = main * 1000.0 / frames;
        state.counters["peak_rss_mib"] = static_cast<double>(StatusKiB("VmHWM")) / 1024.0;
        state.counters["cells_alive"] = CellsAlive(page);
        state.counters["row_scrolled_to"] = page->videoBrowser[0]->scroller->ScrollPosition();
        state.counters["cells_built"] = page->videoBrowser[0]->scroller->CreatedCellCount();
        if (drawn) state.counters["draw_calls"] = RenderSystem::lastFrameStats().drawCalls;
        if (drawn) state.counters["hidden_draws"] = RenderSystem::lastFrameStats().hidden;
        state.counters["rows"] = static_cast<double>(page->videoBrowser.size() + page->bookBrowser.size() +
                                                     page->musicBrowser.size());
        app::EventHandler::ClearAll();
        SceneManager::Reset();
        if (drawn) Graphics::Shutdown();
        WebRequestManager::SetClock({});
    }
    Resources::UnloadAll();
    PlayerPrefs::Close();
    DataDirectory::Reset();
    fs::remove_all(root);
}
BENCHMARK(BM_BrandPageScroll)
    ->Args({0, 300})
    ->Args({1, 300})
    ->Args({0, 3000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
