#pragma once
// AutomationRunner: plays an AutomationScript against the running engine, one step per frame,
// at the start of each frame (after the input state was reset, before components run).
// Input commands (tap, press, release, drag, key, type) end on the frame they last fed input;
// the next command starts on the following frame. Waits and expectations are measured on the
// real-time clock (exact in headless runs). A failed expectation logs
// "Script failed at line N: ..." and ends the run with exit code 1; the end of the script or
// `quit` ends it with 0.
// Thread: main thread only.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector.h"
#include "engine/platform/AutomationScript.h"

namespace engine {

class GameObject;

struct AutomationHooks {
    // Where an object is on screen (bottom-left pixels), if it can be tapped.
    std::function<std::optional<Vector2>(GameObject*)> locate;
    // Why a finger at that point (bottom-left pixels) would not reach the object, or nothing
    // when it would (the hook may move the point to a part of the object that shows); a tap by
    // name fails with that reason.
    std::function<std::optional<std::string>(GameObject*, Vector2&)> tapMiss;
    // The text an object shows, if any.
    std::function<std::optional<std::string>(GameObject*)> textOf;
    std::function<bool(const std::string& path)> screenshot;
    std::function<void(bool offline)> setOffline;
    // Whether work that runs on the wall clock (requests, database writes) is still on its way.
    // Headless frames outrun the wall clock, so an expectation whose time is up waits on while
    // such work is busy, up to its time in wall-clock seconds, as it would on a device.
    std::function<bool()> backgroundBusy;
};

class AutomationRunner {
public:
    AutomationRunner(AutomationScript script, AutomationHooks hooks);
    ~AutomationRunner();
    AutomationRunner(const AutomationRunner&) = delete;
    AutomationRunner& operator=(const AutomationRunner&) = delete;

    // Registers the runner with the engine's frame start (order: after input reset).
    void Attach(Engine& engine, int order = 10);
    bool finished() const { return finished_; }
    int exitCode() const { return exitCode_; }
    // Runs this frame's step (Attach calls it for you).
    void Tick();

private:
    enum class Step { Next, NextFrame, Wait };
    Step Execute(const ScriptCommand& c);
    Step Fail(const ScriptCommand& c, const std::string& why);
    Step WaitOrFail(const ScriptCommand& c, const std::string& why);
    GameObject* FindObject(const std::string& name, int occurrence) const;
    Vector2 ToScreen(float x, float yTopDown) const;
    void Finish(int code);

    AutomationScript script_;
    AutomationHooks hooks_;
    Engine* engine_ = nullptr;
    int systemId_ = 0;
    size_t pc_ = 0;
    int phase_ = 0;          // progress within the current command
    double started_ = -1;    // real time the current command began
    std::chrono::steady_clock::time_point startedWall_;  // ... and on the wall clock
    Vector2 point_;
    Vector2 dragFrom_;  // where the drag began (a point, or the object it started on)
    bool finished_ = false;
    int exitCode_ = 0;
    bool yieldNext_ = false;
    struct LogBuffer;
    std::shared_ptr<LogBuffer> log_;
    int logListener_ = 0;
};

}  // namespace engine
