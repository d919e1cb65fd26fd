// Per-frame cost of the tween manager and of animators, headless: N transforms each with a
// looping move tween, or N animators playing a looping clip with position, scale and rotation
// tracks and an event. Reports CPU time per frame (frames include the engine's own work).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

static void BM_TweensPerFrame(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine eng;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* go = GameObject::Create("t" + std::to_string(i));
        DOLocalMove(go->transform(), {10, 5, 0}, 1.0f)->SetLoops(-1, LoopType::Yoyo)->SetEase(Ease::InOutQuad);
    }
    for (auto _ : state) eng.Frame();
    state.counters["tweens"] = static_cast<double>(TweenManager::Get().ActiveCount());
}
BENCHMARK(BM_TweensPerFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_PunchesStartedEveryFrame(benchmark::State& state) {
    // A busy menu: a button punch starts every frame and lives a second.
    Debug::SetQuiet(true);
    Engine eng;
    auto* go = GameObject::Create("button");
    for (auto _ : state) {
        DOPunchScale(go->transform(), {0.1f, 0.1f, 0}, 1.0f);
        eng.Frame();
    }
}
BENCHMARK(BM_PunchesStartedEveryFrame)->Unit(benchmark::kMicrosecond);

static void BM_AnimatorsPerFrame(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine eng;
    auto clip = std::make_shared<AnimationClip>("walk");
    clip->SetLoop(true)
        .AddPosition("", {{0, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1, {0, 0, 0}}})
        .AddScale("", {{0, {1, 1, 1}}, {0.5f, {1.1f, 0.9f, 1}}, {1, {1, 1, 1}}})
        .AddRotation("", {{0, -5}, {0.5f, 5}, {1, -5}})
        .AddEvent(0.25f, "Step");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("walking", true);
    controller->AddState("Walk", clip);
    controller->AddState("Idle");
    controller->AddTransition("Walk", "Idle").When(AnimatorCondition::IsFalse("walking"));
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* go = GameObject::Create("a" + std::to_string(i));
        go->AddComponent<Animator>(controller);
    }
    for (auto _ : state) eng.Frame();
}
BENCHMARK(BM_AnimatorsPerFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
