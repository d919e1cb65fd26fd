#pragma once
// Graphics: the program's entry point to drawing. Init makes the device — a window, or with
// `headless` an offscreen software target that needs no display — and hooks one frame's drawing
// into the engine's Render phase (after LateUpdate): RenderSystem::RenderFrame, then the pending
// screenshots, then Present. Headless runs draw every frame too, so a screenshot always shows
// the current frame.
// Screen: the window's drawable size is copied into Screen every frame (resizes follow); the
// offscreen target follows Screen instead (Screen::SetSize resizes it).
// Order: Init after the Engine exists (else nothing is hooked and RenderNow must be called by
// hand); Shutdown before the Engine goes.
// Thread: main thread only.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/assets/Image.h"
#include "engine/core/Result.h"

namespace engine {

class RenderDevice;

class Graphics {
public:
    static Result<void> Init(bool headless, int width, int height, const std::string& title = "Tumsapp",
                             bool vsync = true);
    static void Shutdown();
    static bool initialized();
    static RenderDevice* device();

    // Writes a PNG of this frame once it is drawn (a temporary file renamed into place). `done`
    // hears the outcome; without it a failure is logged.
    static void CaptureScreenshot(std::filesystem::path path, std::function<void(const Result<void>&)> done = {});
    static int pendingScreenshots();

    // Draws one frame now: the cameras and overlays, the pending screenshots, then Present.
    static void RenderNow();
    // The screen's pixels, top row first. Headless: the last frame drawn.
    static Result<Image> ReadScreenPixels();
};

}  // namespace engine
