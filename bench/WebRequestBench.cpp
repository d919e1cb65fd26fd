// A 256 MiB file from a loopback server to disk: WebRequest::GetFile pumped by Poll() in a
// loop, against the curl command line (`curl -s -o`) fetching the same address in the same run.
// Counters: throughput of both, their ratio (ours / curl), the ratio to curl followed by an
// fsync of its file (our download is fsync'ed before it reports done; `curl -o` never syncs),
// the longest single Poll, and our peak resident-memory growth during the download (VmHWM
// after, against VmRSS before, with the peak reset in between).
// Folders: the system temporary folder, and /dev/shm when it exists (fsync is free there, so
// the network path alone is compared); TUMS_BENCH_DIR adds another. The second argument picks
// the durable download (1, the default) or the one without fsync (0, for caches).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ProcessMeasures.h"
#include "engine/net/DownloadHandlerFile.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestManager.h"
#include "tests/engine/net/LoopbackHttpServer.h"

namespace {

namespace fs = std::filesystem;
using tums::test::LoopbackHttpServer;

constexpr uint64_t kFileBytes = 256ull << 20;

LoopbackHttpServer& Server() {
    static LoopbackHttpServer server;
    static const bool routed = [] {
        server.Route("/big", [](const tums::test::HttpRequest& r, tums::test::HttpConnection& c) {
            const uint64_t size = r.query.empty() ? kFileBytes : std::strtoull(r.query.c_str(), nullptr, 10);
            if (c.SendHead(200, static_cast<long long>(size), {{"Content-Type", "application/octet-stream"}}) && !c.head()) {
                LoopbackHttpServer::SendPattern(c, 0, size);
            }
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

// Returns seconds, or -1 on failure; peakGrowthKiB gets the resident-memory growth and
// longestPoll the slowest single Poll.
double RunWebRequest(const std::string& url, const fs::path& out, bool durable, long& peakGrowthKiB, double& longestPoll) {
    ResetPeak();
    const long before = StatusKiB("VmRSS");
    const double start = Seconds();
    auto request = engine::WebRequest::Get(url);
    request->SetDownloadHandler(std::make_unique<engine::DownloadHandlerFile>(out, durable));
    request->Send();
    while (!request->isDone()) {
        const double pollStart = Seconds();
        engine::WebRequestManager::Poll();
        longestPoll = std::max(longestPoll, Seconds() - pollStart);
    }
    const double took = Seconds() - start;
    peakGrowthKiB = StatusKiB("VmHWM") - before;
    return request->result() == engine::WebRequestResult::Success ? took : -1;
}

std::vector<fs::path> Folders() {
    std::vector<fs::path> folders = {fs::temp_directory_path()};
    if (fs::is_directory("/dev/shm")) folders.push_back("/dev/shm");
    if (const char* extra = std::getenv("TUMS_BENCH_DIR")) folders.push_back(extra);
    return folders;
}

void BM_DownloadToDisk(benchmark::State& state) {
    const fs::path folder = Folders().at(static_cast<size_t>(state.range(0)));
    const bool durable = state.range(1) != 0;
    state.SetLabel(folder.string() + (durable ? " fsync" : " no-fsync"));
    const std::string url = Server().Url("/big");
    const fs::path ours = folder / "tums-bench-webrequest.bin";
    const fs::path theirs = folder / "tums-bench-curl.bin";
    long warmup = 0;
    double longestPoll = 0;
    RunWebRequest(Server().Url("/big?1048576"), ours, durable, warmup, longestPoll);  // curl and the server warmed up
    longestPoll = 0;

    double oursTotal = 0, curlTotal = 0, curlSyncTotal = 0;
    long worstGrowth = 0;
    int round = 0;
    for (auto _ : state) {
        fs::remove(ours);
        fs::remove(theirs);
        double curlTime = 0, ourTime = 0;
        long growth = 0;
        // Alternate who goes first, so neither always meets a cold or a busy page cache.
        double curlSync = 0;
        if (round++ % 2 == 0) {
            curlTime = RunCurl(url, theirs);
            curlSync = SyncSeconds(theirs);
            ourTime = RunWebRequest(url, ours, durable, growth, longestPoll);
        } else {
            ourTime = RunWebRequest(url, ours, durable, growth, longestPoll);
            curlTime = RunCurl(url, theirs);
            curlSync = SyncSeconds(theirs);
        }
        if (curlTime < 0 || ourTime < 0 || fs::file_size(ours) != kFileBytes || fs::file_size(theirs) != kFileBytes) {
            state.SkipWithError("a download failed");
            break;
        }
        state.SetIterationTime(ourTime);
        oursTotal += ourTime;
        curlTotal += curlTime;
        curlSyncTotal += curlTime + curlSync;
        worstGrowth = std::max(worstGrowth, growth);
    }
    fs::remove(ours);
    fs::remove(theirs);
    if (oursTotal <= 0) return;
    const double mib = static_cast<double>(kFileBytes) / (1 << 20) * static_cast<double>(round);
    state.counters["ours_MiBps"] = mib / oursTotal;
    state.counters["curl_MiBps"] = mib / curlTotal;
    state.counters["ratio"] = curlTotal / oursTotal;
    state.counters["ratio_to_curl_fsync"] = curlSyncTotal / oursTotal;
    state.counters["longest_poll_ms"] = longestPoll * 1000.0;
    state.counters["rss_growth_MiB"] = static_cast<double>(worstGrowth) / 1024.0;
    state.SetBytesProcessed(static_cast<int64_t>(kFileBytes) * round);
}

const bool registered = [] {
    auto* b = benchmark::RegisterBenchmark("BM_DownloadToDisk", BM_DownloadToDisk);
    for (size_t i = 0; i < Folders().size(); ++i) {
        b->Args({static_cast<int64_t>(i), 1});
        b->Args({static_cast<int64_t>(i), 0});
    }
    b->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
