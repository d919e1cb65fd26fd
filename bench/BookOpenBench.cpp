// Opening a picture book of the demo store: reading the package (zip, tree, every named file)
// and building its pages (pictures rasterised for a 1080-px-high screen, clips decoded, the
// page components). Reported per book; the build also reports the pixels of its sprites (shared rasters counted each time).
// Needs the demo store in the build tree (target demo-store); skips itself without it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/books/BookBuilder.h"
#include "app/books/BookPackage.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace {

std::vector<std::uint8_t> DemoBook() {
    const std::filesystem::path file = TUMS_DEMO_STORE_DIR "/Books/swedish/pc/pimmi_goes_to_sleep.book";
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

void BM_ReadDemoBook(benchmark::State& state) {
    const auto bytes = DemoBook();
    if (bytes.empty()) {
        state.SkipWithError("the demo store is not built");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(app::BookPackage::Read(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.SetLabel("per book");
}
BENCHMARK(BM_ReadDemoBook)->Unit(benchmark::kMillisecond);

void BM_BuildDemoBook(benchmark::State& state) {
    auto package = app::BookPackage::Read(DemoBook());
    if (!package) {
        state.SkipWithError("the demo store is not built");
        return;
    }
    engine::Debug::SetQuiet(true);
    engine::EngineOptions options;
    options.headless = true;
    auto world = std::make_unique<engine::Engine>(options);
    double pixels = 0;
    for (auto _ : state) {
        engine::GameObject* root = app::BookBuilder::Build(*package, 108.0f);
        state.PauseTiming();
        pixels = 0;
        for (auto* sprite : root->GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (sprite->sprite) pixels += sprite->sprite->rect.width * sprite->sprite->rect.height;
        engine::Object::DestroyImmediate(root);
        state.ResumeTiming();
    }
    state.counters["sprite_pixels"] = pixels;
    state.SetLabel("per book");
    world.reset();
}
BENCHMARK(BM_BuildDemoBook)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
