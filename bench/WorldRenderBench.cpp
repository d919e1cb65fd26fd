// Lines and particles in the world, headless, offscreen software rendering at 1920 x 1080 (as
// tests and scripted runs draw), the camera showing 10.8 units over the height (100 pixels per
// unit).
//   LineFrame/N          one frame drawing N line points: one line of N points waving across the
//                        screen, 0.04 units (4 pixels) wide; ms per frame. With a second argument
//                        of 1 the ends are round.
//   LineFrameTenLines    the same 10,000 points as ten lines of 1,000 (ten batches)
//   EmptyFrame           the same frame with nothing in it (clear and present): the floor
//   ParticleSimulate     advancing a system with 2,000 live particles by 1/60 s (µs)
//   ParticleFrame        one frame drawing those 2,000 particles, 6 pixels across (µs)
// "per_point" / "per_particle" divide the time by the count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace {

using namespace engine;

struct World {
    World() {
        Debug::SetQuiet(true);
        EngineOptions options;
        options.headless = true;
        engine = std::make_unique<Engine>(options);
        (void)Graphics::Init(true, 1920, 1080);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5.4f;
    }
    ~World() {
        Graphics::Shutdown();
        engine.reset();
    }
    // A wave across the screen at height y, `count` points.
    void AddLine(int count, float y, float amplitude, bool round) {
        auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        std::vector<Vector3> pts;
        pts.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(count - 1);
            pts.push_back({-9.4f + 18.8f * t, y + amplitude * std::sin(t * 60.0f), 0});
        }
        line->SetPositions(std::move(pts));
        line->startWidth = line->endWidth = 0.04f;
        line->startColor = Color::red();
        line->endColor = Color::blue();
        line->roundCaps = round;
    }
    std::unique_ptr<Engine> engine;
};

void LineFrame(benchmark::State& state) {
    World world;
    const int points = static_cast<int>(state.range(0));
    world.AddLine(points, 0, 4.5f, state.range(1) != 0);
    Graphics::RenderNow();
    for (auto _ : state) Graphics::RenderNow();
    state.counters["per_point"] = benchmark::Counter(static_cast<double>(state.iterations()) * points,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LineFrame)->Args({1000, 0})->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

void LineFrameTenLines(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10; ++i) world.AddLine(1000, -4.5f + static_cast<float>(i), 0.4f, true);
    Graphics::RenderNow();
    for (auto _ : state) Graphics::RenderNow();
}
BENCHMARK(LineFrameTenLines)->Unit(benchmark::kMillisecond);

void EmptyFrame(benchmark::State& state) {
    World world;
    Graphics::RenderNow();
    for (auto _ : state) Graphics::RenderNow();
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond);

ParticleSystem* TwoThousand() {
    auto* ps = GameObject::Create("Particles")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->maxParticles = 2000;
    ps->rateOverTime = 1500;
    ps->startLifetime = {2, 2};
    ps->startSpeed = {0.5f, 3};
    ps->startSize = {0.06f, 0.06f};
    ps->gravity = {0, -1, 0};
    ps->startColor = {Color{1, 1, 0.3f, 1}, Color{1, 0.3f, 0.8f, 1}};
    ps->endTint = Color{1, 1, 1, 0};
    ps->Play();
    for (int i = 0; i < 240; ++i) ps->Simulate(1.0f / 60);
    return ps;
}

void ParticleSimulate(benchmark::State& state) {
    World world;
    ParticleSystem* ps = TwoThousand();
    for (auto _ : state) ps->Simulate(1.0f / 60);
    if (ps->particleCount() != 2000) state.SkipWithError("not 2,000 live particles");
    state.counters["per_particle"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2000,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ParticleSimulate)->Unit(benchmark::kMicrosecond);

void ParticleFrame(benchmark::State& state) {
    World world;
    ParticleSystem* ps = TwoThousand();
    Graphics::RenderNow();
    for (auto _ : state) Graphics::RenderNow();
    if (ps->particleCount() != 2000) state.SkipWithError("not 2,000 live particles");
    state.counters["per_particle"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2000,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ParticleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
