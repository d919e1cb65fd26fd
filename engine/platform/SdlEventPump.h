#pragma once
// SdlEventPump: turns SDL's events into the engine's input state and app events, once per frame
// at the start of the frame (window runs only). Window focus and minimising pause and resume the
// app; a close request quits; a resize updates Screen. Mouse positions are converted to the
// engine's bottom-left origin. Touches come as touches (and mouse button 0 for the first finger,
// via Input); SDL's mouse events synthesised from touches are dropped so nothing counts twice.
// Thread: main thread only (SDL's event queue).
#include <functional>

namespace engine {

class Engine;

class SdlEventPump {
public:
    void Attach(Engine& engine, int order = -50);
    void Pump();
    // Called on window resize with the new drawable size (the renderer adjusts its target).
    std::function<void(int width, int height)> onResize;

private:
    Engine* engine_ = nullptr;
};

}  // namespace engine
