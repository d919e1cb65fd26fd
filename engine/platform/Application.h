#pragma once
// Application: what the components ask of the running program — quit, the platform, the private
// data path, opening an address, focus and pause state.
// Thread: main thread only.
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
public:
    static void Quit();
    static RuntimePlatform platform();
    static bool isMobilePlatform();
    static std::string persistentDataPath();
    static void OpenURL(const std::string& url);
    static bool isFocused() { return focused_; }
    static bool isPaused();
    static std::string version();
    // The version of the media layer the engine runs on (the linked SDL, "2.26.5").
    static std::string engineVersion();
    static int targetFrameRate;

    // Set by the event pump.
    static void SetFocused(bool focused) { focused_ = focused; }

private:
    static bool focused_;
};

}  // namespace engine
