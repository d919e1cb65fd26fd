#pragma once
// AudioSourcePool3D: a fixed pool of positional effect sources (instances of the
// "Pooled3DAudioSource" template, children of the pool's object), taken like the 2D pool's.
// A source taken to follow a scene object moves to it when taken and then every frame while it
// plays; a source taken for a point is placed there and follows nothing. When every source plays,
// the follow request is dropped silently, the point request with a warning (raise the manager's
// audioPoolSize3D).
// Thread: main thread only. Ownership: the sources are children of the pool's object; follow
// targets are only known (Ref), never owned.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace app {

class AudioSourcePool3D : public engine::Behaviour {
public:
    void Init(int poolSize);
    bool GetPooledAudioSource(engine::AudioSource*& source, engine::Transform* followTransform);
    bool GetPooledAudioSource(engine::AudioSource*& source, engine::Vector3 soundOrigin);
    void StopAll();
    void Update() override;

    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    std::vector<engine::Ref<engine::Transform>> audioSrcTransforms;
    std::vector<engine::Ref<engine::Transform>> followTransforms;

private:
    int TakeFreeSlot();
};

}  // namespace app
