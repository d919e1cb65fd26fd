/*
 * Builds two fixed lists of audio sources once and lends out idle ones. A source counts as free
 * whenever it is not playing, so a borrower has to start it before the next request, or the same
 * one is handed out again. Each 3D source shares its index with an entry in the follow list, which
 * Update reads to carry playing sources along with their targets.
 */
#include "app/audio/AudioSourcePool.h"

#include "app/audio/AudioTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

using namespace engine;

namespace app {

void AudioSourcePool::InitPools(int audioPoolSize2D, int audioPoolSize3D) {
    if (isPoolsInitialized) {
        Debug::LogWarning("AudioSourcePool has already been initialized!");
        return;
    }
    _poolSize2D = audioPoolSize2D;
    _poolSize3D = audioPoolSize3D;
    GameObject* holder = GameObject::Create("Pooled3DAudioSources", transform());
    _audioSourcePool = holder;
    _audioSourcePoolTransform = holder->transform();
    for (int i = 0; i < _poolSize3D; ++i) {
        GameObject* go = Instantiate(&AudioTemplates::Pooled3DAudioSource, holder->transform());
        _audioSources3D.emplace_back(go->GetComponent<AudioSource>());
        // One empty entry per 3D source keeps both lists equally long, so the loops can use one
        // index for both.
        _followTransforms.emplace_back();
    }
    for (int i = 0; i < _poolSize2D; ++i) {
        GameObject* go = Instantiate(&AudioTemplates::Pooled2DAudioSource, holder->transform());
        _audioSources2D.emplace_back(go->GetComponent<AudioSource>());
    }
    isPoolsInitialized = true;
}

AudioSource* AudioSourcePool::GetPooled2DAudioSource(float pitch) {
    for (auto& ref : _audioSources2D) {
        // Empty refs are skipped, not replaced, so a lost source makes the pool smaller.
        if (!ref || ref->isPlaying()) continue;
        ref->SetPitch(pitch);
        return ref.get();
    }
    return nullptr;
}

AudioSource* AudioSourcePool::GetPooled3DAudioSource(Transform* followTransform) {
    for (size_t i = 0; i < _audioSources3D.size(); ++i) {
        AudioSource* source = _audioSources3D[i].get();
        if (!source || source->isPlaying()) continue;
        if (followTransform) {
            _followTransforms[i] = followTransform;
            // Placed at once, because Update moves a source only while it is playing.
            source->transform()->SetPosition(followTransform->position());
        }
        return source;
    }
    return nullptr;
}

void AudioSourcePool::StopAllSounds() {
    for (auto& ref : _audioSources3D)
        if (ref) ref->Stop();
    for (auto& ref : _audioSources2D)
        if (ref) ref->Stop();
}

void AudioSourcePool::ReturnToPool(AudioSource* audioSource) {
    if (!audioSource || !audioSource->isPlaying()) return;
    audioSource->Stop();
    audioSource->transform()->SetPosition(Vector3{});
}

void AudioSourcePool::Update() {
    for (size_t i = 0; i < _audioSources3D.size(); ++i) {
        AudioSource* source = _audioSources3D[i].get();
        Transform* target = _followTransforms[i].get();
        // An idle source stays where it is, even when its entry still names a target.
        if (source && target && source->isPlaying()) source->transform()->SetPosition(target->position());
    }
}

}  // namespace app
