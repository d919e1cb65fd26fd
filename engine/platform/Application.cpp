#include "engine/platform/Application.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/DataDirectory.h"

#ifndef TUMS_VERSION
// A build can define its own TUMS_VERSION; this value is the fallback.
#define TUMS_VERSION "0.1.0"
#endif

namespace engine {

bool Application::focused_ = true;
int Application::targetFrameRate = 60;

void Application::Quit() {
    if (auto* e = Engine::Get()) e->Quit();
}

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

bool Application::isMobilePlatform() {
    auto p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

std::string Application::persistentDataPath() { return DataDirectory::Get().string(); }

void Application::OpenURL(const std::string& url) { (void)UrlOpener::Open(url); }  // refusals are logged there

bool Application::isPaused() { return Engine::Get() && Engine::Get()->paused(); }

std::string Application::version() { return TUMS_VERSION; }

std::string Application::engineVersion() {
    SDL_version linked;
    SDL_GetVersion(&linked);
    return std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." + std::to_string(linked.patch);
}

}  // namespace engine
