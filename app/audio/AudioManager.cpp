/*
 * Awake claims the single instance, fills in missing snapshots and builds the pool, after which
 * effects borrow a source from the pool and music is switched by mixer transitions. Effects
 * requested before Awake has run are dropped, since there is no pool yet. Fading out moves only
 * the mixer, so the music source keeps running and PlayMusic brings it back without a restart.
 */
#include "app/audio/AudioManager.h"

#include "app/audio/VolumeConverter.h"
#include "app/parental/SettingsWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace app {

void AudioManager::Awake() {
    if (_instance && _instance.get() != this) {
        Object::Destroy(gameObject());
        // Leaving here keeps a duplicate from adding a pool of its own or replacing _instance.
        return;
    }
    _instance = this;
    SceneManager::DontDestroyOnLoad(gameObject());
    // A scene that names no snapshots gets the app's own.
    if (!musicSnapshot) musicSnapshot = masterMixer.FindSnapshot(MasterMixer::kMusic1Snapshot);
    if (!noMusicSnapshot) noMusicSnapshot = masterMixer.FindSnapshot(MasterMixer::kNoMusicSnapshot);
    auto* pool = gameObject()->AddComponent<AudioSourcePool>();
    _audioSourcePool = pool;
    pool->InitPools(audioPoolSize2D, audioPoolSize3D);
}

void AudioManager::Start() {
    // Keeps a duplicate from touching the mixer if its Start still runs after Awake asked for its
    // destruction.
    if (_instance.get() != this) return;
    masterMixer.SetFloat(MasterMixer::kSfxLevelParameter,
                         VolumeConverter::LinearToDecibel(SettingsWindow::GetStoredSfxLevel()));
    masterMixer.SetFloat(MasterMixer::kMusicLevelParameter,
                         VolumeConverter::LinearToDecibel(SettingsWindow::GetStoredMusicLevel()));
}

void AudioManager::OnDestroy() {
    // A duplicate being destroyed must leave _instance pointing at the first manager.
    if (_instance.get() == this) _instance = nullptr;
}

void AudioManager::PlaySFX(const std::shared_ptr<AudioClip>& clip, float pitch) {
    if (!clip || !_audioSourcePool) return;
    AudioSource* source = _audioSourcePool->GetPooled2DAudioSource(pitch);
    if (!source) return;
    source->SetClip(clip);
    source->Play();
}

void AudioManager::PlaySFX3D(const std::shared_ptr<AudioClip>& clip, Transform* sourceTransform) {
    if (!clip || !_audioSourcePool) return;
    AudioSource* source = _audioSourcePool->GetPooled3DAudioSource(sourceTransform);
    if (!source) return;
    source->SetClip(clip);
    source->Play();
}

void AudioManager::Play(AudioSource* source, AudioMixerSnapshot snapShot, float timeToReach) {
    // A source that is already playing is not restarted. With no source the snapshot transition
    // still takes place.
    if (source && !source->isPlaying()) source->Play();
    masterMixer.TransitionTo(snapShot, timeToReach);
}

void AudioManager::PlayMusic(float timeToReach) { Play(music.get(), musicSnapshot, timeToReach); }

void AudioManager::FadeOutMusic(float timeToReach) { masterMixer.TransitionTo(noMusicSnapshot, timeToReach); }

}  // namespace app

