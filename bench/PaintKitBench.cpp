// The painting kit on a page of a large tablet (2048 × 1536): the paint bucket filling the paper
// around a picture (about 2.6 million pixels inside the page's lines) and one brush stroke of
// 200 pointer points. Goals: a fill <= 15 ms, a stroke <= 2 ms; the medians are printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench/RatioReporter.h"
#include "engine/paint/BrushTip.h"
#include "engine/paint/FloodFill.h"
#include "engine/paint/PaintMask.h"
#include "engine/paint/StrokePainter.h"

namespace {

constexpr int kWidth = 2048;
constexpr int kHeight = 1536;

// Line art: a frame round the page and a ring in the middle, 4 px wide with soft edges.
const engine::PaintMask& Walls() {
    static const engine::PaintMask walls = [] {
        engine::Image art(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const float frame = static_cast<float>(std::min(std::min(x, kWidth - 1 - x), std::min(y, kHeight - 1 - y)) - 20);
                const float ring = std::abs(std::hypot(x - 1024.0f, y - 768.0f) - 400.0f);
                const float d = std::min(std::abs(frame), ring);
                const float a = std::clamp(2.5f - d, 0.0f, 1.0f);
                if (a > 0) art.SetPixel(x, y, engine::Rgba8{30, 30, 40, static_cast<std::uint8_t>(a * 255)});
            }
        }
        return engine::PaintMask::FromLineArt(art);
    }();
    return walls;
}

void BM_FillThePaperAroundAPicture(benchmark::State& state) {
    engine::Image canvas(kWidth, kHeight, engine::Rgba8{255, 255, 255, 255});
    const engine::Rgba8 colours[2] = {{230, 80, 60, 255}, {70, 140, 230, 255}};
    std::size_t filled = 0;
    int i = 0;
    for (auto _ : state) {
        // Each fill paints over the one before with the other colour: the same region each time.
        filled = engine::FloodFill::Fill(canvas, &Walls(), 100, 100, colours[i++ & 1]).filled;
        benchmark::DoNotOptimize(canvas.rgba.data());
    }
    if (filled < 2'000'000) state.SkipWithError("the fill did not cover the paper");
    state.counters["pixels"] = static_cast<double>(filled);
}
BENCHMARK(BM_FillThePaperAroundAPicture)->Unit(benchmark::kMillisecond);

void BM_BrushStrokeOf200Points(benchmark::State& state) {
    engine::Image canvas(kWidth, kHeight, engine::Rgba8{255, 255, 255, 255});
    const engine::BrushTip tip = engine::BrushTip::Round(32, 0.5f);
    engine::StrokePainter painter;
    for (auto _ : state) {
        // A child's wavy line across the page: 200 points about 8 px apart.
        painter.Begin(canvas, tip, engine::Rgba8{40, 90, 200, 255}, 200, 768);
        for (int p = 1; p < 200; ++p) painter.LineTo(200.0f + p * 8.0f, 768.0f + 300.0f * std::sin(p * 0.05f));
        benchmark::DoNotOptimize(painter.End());
    }
}
BENCHMARK(BM_BrushStrokeOf200Points)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Walls();  // made once, outside the timings
    if (!tumsbench::InitializeInterleaved(argc, argv)) return 1;
    tumsbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double fill = reporter.Median("BM_FillThePaperAroundAPicture");
    const double stroke = reporter.Median("BM_BrushStrokeOf200Points");
    if (fill > 0 && stroke > 0) {
        // Both in milliseconds, the benchmarks' unit.
        std::printf("median fill of the paper %.2f ms (goal <= 15): %s; stroke of 200 points %.3f ms (goal <= 2): %s\n",
                    fill, fill <= 15 ? "met" : "MISSED", stroke, stroke <= 2 ? "met" : "MISSED");
    }
    return 0;
}
