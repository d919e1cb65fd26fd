/*
 * Fills a list with sources at Init and lends out the first idle one; nothing records a loan, so
 * only playing takes a source out of circulation.
 */
#include "app/audio/AudioSourcePool2D.h"

#include "app/audio/AudioTemplates.h"
#include "engine/core/Prefab.h"

using namespace engine;

namespace app {

void ResetPooledSource(AudioSource& source) {
    source.SetClip(nullptr);
    source.SetLoop(false);
    source.SetPitch(1.0f);
    source.SetVolume(1.0f);
}

void AudioSourcePool2D::Init(int poolSize) {
    // Sources are appended, so calling Init with 5 twice gives a pool of 10.
    for (int i = 0; i < poolSize; ++i) {
        GameObject* go = Instantiate(&AudioTemplates::Pooled2DAudioSource, transform());
        audioSources.emplace_back(go->GetComponent<AudioSource>());
    }
}

bool AudioSourcePool2D::GetPooledAudioSource(AudioSource*& source) {
    source = nullptr;
    for (auto& ref : audioSources) {
        AudioSource* candidate = ref.get();
        if (!candidate || candidate->isPlaying()) continue;
        // Resetting on taking means a source that simply played to its end needs no cleanup. The
        // mixer group and spatial blend stay as the template set them.
        ResetPooledSource(*candidate);
        source = candidate;
        return true;
    }
    return false;
}

void AudioSourcePool2D::StopAll() {
    for (auto& ref : audioSources)
        if (ref) ref->Stop();
}

}  // namespace app
