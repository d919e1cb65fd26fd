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

#include "engine/net/DownloadHandlerFile.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestManager.h"
#include "tests/engine/net/LoopbackHttpServer.h"

extern char** environ;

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

long StatusKiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
    }
    return -1;
}

// Makes VmHWM start again from the current resident size.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double SyncSeconds(const fs::path& path) {
    const double start = Seconds();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    ::fsync(fd);
    ::close(fd);
    return Seconds() - start;
}

// Runs curl with an argument vector (no shell); returns the seconds it took, or -1.
double RunCurl(const std::string& url, const fs::path& out) {
    std::vector<std::string> args = {"curl", "-s", "-o", out.string(), url};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const double start = Seconds();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double took = Seconds() - start;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took : -1;
}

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
