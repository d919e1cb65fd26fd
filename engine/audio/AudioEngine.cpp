/*
 * Owns the mixer and the output device and drives both from the frame loop. Init picks a real or
 * null device, each pulling sound through a callback into the mixer; Attach then registers a step
 * that calls Advance at the end of each frame. The callback holds a plain pointer to the mixer, so
 * the device must be closed before the mixer is destroyed.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
AudioEngine* gCurrent = nullptr;
}

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine() { Shutdown(); }

AudioEngine* AudioEngine::Current() { return gCurrent; }

void AudioEngine::Init(bool headless) {
    // Init may be called again: the old device goes first, while an Attach registration stays in
    // place.
    CloseDevice();
    Microphone::SetHeadless(headless);
    if (!headless) {
        auto sdl = std::make_unique<SdlAudioDevice>();
        mixer_ = std::make_unique<AudioMixer>(sdl->sampleRate());
        AudioMixer* mixer = mixer_.get();
        auto opened = sdl->Open([mixer](float* out, int frames) { mixer->Render(out, frames); });
        if (opened) {
            device_ = std::move(sdl);
        } else {
            Debug::LogWarning("Audio: " + opened.error() + "; playing through the null device instead");
            mixer_.reset();
        }
    }
    // Reached when headless or when the real device failed to open. The mixer is built anew
    // because it must match this device's sample rate.
    if (!device_) {
        auto null = std::make_unique<NullAudioDevice>();
        mixer_ = std::make_unique<AudioMixer>(null->sampleRate());
        AudioMixer* mixer = mixer_.get();
        (void)null->Open([mixer](float* out, int frames) { mixer->Render(out, frames); });
        nullDevice_ = null.get();
        device_ = std::move(null);
    }
    AddDefaultLayout();
    mixer_->SetListenerVolume(AudioListener::volume());
    gCurrent = this;
}

void AudioEngine::AddDefaultLayout() {
    AudioMixer& m = *mixer_;
    auto sfxSetting = m.AddGroup("Master/SFXSetting");
    m.AddGroup("Master/SFXSetting/SFX");
    auto music1 = m.AddGroup("Master/Music1");
    auto music2 = m.AddGroup("Master/Music2");
    // One exposed name can drive several groups: musicLevel covers both music groups.
    m.ExposeParameter("sfxLevel", {sfxSetting});
    m.ExposeParameter("musicLevel", {music1, music2});
}

void AudioEngine::Attach(Engine& engine) {
    // Detaching first prevents a second registration, which would advance the sound twice per
    // frame.
    Detach();
    frameLoop_ = &engine;
    systemId_ = engine.AddSystem(Engine::Phase::EndFrame, [this] {
        const bool paused = frameLoop_->paused();
        // The device is told only when the pause state changes, but Advance runs in paused frames
        // too, on unscaled time.
        if (paused != paused_) SetPaused(paused);
        paused_ = paused;
        Advance(Time::unscaledDeltaTime);
    }, 100);
}

void AudioEngine::Detach() {
    // The frame loop may already be gone (tests end it first); then there is nothing to remove.
    if (frameLoop_ && Engine::Get() == frameLoop_) frameLoop_->RemoveSystem(systemId_);
    frameLoop_ = nullptr;
    systemId_ = 0;
}

void AudioEngine::Shutdown() {
    Detach();
    CloseDevice();
}

void AudioEngine::CloseDevice() {
    // Cleared only if this engine is the current one, so closing an older engine does not unset a
    // newer one.
    if (gCurrent == this) gCurrent = nullptr;
    if (device_) device_->Close();  // the audio thread has stopped once this returns
    Microphone::Shutdown();
    device_.reset();
    mixer_.reset();
    nullDevice_ = nullptr;
}

void AudioEngine::Advance(double seconds) {
    // The mixer and device are set and cleared together, so this one check covers both before Init
    // and after Shutdown.
    if (!mixer_) return;
    Microphone::Pump();
    mixer_->Update(seconds);
    device_->Advance(seconds);
    // Voices that ended in this mix read as stopped before the frame's components run.
    mixer_->Update(0.0);
}

void AudioEngine::SetPaused(bool paused) {
    if (device_) device_->SetPaused(paused);
}

}  // namespace engine
