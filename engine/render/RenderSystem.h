#pragma once
// RenderSystem: what one frame draws, in order:
//   1. cameras with a targetTexture, by depth, each into its texture;
//   2. the screen's cameras by depth (lowest first): clear as each says, then its sprites and
//      world renderers (lines, particles, world text) in one sorted order (see WorldRenderer);
//   3. screen overlays (the UI's canvases) by their sorting order, lowest first, on top.
// Graphics runs it in the engine's Render phase; tests and tools may call RenderFrame directly.
// Overlays register themselves (the UI module implements them), so this module knows nothing of
// the UI.
// Thread: main thread. Ownership: the overlay list holds no ownership; an overlay removes itself
// before it goes.
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;

class IScreenOverlay {
public:
    virtual ~IScreenOverlay() = default;
    virtual int overlaySortingOrder() const = 0;
    virtual void RenderOverlay(RenderDevice& device) = 0;
};

class RenderSystem {
public:
    static void RenderFrame(RenderDevice& device);
    // One camera's clear, sprites and world renderers into the device's current target.
    static void RenderCamera(RenderDevice& device, const Camera& camera);

    static void AddOverlay(IScreenOverlay* overlay);
    static void RemoveOverlay(IScreenOverlay* overlay);

    // Counters of the last RenderFrame (draw calls, culled quads, texture uploads).
    static const RenderStats& lastFrameStats();
};

}  // namespace engine
