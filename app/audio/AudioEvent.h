#pragma once
// AudioEvent: a data-driven sound event (a data asset loaded by name through AudioEventLoader).
// Play and Stop do nothing in this base; a concrete kind of event overrides them. The static
// Play(name) / Stop(name) load the named event and call it; NONE, or a name without an asset,
// does nothing.
// Preview (TestPlayOutsideRuntime): a hidden source made on first use from the
// "Pooled2DAudioSource" template plays PreviewClip() with a pitch from `pitch` and `volume`;
// without a clip it warns "Could not play AudioEvent <name>: AudioClip was null!". OnDisable (the
// asset being unloaded) destroys the preview source at once.
// Thread: main thread only. Ownership: assets are shared; the preview source is the asset's.
#include <memory>
#include <string>

#include "app/audio/AudioEventName.h"
#include "app/audio/MinMaxRange.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace app {

class AudioEvent {
public:
    virtual ~AudioEvent();

    virtual void Play() {}
    virtual void Stop() {}

    virtual void TestPlayOutsideRuntime();
    virtual void StopTestPlayOutsideRuntime();
    virtual bool IsTestPlaying() const;
    void OnDisable();

    static void Play(AudioEventName name);
    static void Stop(AudioEventName name);

    std::string name;
    MinMaxRange pitch{1.0f, 1.0f};
    float volume = 1.0f;
    engine::Ref<engine::AudioSource> testAudio;

protected:
    // What the preview plays; a concrete kind gives its clip.
    virtual std::shared_ptr<engine::AudioClip> PreviewClip() const { return nullptr; }
};

}  // namespace app
