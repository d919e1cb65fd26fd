#pragma once
// SdlAudioDevice: the system's default output through SDL2, float32 stereo at 48 kHz (SDL
// converts if the hardware differs). SDL's audio thread calls the render function.
// Thread: Open/Close/SetPaused on the main thread. Ownership: opens and closes SDL's audio
// subsystem (reference-counted, so other SDL users are unaffected).
#include <SDL.h>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kBufferFrames = 512;  // ~11 ms: short enough for a tap to feel instant

    ~SdlAudioDevice() override;
    Result<void> Open(RenderFunction render) override;
    void Close() override;
    void Advance(double) override {}
    void SetPaused(bool paused) override;
    int sampleRate() const override { return kSampleRate; }
    std::string_view name() const override { return "SDL"; }

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    RenderFunction render_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
};

}  // namespace engine
