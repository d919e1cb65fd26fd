#pragma once
// AudioEngine: the audio of one run — the output device, the mixer and the microphone pump.
// Init(headless) opens the SDL device, or the null device in headless runs (or when SDL audio
// cannot open: a line is logged and the run goes on silently but still mixes). The engine calls
// Advance(deltaTime) once a frame: it moves mixer transitions on, and the null device mixes
// exactly that much sound.
// The default mixer layout: "Master", "Master/SFXSetting", "Master/SFXSetting/SFX",
// "Master/Music1", "Master/Music2"; exposed parameters "sfxLevel" (on SFXSetting) and
// "musicLevel" (on both music groups, so music snapshots can fade the groups independently).
// The app adds its own groups and snapshots to mixer().
// Attach(engine) hooks Advance into the end of every frame with the frame's unscaled step, and
// pauses the device while the app is in the background.
// Thread: main thread. Ownership: one engine at a time is Current(); components reach the
// mixer through it.
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine {

class Engine;

class AudioEngine {
public:
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The engine most recently initialised and not yet shut down, or null.
    static AudioEngine* Current();

    // Again: starts afresh (new device and mixer; voices end), staying attached.
    void Init(bool headless);
    void Shutdown();  // detaches and closes
    bool initialised() const { return mixer_ != nullptr; }

    void Attach(Engine& engine);
    void Detach();

    void Advance(double seconds);
    // Application pause: the device stops pulling sound; voices keep their places.
    void SetPaused(bool paused);

    AudioMixer& mixer() { return *mixer_; }
    const AudioMixer& mixer() const { return *mixer_; }
    AudioDevice& device() { return *device_; }
    // The null device when that is what plays (headless runs and tests), else null.
    NullAudioDevice* nullDevice() { return nullDevice_; }

private:
    void AddDefaultLayout();
    void CloseDevice();

    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<AudioMixer> mixer_;
    NullAudioDevice* nullDevice_ = nullptr;
    Engine* frameLoop_ = nullptr;
    int systemId_ = 0;
    bool paused_ = false;
};

}  // namespace engine
