// Cost of the physics queries the games make every frame: 500 2D colliders (boxes, circles,
// concave polygons; a tenth of them dynamic bodies) hit by 60 ray casts per frame, and 500 3D
// boxes and spheres picked 60 times per frame through a camera. Reports time per frame
// (60 casts) and, as "per_cast", the time of one cast; and the one-off cost of tracing a
// sprite's outline into convex pieces.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpriteOutline.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

constexpr int kColliders = 500;
constexpr int kCastsPerFrame = 60;

void Build2D() {
    Physics2D::SetGravity({0, 0});
    for (int i = 0; i < kColliders; ++i) {
        auto* go = GameObject::Create("c" + std::to_string(i));
        go->transform()->SetPosition({Random::Range(-20.0f, 20.0f), Random::Range(-20.0f, 20.0f), 0});
        go->transform()->SetEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
        switch (i % 3) {
            case 0: go->AddComponent<BoxCollider2D>()->SetSize({Random::Range(0.2f, 1.5f), Random::Range(0.2f, 1.5f)}); break;
            case 1: go->AddComponent<CircleCollider2D>()->SetRadius(Random::Range(0.1f, 0.8f)); break;
            default:
                go->AddComponent<PolygonCollider2D>()->SetPath(
                    {{0, 0}, {1, 0}, {1, 1}, {0.6f, 1}, {0.6f, 0.4f}, {0.4f, 0.4f}, {0.4f, 1}, {0, 1}});
        }
        if (i % 10 == 0) {
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->SetVelocity({Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)});
        }
        if (i % 25 == 0) go->GetComponent<Collider2D>()->SetTrigger(true);
    }
}

struct Cast {
    Vector2 origin, direction;
};

std::vector<Cast> Casts(int n) {
    std::vector<Cast> out;
    for (int i = 0; i < n; ++i)
        out.push_back({{Random::Range(-20.0f, 20.0f), Random::Range(-20.0f, 20.0f)},
                       Vector2{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)}.normalized()});
    return out;
}

void PerCast(benchmark::State& state) {
    state.counters["per_cast"] = benchmark::Counter(kCastsPerFrame, benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
}

}  // namespace

// 60 ray casts of 10 units; arg: 1 = queries sync transforms first (the default), 0 = not.
static void BM_Raycast2D(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine eng;
    Random::InitState(7);
    Build2D();
    Physics2D::autoSyncTransforms = state.range(0) != 0;
    Physics2D::SyncTransforms();
    auto casts = Casts(kCastsPerFrame);
    int hits = 0;
    for (auto _ : state)
        for (const Cast& c : casts) hits += Physics2D::Raycast(c.origin, c.direction, 10.0f) ? 1 : 0;
    Physics2D::autoSyncTransforms = true;
    state.counters["hits_per_frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    PerCast(state);
}
BENCHMARK(BM_Raycast2D)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// 60 point tests (zero direction), the touch-what-is-under-the-finger query.
static void BM_PointCast2D(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine eng;
    Random::InitState(7);
    Build2D();
    auto casts = Casts(kCastsPerFrame);
    int hits = 0;
    for (auto _ : state)
        for (const Cast& c : casts) hits += Physics2D::Raycast(c.origin, Vector2::zero()) ? 1 : 0;
    state.counters["hits_per_frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    PerCast(state);
}
BENCHMARK(BM_PointCast2D)->Unit(benchmark::kMicrosecond);

// A whole engine frame with one physics step (50 moving bodies, triggers) plus 60 casts.
static void BM_FrameWithStepAndCasts2D(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine eng;
    Random::InitState(7);
    Build2D();
    auto casts = Casts(kCastsPerFrame);
    for (auto _ : state) {
        eng.SetNextDeltaTime(0.02);
        eng.Frame();
        for (const Cast& c : casts) benchmark::DoNotOptimize(Physics2D::Raycast(c.origin, c.direction, 10.0f));
    }
    PerCast(state);
}
BENCHMARK(BM_FrameWithStepAndCasts2D)->Unit(benchmark::kMicrosecond);

// 60 picks through a perspective camera among 500 3D boxes and spheres.
static void BM_Pick3D(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine eng;
    Random::InitState(7);
    Screen::SetSize(1920, 1080);
    auto* camGo = GameObject::Create("cam");
    camGo->transform()->SetPosition({0, 0, -30});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = false;
    for (int i = 0; i < kColliders; ++i) {
        auto* go = GameObject::Create("p" + std::to_string(i));
        go->transform()->SetPosition({Random::Range(-15.0f, 15.0f), Random::Range(-8.0f, 8.0f), Random::Range(0.0f, 20.0f)});
        go->transform()->SetEulerAngles({Random::Range(0.0f, 90.0f), Random::Range(0.0f, 90.0f), 0});
        if (i % 2)
            go->AddComponent<BoxCollider>()->size = {1, 1, 0.2f};
        else
            go->AddComponent<SphereCollider>()->radius = 0.5f;
    }
    std::vector<Vector2> pixels;
    for (int i = 0; i < kCastsPerFrame; ++i) pixels.push_back({Random::Range(0.0f, 1920.0f), Random::Range(0.0f, 1080.0f)});
    int hits = 0;
    for (auto _ : state)
        for (Vector2 p : pixels) {
            RaycastHit hit;
            hits += Physics::Raycast(*cam, p, hit) ? 1 : 0;
        }
    state.counters["hits_per_frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    PerCast(state);
}
BENCHMARK(BM_Pick3D)->Unit(benchmark::kMicrosecond);

// Tracing a colouring part: a 512 x 512 picture of a wobbly blob with two holes, traced and cut
// into convex pieces (done once when a part's collider is made).
static void BM_TraceSpriteOutline(benchmark::State& state) {
    Debug::SetQuiet(true);
    const int n = static_cast<int>(state.range(0));
    Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x - n / 2.0f) / n, dy = (y - n / 2.0f) / n;
            float a = std::atan2(dy, dx), r = std::sqrt(dx * dx + dy * dy);
            bool in = r < 0.4f + 0.05f * std::sin(7 * a);
            bool hole1 = (dx - 0.15f) * (dx - 0.15f) + dy * dy < 0.006f;
            bool hole2 = (dx + 0.15f) * (dx + 0.15f) + (dy - 0.1f) * (dy - 0.1f) < 0.004f;
            if (in && !hole1 && !hole2) img.SetPixel(x, y, {255, 255, 255, 255});
        }
    auto sprite = Sprite::Create(Texture2D::Create(std::move(img)), {}, {}, 100.0f);
    size_t pieces = 0, corners = 0;
    for (auto _ : state) {
        auto paths = SpriteOutline::Trace(*sprite);
        corners = 0;
        for (auto& p : paths) corners += p.size();
        pieces = PolygonDecomposition::ConvexPieces(paths).size();
    }
    state.counters["corners"] = static_cast<double>(corners);
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_TraceSpriteOutline)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
