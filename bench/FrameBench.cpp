// One engine frame of a 2,000-object scene: every object has a component that moves it a little
// each Update and a SpriteRenderer with a small soft-edged round sprite (16 or 32 pixels across:
// the argument), all on screen. Headless, offscreen software rendering at 1920 x 1080, as tests
// and scripted runs draw.
//   FrameWithRendering     the whole frame: lifecycle, Update, sorting and drawing
//   FrameWithoutRendering  the same frame with no graphics device: update cost alone
//   RenderOnly             drawing the scene again without updating it
// "per_object" is the frame time divided by the number of objects.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

constexpr int kObjects = 2000;

class Wobble : public Behaviour {
public:
    Vector3 home;
    float phase = 0;
    void Update() override {
        float t = Time::time + phase;
        transform()->SetLocalPosition({home.x + 0.05f * std::sin(t), home.y + 0.05f * std::cos(t), home.z});
    }
};

std::shared_ptr<Sprite> SoftDot(int size) {
    Image img(size, size);
    const float r = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = d < r - 2 ? 1.0f : (d < r ? (r - d) / 2 : 0.0f);
            img.SetPixel(x, y, {255, 143, 177, static_cast<uint8_t>(a * 255)});
        }
    return Sprite::Create(Texture2D::Create(std::move(img)));
}

struct Scene {
    Scene(bool render, int spriteSize) {
        Debug::SetQuiet(true);
        EngineOptions options;
        options.headless = true;
        engine = std::make_unique<Engine>(options);
        if (render) (void)Graphics::Init(true, 1920, 1080);
        if (render) Graphics::SetDrawEveryFrame(true);  // headless frames are drawn only when asked
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5.4f;  // 100 pixels per unit
        auto sprite = SoftDot(spriteSize);
        // A 50 x 40 grid filling most of the 19.2 x 10.8 unit view.
        for (int i = 0; i < kObjects; ++i) {
            GameObject* go = GameObject::Create("Dot");
            auto* w = go->AddComponent<Wobble>();
            w->home = {-9.0f + 0.36f * static_cast<float>(i % 50), -5.0f + 0.25f * static_cast<float>(i / 50), 0};
            w->phase = static_cast<float>(i) * 0.1f;
            go->transform()->SetPosition(w->home);
            go->AddComponent<SpriteRenderer>()->sprite = sprite;
        }
        engine->Step(2);  // Start everything and upload the texture
    }
    ~Scene() {
        Graphics::Shutdown();
        engine.reset();
    }
    std::unique_ptr<Engine> engine;
};

void Report(benchmark::State& state) {
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FrameWithRendering(benchmark::State& state) {
    Scene scene(true, static_cast<int>(state.range(0)));
    for (auto _ : state) scene.engine->Frame();
    Report(state);
}
BENCHMARK(FrameWithRendering)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

void FrameWithoutRendering(benchmark::State& state) {
    Scene scene(false, 32);
    for (auto _ : state) scene.engine->Frame();
    Report(state);
}
BENCHMARK(FrameWithoutRendering)->Unit(benchmark::kMillisecond);

void RenderOnly(benchmark::State& state) {
    Scene scene(true, static_cast<int>(state.range(0)));
    for (auto _ : state) Graphics::RenderNow();
    Report(state);
}
BENCHMARK(RenderOnly)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
