/*
 * Connects the render function to SDL's pull callback: Open starts the audio subsystem and a
 * running device, the callback fills each buffer, and Close undoes whatever part of Open
 * succeeded.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <string>

namespace engine {

SdlAudioDevice::~SdlAudioDevice() { Close(); }

Result<void> SdlAudioDevice::Open(RenderFunction render) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Error{std::string("SDL audio: ") + SDL_GetError()};
    subsystem_ = true;
    // Set before the device exists, because the callback calls it without a null check.
    render_ = std::move(render);
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        std::string error = std::string("SDL audio: cannot open the output device: ") + SDL_GetError();
        Close();
        return Error{error};
    }
    // SDL opens devices paused; the callback starts only after this.
    SDL_PauseAudioDevice(device_, 0);
    return Ok();
}

void SdlAudioDevice::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback to finish
    device_ = 0;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    render_ = nullptr;
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // Converts bytes to stereo frames of 8 bytes: 4096 bytes are 512 frames.
    device->render_(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace engine
