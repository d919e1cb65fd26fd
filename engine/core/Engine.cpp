/*
 * Drives the frame: moves the clock, then runs World passes and registered systems in a fixed
 * order. AdvanceClock writes the shared Time values first, and the later steps of the frame read
 * them. Step, RunFor and RunUntil are loops around Frame that end early once quitting is
 * requested.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
Engine* instance = nullptr;
}

Engine::Engine(EngineOptions options) : options_(options) {
    if (instance) Debug::LogError("A second Engine was created; the newest one takes over");
    instance = this;
    Time::Reset();
    SceneManager::Reset();
    Screen::SetSize(options_.width, options_.height);
    if (options_.seed) Random::InitState(*options_.seed);
    world_ = std::make_unique<World>();
    lastFrame_ = std::chrono::steady_clock::now();
}

Engine::~Engine() {
    // The World goes first, while the instance pointer is still set, so code run by its teardown
    // can still call Get().
    world_.reset();
    SceneManager::Reset();
    if (instance == this) instance = nullptr;
}

Engine* Engine::Get() { return instance; }

int Engine::AddSystem(Phase phase, std::function<void()> fn, int order) {
    int id = nextSystemId_++;
    systems_.push_back({id, phase, order, std::move(fn)});
    // The stable sort keeps systems of equal phase and order in the sequence in which they were
    // added.
    std::stable_sort(systems_.begin(), systems_.end(), [](const System& a, const System& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    return id;
}

void Engine::RemoveSystem(int id) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [id](const System& s) { return s.id == id; }),
                   systems_.end());
}

void Engine::RunSystems(Phase phase) {
    // Runs copies, so a system may add or remove systems meanwhile. One removed during the pass
    // still runs in it; one added waits for the phase's next pass.
    std::vector<std::function<void()>> fns;
    for (auto& s : systems_)
        if (s.phase == phase) fns.push_back(s.fn);
    for (auto& fn : fns) fn();
}

void Engine::AdvanceClock() {
    auto now = std::chrono::steady_clock::now();
    double measured = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    double dt;
    // An override serves one frame and is not clamped. The first frame takes fixedDt because its
    // measured time would include startup.
    if (nextDelta_) {
        dt = *nextDelta_;
        nextDelta_.reset();
    } else if (options_.headless || firstFrame_) {
        dt = options_.fixedDt;
    } else {
        dt = std::clamp(measured, 0.0, static_cast<double>(Time::maxDeltaTime));
    }
    firstFrame_ = false;
    Time::frameCount++;
    Time::realtimeD += dt;
    Time::realtimeSinceStartup = static_cast<float>(Time::realtimeD);
    if (paused_) {
        Time::deltaTime = 0;
        Time::unscaledDeltaTime = 0;
        return;
    }
    Time::unscaledDeltaTime = static_cast<float>(dt);
    Time::unscaledTimeD += dt;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeD);
    double scaled = dt * Time::timeScale;
    Time::deltaTime = static_cast<float>(scaled);
    Time::timeD += scaled;
    Time::time = static_cast<float>(Time::timeD);
    // After the first frame each new delta weighs one fifth: 0.020 smoothed and 0.030 new give
    // 0.022.
    Time::smoothDeltaTime = Time::frameCount <= 1 ? Time::deltaTime : Time::smoothDeltaTime * 0.8f + Time::deltaTime * 0.2f;
}

void Engine::Frame() {
    AdvanceClock();
    RunSystems(Phase::BeginFrame);
    // Read once per frame: a pause set during Update lets the rest of this frame run.
    if (!paused_) {
        world_->RunStarts();
        fixedAccumulator_ += Time::deltaTime;
        // With 1/60 s frames and 0.02 s steps, the first frame runs no step and the next five run
        // one each. The epsilon lets a sum that rounding left just short still count, and the test
        // for a positive step prevents an endless loop.
        while (fixedAccumulator_ + kTimeEpsilon >= Time::fixedDeltaTime && Time::fixedDeltaTime > 0) {
            fixedAccumulator_ -= Time::fixedDeltaTime;
            Time::fixedTime += Time::fixedDeltaTime;
            world_->RunFixedUpdate();
            RunSystems(Phase::FixedStep);
        }
        world_->RunUpdate();
        world_->RunRoutines(RoutinePhase::Main);
        world_->RunInvokes();
        world_->RunLateUpdate();
        RunSystems(Phase::Render);
        world_->RunRoutines(RoutinePhase::EndOfFrame);
    }
    world_->FlushDestroyed();
    SceneManager::ProcessLoads();
    RunSystems(Phase::EndFrame);
}

void Engine::Step(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Frame();
}

void Engine::RunFor(double seconds) {
    // Taking off the epsilon keeps rounding from adding an extra frame.
    double end = Time::realtimeD + seconds - kTimeEpsilon;
    while (Time::realtimeD < end && !quitRequested_) Frame();
}

bool Engine::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before the quit flag, so a condition met by the very frame that requested
        // quitting still counts as success.
        if (pred()) return true;
        if (quitRequested_) return false;
        Frame();
    }
    return pred();
}

void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Components hear of going to the background before frames stop, and of the return after.
    if (paused) world_->BroadcastApplicationPause(true);
    paused_ = paused;
    if (!paused) world_->BroadcastApplicationPause(false);
}

void Engine::SetFocused(bool focused) { world_->BroadcastApplicationFocus(focused); }

}  // namespace engine
