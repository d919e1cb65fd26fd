#pragma once
// SimpleAudioManager: a one-shot player made on first use: an object "SimpleAudioManager (Gen)"
// in the current scene with one audio source routed to the effects group
// ("Master/SFXSetting/SFX"). Play overlaps whatever already plays and returns the clip's length.
// It goes with its scene; the next use after that makes a new one.
// Thread: main thread only.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class SimpleAudioManager : public engine::Behaviour {
public:
    static SimpleAudioManager* Instance();

    // Seconds the clip lasts (0 for none).
    float Play(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1.0f);

    void OnDestroy() override;

    engine::Ref<engine::AudioSource> _audioSource;

private:
    static inline engine::Ref<SimpleAudioManager> _instance;
};

}  // namespace app
