#pragma once
// AudioSourcePool2D: a fixed pool of non-positional effect sources (instances of the
// "Pooled2DAudioSource" template, children of the pool's object), made once and reused.
// Taking a source scans in index order for the first that is not playing and resets it (no clip,
// loop off, pitch 1, volume 1). There is no stealing: with every source playing, nothing is taken
// (silently — the caller's sound is dropped).
// Thread: main thread only. Ownership: the sources are children of the pool's object.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class AudioSourcePool2D : public engine::Behaviour {
public:
    void Init(int poolSize);
    bool GetPooledAudioSource(engine::AudioSource*& source);
    void StopAll();

    std::vector<engine::Ref<engine::AudioSource>> audioSources;
};

// The reset a pooled source gets before each use.
void ResetPooledSource(engine::AudioSource& source);

}  // namespace app
