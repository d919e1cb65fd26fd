#pragma once
// FrameHook: a per-frame step that registers itself with the running Engine on first use
// (Engine::AddSystem) and notices when that Engine is gone, so the next Engine (tests make one
// per case) gets its own registration and nothing left over from the old one is stepped.
// Thread: main thread only. Ownership: the hook belongs to a module-level singleton.
#include <functional>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

class FrameHook {
public:
    // `onEngineGone` runs when the Engine the hook was registered with is destroyed.
    FrameHook(Engine::Phase phase, int order, std::function<void()> step, std::function<void()> onEngineGone);
    ~FrameHook();
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

    // Registers with the current Engine unless already registered; false when no Engine runs.
    bool Ensure();
    bool registered() const { return !registration_.expired(); }

private:
    struct Registration;
    Engine::Phase phase_;
    int order_;
    std::function<void()> step_;
    std::function<void()> onEngineGone_;
    std::weak_ptr<Registration> registration_;
};

}  // namespace engine
