#pragma once
// Engine: the frame loop. One Engine exists while the app (or a test) runs; it owns the World
// and the scene state, and other modules hook their work into fixed points of the frame with
// AddSystem.
//
// One frame, in order:
//   1. the clock advances (Time.h);                      systems at BeginFrame (input, network)
//   2. Start of components not yet started;
//   3. FixedUpdate, once per 0.02 s of accumulated time; systems at FixedStep (physics)
//   4. Update;
//   5. routines resumed (Routine.h), then delayed calls (Invoke) that are due;
//   6. LateUpdate;                                       systems at Render (drawing, screenshots)
//   7. routines waiting for EndOfFrame;
//   8. destruction of what was destroyed during the frame (OnDisable, OnDestroy);
//   9. a requested scene load (SceneManager.h);          systems at EndFrame (audio mixing)
// While the app is paused (in the background) frames only advance real time and run the
// BeginFrame and EndFrame systems; components get no calls.
// Thread: main thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

class World;

struct EngineOptions {
    bool headless = true;
    int width = 1920;
    int height = 1080;
    double fixedDt = 1.0 / 60.0;  // the length of every headless frame
    std::optional<uint64_t> seed;
};

class Engine {
public:
    enum class Phase { BeginFrame, FixedStep, Render, EndFrame };

    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Get();
    const EngineOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }

    // Runs one frame (window runs measure its length; headless runs use fixedDt).
    void Frame();
    void Step(int frames = 1);
    void RunFor(double seconds);
    // Frames until pred() holds; false if maxFrames pass first.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 100000);

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The app going to / returning from the background.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    void SetFocused(bool focused);

    // Hooks for other modules; lower order runs first within a phase.
    int AddSystem(Phase phase, std::function<void()> fn, int order = 0);
    void RemoveSystem(int id);

    // Overrides the next frame's length (window runs measure it themselves).
    void SetNextDeltaTime(double seconds) { nextDelta_ = seconds; }

private:
    void AdvanceClock();
    void RunSystems(Phase phase);

    EngineOptions options_;
    std::unique_ptr<World> world_;
    struct System {
        int id;
        Phase phase;
        int order;
        std::function<void()> fn;
    };
    std::vector<System> systems_;
    int nextSystemId_ = 1;
    bool quitRequested_ = false;
    bool paused_ = false;
    double fixedAccumulator_ = 0;
    std::optional<double> nextDelta_;
    std::chrono::steady_clock::time_point lastFrame_;
    bool firstFrame_ = true;
};

}  // namespace engine
