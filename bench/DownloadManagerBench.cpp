// A 256 MiB video from a loopback server into the downloads folder through DownloadManager —
// queued with AddDownload and carried by the headless engine's frames (Poll at the start of each
// frame, the download routine, OnDownloading every frame) until the queue is empty, description
// included — against the curl command line (`curl -s -o`) fetching the same address in the same
// run. Counters: throughput of both, their ratio (ours / curl), the ratio to curl followed by an
// fsync of its file (a download is fsync'ed before it counts as done; `curl -o` never syncs),
// the longest single frame, the share of the time spent inside Poll, and the peak
// resident-memory growth during the download (VmHWM after, against VmRSS before, with the peak
// reset in between).
// Folders: the system temporary folder, and /dev/shm when it exists (fsync is free there, so the
// network path alone is compared); TUMS_BENCH_DIR adds another.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/catalog/DownloadManager.h"
#include "app/core/EventHandler.h"
#include "bench/ProcessMeasures.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequestManager.h"
#include "engine/platform/Config.h"
#include "engine/storage/DataDirectory.h"
#include "tests/engine/net/LoopbackHttpServer.h"

namespace {

namespace fs = std::filesystem;
using tums::test::LoopbackHttpServer;

constexpr uint64_t kFileBytes = 256ull << 20;
constexpr const char* kKey = "Videos/swedish/big.mp4";

LoopbackHttpServer& Server() {
    static LoopbackHttpServer server;
    static const bool routed = [] {
        server.Route("/store/Videos/swedish/big.mp4", [](const tums::test::HttpRequest&, tums::test::HttpConnection& c) {
            if (c.SendHead(200, static_cast<long long>(kFileBytes), {{"Content-Type", "video/mp4"}}) && !c.head())
                LoopbackHttpServer::SendPattern(c, 0, kFileBytes);
        });
        server.Route("/store/Videos/swedish/big_desc.txt",
                     [](const tums::test::HttpRequest&, tums::test::HttpConnection& c) {
                         c.Respond(200, "title_swe:Stor,type:VIDEO,brand:tumsarna,");
                     });
        return true;
    }();
    (void)routed;
    return server;
}

using tumsbench::ResetPeak;
using tumsbench::RunCurl;
using tumsbench::Seconds;
using tumsbench::StatusKiB;
using tumsbench::SyncSeconds;

// The engine and the run-long manager, made once for the program.
struct App {
    std::unique_ptr<engine::Engine> engine;
    app::DownloadManager* manager = nullptr;
    double pollSeconds = 0;  // time spent inside Poll, summed
};

App& TheApp(const fs::path& dataDir) {
    static App app;
    engine::DataDirectory::Set(dataDir);
    if (!app.engine) {
        engine::Debug::SetQuiet(true);
        engine::Config::Global().Set("content.base_url", Server().Url("/store/"));
        engine::EngineOptions options;
        options.headless = true;
        app.engine = std::make_unique<engine::Engine>(options);
        app.engine->AddSystem(
            engine::Engine::Phase::BeginFrame,
            [] {
                const double start = Seconds();
                engine::WebRequestManager::Poll();
                app.pollSeconds += Seconds() - start;
            },
            -40);
        app.manager = engine::GameObject::Create("DownloadManager")->AddComponent<app::DownloadManager>();
        app.engine->Step();
    }
    return app;
}

// Returns seconds, or -1 on failure; peakGrowthKiB gets the resident-memory growth and
// longestFrame the slowest single frame.
double RunDownload(App& app, const fs::path& target, long& peakGrowthKiB, double& longestFrame) {
    ResetPeak();
    const long before = StatusKiB("VmRSS");
    app.pollSeconds = 0;
    const double start = Seconds();
    app.manager->AddDownload(kKey, 0, "videoCell 0");
    while (!app.manager->downloadList.empty()) {
        const double frameStart = Seconds();
        app.engine->Frame();
        longestFrame = std::max(longestFrame, Seconds() - frameStart);
    }
    const double took = Seconds() - start;
    peakGrowthKiB = StatusKiB("VmHWM") - before;
    std::error_code ec;
    return fs::file_size(target, ec) == kFileBytes ? took : -1;
}

std::vector<fs::path> Folders() {
    std::vector<fs::path> folders = {fs::temp_directory_path()};
    if (fs::is_directory("/dev/shm")) folders.push_back("/dev/shm");
    if (const char* extra = std::getenv("TUMS_BENCH_DIR")) folders.push_back(extra);
    return folders;
}

void BM_DownloadManagerToDisk(benchmark::State& state) {
    const fs::path folder = Folders().at(static_cast<size_t>(state.range(0)));
    state.SetLabel(folder.string());
    const fs::path dataDir = folder / "tums-bench-downloads";
    const fs::path ours = dataDir / "Downloaded" / "Video" / "big.mp4";
    const fs::path ourDesc = dataDir / "Downloaded" / "Video" / "big_desc.txt";
    const fs::path theirs = folder / "tums-bench-curl.bin";
    const std::string url = Server().Url(std::string("/store/") + kKey);
    App& app = TheApp(dataDir);
    fs::create_directories(ours.parent_path());

    double oursTotal = 0, curlTotal = 0, curlSyncTotal = 0, longestFrame = 0, pollTotal = 0;
    long worstGrowth = 0;
    int round = 0;
    for (auto _ : state) {
        fs::remove(ours);
        fs::remove(ourDesc);
        fs::remove(theirs);
        double curlTime = 0, ourTime = 0, curlSync = 0;
        long growth = 0;
        // Alternate who goes first, so neither always meets a cold or a busy page cache.
        if (round++ % 2 == 0) {
            curlTime = RunCurl(url, theirs);
            curlSync = SyncSeconds(theirs);
            ourTime = RunDownload(app, ours, growth, longestFrame);
        } else {
            ourTime = RunDownload(app, ours, growth, longestFrame);
            curlTime = RunCurl(url, theirs);
            curlSync = SyncSeconds(theirs);
        }
        if (curlTime < 0 || ourTime < 0 || fs::file_size(theirs) != kFileBytes || !fs::exists(ourDesc)) {
            state.SkipWithError("a download failed");
            break;
        }
        state.SetIterationTime(ourTime);
        oursTotal += ourTime;
        pollTotal += app.pollSeconds;
        curlTotal += curlTime;
        curlSyncTotal += curlTime + curlSync;
        worstGrowth = std::max(worstGrowth, growth);
    }
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    fs::remove(theirs, ec);
    if (oursTotal <= 0) return;
    const double mib = static_cast<double>(kFileBytes) / (1 << 20) * static_cast<double>(round);
    state.counters["ours_MiBps"] = mib / oursTotal;
    state.counters["curl_MiBps"] = mib / curlTotal;
    state.counters["ratio"] = curlTotal / oursTotal;
    state.counters["ratio_to_curl_fsync"] = curlSyncTotal / oursTotal;
    state.counters["longest_frame_ms"] = longestFrame * 1000.0;
    state.counters["poll_share"] = pollTotal / oursTotal;  // the rest: the frames' own work and waits
    state.counters["rss_growth_MiB"] = static_cast<double>(worstGrowth) / 1024.0;
    state.SetBytesProcessed(static_cast<int64_t>(kFileBytes) * round);
}

const bool registered = [] {
    auto* b = benchmark::RegisterBenchmark("BM_DownloadManagerToDisk", BM_DownloadManagerToDisk);
    for (size_t i = 0; i < Folders().size(); ++i) b->Arg(static_cast<int64_t>(i));
    b->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
