#pragma once
// Microphone: records from a capture device into a mono clip of a fixed length (looping or not).
// The device's thread hands samples over through a lock-free ring; Pump (once a frame, from
// AudioEngine::Advance) writes them into the clip, so the clip is only touched on the main thread.
// Without a usable device — a machine without a microphone, CI, headless runs — Start logs a
// clear line and returns a silent clip of the asked length, so a caller can go on.
// Headless runs list only test devices (AddTestDevice), which record what InjectSamples feeds.
// Thread: main thread, except InjectSamples (one feeding thread at a time).
// Limits: 1–3600 s, 1000–384000 Hz; one recording at a time.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Microphone {
public:
    static std::vector<std::string> devices();
    // An empty name means the first device. Null only for impossible arguments.
    static std::shared_ptr<AudioClip> Start(std::string_view deviceName, bool loop, int lengthSec, int frequency);
    static void End(std::string_view deviceName);
    static bool IsRecording(std::string_view deviceName);
    // The frame of the clip that the next sample will be written to.
    static int GetPosition(std::string_view deviceName);

    // Engine hooks.
    static void Pump();
    static void SetHeadless(bool headless);
    static void Shutdown();

    // Test hooks: a named device that exists only for this process, fed by InjectSamples.
    static void AddTestDevice(std::string name);
    static void ClearTestDevices();
    // Mono samples, as if captured; false when no test device is recording.
    static bool InjectSamples(std::span<const float> samples);
};

}  // namespace engine
