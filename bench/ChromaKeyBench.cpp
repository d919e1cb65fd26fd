// Keying one frame of a sign-language clip (480 × 270, the size the overlay shows it at): a
// signer in skin, hair and clothes colours before a green screen with a shadow, keyed with the
// key's own defaults, and again with a colour adjustment on top (a scene may set one). Goal
// <= 2 ms per frame for both; the medians are printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench/RatioReporter.h"
#include "engine/video/ChromaKey.h"

namespace {

engine::Image SignerOnGreen(int w, int h) {
    engine::Image frame(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) / w, fy = static_cast<float>(y) / h;
            // The screen, darker towards a shadow at the lower right.
            const float shade = 1.0f - 0.35f * std::max(0.0f, fx + fy - 1.0f);
            engine::Rgba8 c{static_cast<std::uint8_t>(20 * shade), static_cast<std::uint8_t>(235 * shade),
                            static_cast<std::uint8_t>(30 * shade), 255};
            const float head = std::hypot(fx - 0.5f, (fy - 0.28f) * 0.56f);
            const bool body = std::abs(fx - 0.5f) < 0.18f + 0.25f * (fy - 0.45f) && fy > 0.45f;
            const bool hand = std::hypot(fx - 0.3f, fy - 0.55f) < 0.05f || std::hypot(fx - 0.72f, fy - 0.5f) < 0.05f;
            if (head < 0.07f) c = {235, 190, 160, 255};
            if (head >= 0.07f && head < 0.085f && fy < 0.3f) c = {90, 55, 30, 255};  // hair
            if (body) c = {60, 90, 170, 255};
            if (hand) c = {230, 185, 150, 255};
            frame.SetPixel(x, y, c);
        }
    }
    return frame;
}

void Key(benchmark::State& state, const engine::ChromaKeySettings& settings) {
    const engine::Image frame = SignerOnGreen(480, 270);
    engine::Image out;
    for (auto _ : state) {
        engine::ChromaKey::Apply(frame, out, settings);
        benchmark::DoNotOptimize(out.rgba.data());
    }
    state.SetItemsProcessed(state.iterations() * 480 * 270);
}

void BM_KeyASignFrame(benchmark::State& state) { Key(state, engine::ChromaKeySettings{}); }
BENCHMARK(BM_KeyASignFrame)->Unit(benchmark::kMillisecond);

void BM_KeyAndAdjustASignFrame(benchmark::State& state) {
    engine::ChromaKeySettings settings;
    settings.spillRemoval = 0.6f;
    settings.brightness = 0.02f;
    settings.saturation = 1.1f;
    settings.temperature = 0.1f;
    Key(state, settings);
}
BENCHMARK(BM_KeyAndAdjustASignFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!tumsbench::InitializeInterleaved(argc, argv)) return 1;
    tumsbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // In milliseconds, the benchmark's unit.
    const double ms = reporter.Median("BM_KeyASignFrame");
    const double adjusted = reporter.Median("BM_KeyAndAdjustASignFrame");
    if (ms > 0 && adjusted > 0) {
        std::printf("median keying of a 480x270 frame %.3f ms, with a colour adjustment %.3f ms (goal <= 2): %s\n", ms,
                    adjusted, std::max(ms, adjusted) <= 2 ? "met" : "MISSED");
    }
    return 0;
}
