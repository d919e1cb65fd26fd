#pragma once
// IntroMusicFader: fades the start-up music in. On wake it takes the audio source of its own
// object and keeps the object across scene loads; every frame the volume moves toward 1 by the
// frame time's share of what is left (volume += (1 - volume) * clamp(deltaTime, 0, 1)), so it
// rises quickly at first and settles softly.
// Thread: main thread only.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class IntroMusicFader : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    engine::Ref<engine::AudioSource> audioSource;
    bool changingScene = false;  // kept for scenes that set it; nothing reads it
};

}  // namespace app
