#pragma once
// AudioManager: the older, simpler audio manager, placed in a scene: one music source that the
// scene gives it, pooled effects without tokens. The first one that wakes becomes Instance and
// survives scene loads; a later one destroys its own object. When it starts it applies the stored
// effect and music levels to the master mixer, as AdvancedAudioManager does.
// Nothing happens for a missing clip or when no pooled source is free.
// Thread: main thread only.
#include <memory>

#include "app/audio/AudioSourcePool.h"
#include "app/audio/MasterMixer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class AudioManager : public engine::Behaviour {
public:
    static AudioManager* Instance() { return _instance.get(); }

    void PlaySFX(const std::shared_ptr<engine::AudioClip>& clip, float pitch = 1.0f);
    void PlaySFX3D(const std::shared_ptr<engine::AudioClip>& clip, engine::Transform* sourceTransform);
    void PlayMusic(float timeToReach);
    void FadeOutMusic(float timeToReach);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Scene content.
    MasterMixer masterMixer;
    engine::Ref<engine::AudioSource> music;
    engine::Ref<engine::AudioSource> sfx;  // kept for scenes that set it; no operation uses it
    engine::AudioMixerSnapshot musicSnapshot;
    engine::AudioMixerSnapshot noMusicSnapshot;
    int audioPoolSize2D = 5;
    int audioPoolSize3D = 5;
    engine::Ref<AudioSourcePool> _audioSourcePool;

private:
    void Play(engine::AudioSource* source, engine::AudioMixerSnapshot snapShot, float timeToReach);

    static inline engine::Ref<AudioManager> _instance;
};

}  // namespace app
