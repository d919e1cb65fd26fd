/*
 * Lends positional sources from three parallel lists, joined by slot index: the source, its
 * transform and the target it follows. Both ways of taking one first ask TakeFreeSlot for an idle,
 * reset source, then write the follow entry and the position. Update then moves playing sources to
 * their targets. A slot is held only by playing, so the caller has to start the source before
 * asking again.
 */
#include "app/audio/AudioSourcePool3D.h"

#include "app/audio/AudioSourcePool2D.h"
#include "app/audio/AudioTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

using namespace engine;

namespace app {

void AudioSourcePool3D::Init(int poolSize) {
    for (int i = 0; i < poolSize; ++i) {
        GameObject* go = Instantiate(&AudioTemplates::Pooled3DAudioSource, transform());
        audioSources.emplace_back(go->GetComponent<AudioSource>());
        audioSrcTransforms.emplace_back(go->transform());
        followTransforms.emplace_back();
    }
}

// Gives the index rather than the source, because the callers also need the transform and follow
// entries of that slot; -1 means no source is idle.
int AudioSourcePool3D::TakeFreeSlot() {
    for (size_t i = 0; i < audioSources.size(); ++i) {
        AudioSource* candidate = audioSources[i].get();
        if (!candidate || candidate->isPlaying()) continue;
        ResetPooledSource(*candidate);
        return static_cast<int>(i);
    }
    return -1;
}

bool AudioSourcePool3D::GetPooledAudioSource(AudioSource*& source, Transform* followTransform) {
    source = nullptr;
    const int slot = TakeFreeSlot();
    if (slot < 0) return false;
    // Written even when null, so a reused slot does not go on following the target of its previous
    // sound.
    followTransforms[size_t(slot)] = followTransform;
    // Placed at once too, so the first sound already comes from where its object is.
    if (followTransform && audioSrcTransforms[size_t(slot)])
        audioSrcTransforms[size_t(slot)]->SetPosition(followTransform->position());
    source = audioSources[size_t(slot)].get();
    return true;
}

bool AudioSourcePool3D::GetPooledAudioSource(AudioSource*& source, Vector3 soundOrigin) {
    source = nullptr;
    const int slot = TakeFreeSlot();
    if (slot < 0) {
        Debug::LogWarning("AudioSourcePool3D: all 3D audio sources in the pool are busy; "
                          "raise audioPoolSize3D on the AdvancedAudioManager template");
        return false;
    }
    // Without this, Update would pull the sound away from soundOrigin to the slot's earlier
    // target.
    followTransforms[size_t(slot)] = nullptr;
    if (audioSrcTransforms[size_t(slot)]) audioSrcTransforms[size_t(slot)]->SetPosition(soundOrigin);
    source = audioSources[size_t(slot)].get();
    return true;
}

void AudioSourcePool3D::StopAll() {
    for (size_t i = 0; i < audioSources.size(); ++i) {
        if (audioSources[i]) audioSources[i]->Stop();
        // Forgetting the target too means a source started again without being taken anew stays
        // where it is.
        followTransforms[i] = nullptr;
    }
}

void AudioSourcePool3D::Update() {
    for (size_t i = 0; i < audioSources.size(); ++i) {
        Transform* target = followTransforms[i].get();
        AudioSource* source = audioSources[i].get();
        // An idle slot may still hold a target; it is ignored until the slot plays or is taken
        // again.
        if (target && source && source->isPlaying() && audioSrcTransforms[i])
            audioSrcTransforms[i]->SetPosition(target->position());
    }
}

}  // namespace app
