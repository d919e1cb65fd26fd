#include "engine/anim/FrameHook.h"

#include <utility>

namespace engine {

// Owned by the system function the Engine stores; the Engine's end destroys it, and with it
// the hook's registration.
struct FrameHook::Registration {
    FrameHook* hook = nullptr;
    ~Registration() {
        if (hook && hook->onEngineGone_) hook->onEngineGone_();
    }
};

FrameHook::FrameHook(Engine::Phase phase, int order, std::function<void()> step, std::function<void()> onEngineGone)
    : phase_(phase), order_(order), step_(std::move(step)), onEngineGone_(std::move(onEngineGone)) {}

FrameHook::~FrameHook() {
    if (auto r = registration_.lock()) r->hook = nullptr;
}

bool FrameHook::Ensure() {
    if (!registration_.expired()) return true;
    Engine* engine = Engine::Get();
    if (!engine) return false;
    auto reg = std::make_shared<Registration>();
    reg->hook = this;
    registration_ = reg;
    engine->AddSystem(phase_, [reg, this] {
        if (reg->hook) step_();
    }, order_);
    return true;
}

}  // namespace engine
