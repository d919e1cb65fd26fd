#include "engine/render/Graphics.h"

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

struct Shot {
    std::filesystem::path path;
    std::function<void(const Result<void>&)> done;
};

struct State {
    std::unique_ptr<RenderDevice> device;
    Engine* engine = nullptr;
    int systemId = 0;
    bool videoStarted = false;
    bool headless = false;
    // Headless: frames are drawn only when their pixels are read. `drawEveryFrame` is a standing
    // request, `drawNext` one for the next frame; `stale` says the screen lags the scene (a frame
    // went undrawn since the last drawing).
    bool drawEveryFrame = false;
    bool drawNext = false;
    bool stale = true;
    std::vector<Shot> shots;
};

State& S() {
    static State s;
    return s;
}

void TakeScreenshots(RenderDevice& device) {
    // The list is taken out first, so a done callback may call CaptureScreenshot: its request
    // joins the emptied list for a later frame and does not disturb this loop.
    auto shots = std::move(S().shots);
    S().shots.clear();
    for (auto& shot : shots) {
        Result<void> r = device.SaveScreenshot(shot.path);
        if (shot.done)
            shot.done(r);
        else if (!r)
            Debug::LogError("Screenshot failed: " + shot.path.string() + ": " + r.error());
    }
}

}  // namespace

Result<void> Graphics::Init(bool headless, int width, int height, const std::string& title, bool vsync) {
    Shutdown();
    auto& s = S();
    Result<std::unique_ptr<RenderDevice>> made = Error{""};
    if (headless) {
        made = RenderDevice::CreateOffscreen(width, height);
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Error{std::string("Graphics: video: ") + SDL_GetError()};
        s.videoStarted = true;
        made = RenderDevice::CreateWindowed(title, width, height, vsync);
    }
    if (!made) {
        if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        s.videoStarted = false;
        return Error{made.error()};
    }
    s.device = std::move(*made);
    s.headless = headless;
    s.stale = true;
    Screen::SetSize(s.device->width(), s.device->height());
    if (Engine* e = Engine::Get()) {
        s.engine = e;
        s.systemId = e->AddSystem(Engine::Phase::Render, [] { Graphics::RenderFramePhase(); });
    }
    return Ok();
}

void Graphics::Shutdown() {
    auto& s = S();
    if (s.engine && Engine::Get() == s.engine) s.engine->RemoveSystem(s.systemId);
    s.engine = nullptr;
    s.systemId = 0;
    s.shots.clear();
    s.drawEveryFrame = false;
    s.drawNext = false;
    s.stale = true;
    FontCache::Shutdown();
    s.device.reset();
    if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoStarted = false;
}

bool Graphics::initialized() { return S().device != nullptr; }
RenderDevice* Graphics::device() { return S().device.get(); }

void Graphics::CaptureScreenshot(std::filesystem::path path, std::function<void(const Result<void>&)> done) {
    S().shots.push_back({std::move(path), std::move(done)});
}

int Graphics::pendingScreenshots() { return static_cast<int>(S().shots.size()); }

void Graphics::RenderNow() {
    RenderDevice* device = S().device.get();
    if (!device) return;
    S().stale = false;  // before drawing: a read-back from inside the frame must not draw again
    RenderSystem::RenderFrame(*device);
    if (!S().shots.empty()) TakeScreenshots(*device);
    device->Present();
}

void Graphics::RenderFramePhase() {
    auto& s = S();
    if (!s.device) return;
    if (s.headless && !s.drawEveryFrame && !s.drawNext && s.shots.empty()) {
        s.stale = true;
        return;
    }
    s.drawNext = false;
    RenderNow();
}

bool Graphics::drawsEveryFrame() { return !S().headless || S().drawEveryFrame; }
void Graphics::SetDrawEveryFrame(bool value) { S().drawEveryFrame = value; }
void Graphics::RequestDraw() { S().drawNext = true; }

void Graphics::EnsureDrawn() {
    if (S().device && S().headless && S().stale) RenderNow();
}

Result<Image> Graphics::ReadScreenPixels() {
    RenderDevice* device = S().device.get();
    if (!device) return Error{"Graphics: not initialised"};
    EnsureDrawn();
    return device->ReadPixels();
}

}  // namespace engine
