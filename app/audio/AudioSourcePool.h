#pragma once
// AudioSourcePool: the older manager's pools, without tokens. InitPools makes one child object
// "Pooled3DAudioSources" holding every pooled source, 2D and 3D alike (the 3D ones first), once;
// a second call warns "AudioSourcePool has already been initialized!" and changes nothing.
// Taking a source gives the first that is not playing (no reset besides the 2D pitch), or null.
// A 3D slot taken with a transform follows it every frame while it plays; taken without one, it
// keeps following the target it had before.
// Thread: main thread only. Ownership: sources are children of the pool's object.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace app {

class AudioSourcePool : public engine::Behaviour {
public:
    void InitPools(int audioPoolSize2D, int audioPoolSize3D);
    engine::AudioSource* GetPooled2DAudioSource(float pitch);
    engine::AudioSource* GetPooled3DAudioSource(engine::Transform* followTransform);
    void StopAllSounds();
    // Stops a playing source and puts it back at the origin; an idle source is left as it is.
    void ReturnToPool(engine::AudioSource* audioSource);
    void Update() override;

    int _poolSize2D = 0;
    int _poolSize3D = 0;
    engine::Ref<engine::GameObject> _audioSourcePool;
    engine::Ref<engine::Transform> _audioSourcePoolTransform;
    std::vector<engine::Ref<engine::AudioSource>> _audioSources2D;
    std::vector<engine::Ref<engine::AudioSource>> _audioSources3D;
    std::vector<engine::Ref<engine::Transform>> _followTransforms;
    bool isPoolsInitialized = false;
};

}  // namespace app
