#pragma once
// Graphics: the program's entry point to drawing. Init makes the device — a window, or with
// `headless` an offscreen software target that needs no display — and hooks one frame's drawing
// into the engine's Render phase (after LateUpdate): RenderSystem::RenderFrame, then the pending
// screenshots, then Present.
// Headless runs draw a frame only when its pixels are read: a pending screenshot, a request for
// the next frame (RequestDraw) or for every frame (SetDrawEveryFrame, for tools that measure
// drawing), or a read-back (ReadScreenPixels, RenderTexture::ReadPixels) after frames went
// undrawn, which draws the scene as it stands first. Everything else (layout, animation, video
// decoding into textures' pictures, audio) runs every frame regardless; textures are uploaded
// when a frame is drawn, so a drawn frame shows each one's current picture.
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
    // The Render phase's step: RenderNow, unless headless and nobody will look at this frame.
    static void RenderFramePhase();
    // Headless: asks for every frame to be drawn (false: only frames whose pixels are read).
    // Window runs draw every frame whatever this says.
    static void SetDrawEveryFrame(bool value);
    static bool drawsEveryFrame();
    // Headless: the next Render phase draws (one frame).
    static void RequestDraw();
    // Headless: draws the scene as it stands when frames went undrawn since the last drawing.
    static void EnsureDrawn();
    // The screen's pixels, top row first. Headless: the current scene (drawn first when the
    // last frame went undrawn), else the last frame drawn.
    static Result<Image> ReadScreenPixels();
};

}  // namespace engine
