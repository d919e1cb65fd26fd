/*
 * Tracks the enabled listeners and passes the global volume and the mix analysis calls on to the
 * current engine's mixer. Enabling appends to the list and disabling or destroying removes from
 * it, so the front entry is the one enabled longest.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"

namespace engine {
namespace {
// Kept here as well as in the mixer, so the level survives an engine that starts later.
float gVolume = 1.0f;
}

std::vector<AudioListener*>& AudioListener::Enabled() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

AudioListener* AudioListener::active() { return Enabled().empty() ? nullptr : Enabled().front(); }

float AudioListener::volume() { return gVolume; }

void AudioListener::SetVolume(float linear) {
    // Negative values are stored as 0; with no current engine only this stored copy changes.
    gVolume = std::max(0.0f, linear);
    if (auto* audio = AudioEngine::Current()) audio->mixer().SetListenerVolume(gVolume);
}

void AudioListener::GetOutputData(std::span<float> out, int channel) {
    // Zeroed first, so callers get silence when no engine is current.
    std::fill(out.begin(), out.end(), 0.0f);
    if (auto* audio = AudioEngine::Current()) audio->mixer().GetOutputData(out, channel);
}

void AudioListener::GetSpectrumData(std::span<float> out, int channel, FFTWindow window) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (auto* audio = AudioEngine::Current()) audio->mixer().GetSpectrumData(out, channel, window);
}

AudioListener::~AudioListener() { OnDisable(); }

void AudioListener::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void AudioListener::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace engine
