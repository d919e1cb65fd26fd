// 100 thumbnail downloads (JPEG, about 10 KB each) started at once on loopback while a simulated
// frame loop runs: each frame calls WebRequestManager::Poll() and then waits out the rest of its
// 16 ms. The pictures are decoded into textures off the main thread.
// Counters: the longest frame and the longest Poll while the burst runs, the mean Poll, how long
// until all 100 textures were there, and the frames that took more than their 16 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture2D.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestManager.h"
#include "tests/engine/net/LoopbackHttpServer.h"

namespace {

using tums::test::LoopbackHttpServer;
using Clock = std::chrono::steady_clock;

constexpr int kThumbnails = 100;
constexpr auto kFrame = std::chrono::milliseconds(16);

// A 200x150 picture with soft shapes and grain: about 10 KB at quality 75.
std::string MakeThumbnail() {
    // The seed is fixed and the generator wraps at 32 bits, so every run encodes the same picture
    // and sizes stay comparable.
    engine::Image image(200, 150);
    uint32_t seed = 12345;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top six bits give 0 to 63, so the grain runs from -32 to 31.
            const int grain = static_cast<int>(seed >> 26) - 32;
            const double wave = std::sin(x * 0.11) * std::cos(y * 0.07);
            auto clamp = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
            // Clamping matters at the dark end: red can fall to 120 - 90 - 32 = -2 and green at x
            // = 0 to -32, which would wrap to bright values as uint8_t.
            image.SetPixel(x, y, {clamp(120 + static_cast<int>(90 * wave) + grain), clamp(x + grain), clamp(200 - y + grain), 255});
        }
    }
    auto jpeg = engine::EncodeJpeg(image, 75);
    return jpeg ? std::string(jpeg->begin(), jpeg->end()) : std::string();
}

LoopbackHttpServer& Server(const std::string& thumbnail) {
    static LoopbackHttpServer server;
    // The static initialiser adds the route only once, however often the benchmark function is
    // entered. The handler holds its own copy of the picture, since the caller's string is gone
    // before the static server is.
    static const bool routed = [&] {
        server.Route("/thumb", [body = thumbnail](const tums::test::HttpRequest&, tums::test::HttpConnection& c) {
            c.Respond(200, body, "image/jpeg");
        });
        return true;
    }();
    (void)routed;
    return server;
}

void BM_ThumbnailBurst(benchmark::State& state) {
    const std::string thumbnail = MakeThumbnail();
    if (thumbnail.empty()) {
        state.SkipWithError("cannot encode the thumbnail");
        return;
    }
    LoopbackHttpServer& server = Server(thumbnail);
    state.SetLabel(std::to_string(thumbnail.size()) + " bytes each");

    double longestFrame = 0, longestPoll = 0, pollTotal = 0, burstTotal = 0;
    long frames = 0, lateFrames = 0;
    int failures = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<engine::WebRequest>> requests;
        const auto burstStart = Clock::now();
        for (int i = 0; i < kThumbnails; ++i) {
            // The query number gives each request an address of its own within the burst.
            requests.push_back(engine::WebRequest::GetTexture(server.Url("/thumb?" + std::to_string(i)))->Send());
        }
        const auto limit = burstStart + std::chrono::seconds(30);
        // The first frame starts with the burst, so the work of sending all 100 requests counts
        // towards it.
        auto frameStart = burstStart;
        for (;;) {
            engine::WebRequestManager::Poll();
            const double poll = std::chrono::duration<double>(Clock::now() - frameStart).count();
            // This is read before the wait, so the frame that sees the last request finish is
            // still waited out in full, and burst_ms includes that wait.
            const bool allDone = std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->isDone(); });
            // A frame already past its 16 ms does not wait here. The next one starts from the real
            // end, so a delay is not carried forward.
            std::this_thread::sleep_until(frameStart + kFrame);
            const auto frameEnd = Clock::now();
            const double frame = std::chrono::duration<double>(frameEnd - frameStart).count();
            longestPoll = std::max(longestPoll, poll);
            longestFrame = std::max(longestFrame, frame);
            pollTotal += poll;
            ++frames;
            // The tenth of slack puts the line at 17.6 ms, so a slightly late wake-up from the
            // sleep does not count.
            if (frame > std::chrono::duration<double>(kFrame).count() * 1.1) ++lateFrames;
            frameStart = frameEnd;
            if (allDone || frameEnd > limit) break;
        }
        burstTotal += std::chrono::duration<double>(Clock::now() - burstStart).count();
        // The loop above can also end at the 30 second limit, so each request must prove both
        // success and a decoded texture.
        for (const auto& r : requests) {
            if (r->result() != engine::WebRequestResult::Success || !r->texture()) ++failures;
        }
    }
    if (failures > 0) state.SkipWithError("some thumbnails failed");
    const double runs = static_cast<double>(state.iterations());
    state.counters["longest_frame_ms"] = longestFrame * 1000.0;
    state.counters["longest_poll_ms"] = longestPoll * 1000.0;
    state.counters["mean_poll_ms"] = frames ? pollTotal / static_cast<double>(frames) * 1000.0 : 0;
    // This is the mean per burst, while late_frames and frames below are totals over all the
    // bursts.
    state.counters["burst_ms"] = burstTotal / runs * 1000.0;
    state.counters["late_frames"] = static_cast<double>(lateFrames);
    state.counters["frames"] = static_cast<double>(frames);
}

// The count is fixed because the loop mostly sleeps: left to choose by CPU time, the library would
// repeat the burst far more often.
BENCHMARK(BM_ThumbnailBurst)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
