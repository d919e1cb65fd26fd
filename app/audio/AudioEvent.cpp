/*
 * Named calls go through AudioEventLoader to the virtual Play or Stop of a shared asset, while
 * previews run on testAudio, a source that is made once, reused by later previews and torn down by
 * OnDisable.
 */
#include "app/audio/AudioEvent.h"

#include "app/audio/AudioEventLoader.h"
#include "app/audio/AudioTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace app {

// If OnDisable has already run, this second run does nothing, because testAudio is null by then.
AudioEvent::~AudioEvent() { OnDisable(); }

void AudioEvent::Play(AudioEventName eventName) {
    if (eventName == AudioEventName::NONE) return;
    if (auto event = AudioEventLoader::Load(eventName)) event->Play();
}

void AudioEvent::Stop(AudioEventName eventName) {
    if (eventName == AudioEventName::NONE) return;
    if (auto event = AudioEventLoader::Load(eventName)) event->Stop();
}

void AudioEvent::TestPlayOutsideRuntime() {
    if (!testAudio) {
        if (!World::Exists()) return;
        GameObject* go = Instantiate(&AudioTemplates::Pooled2DAudioSource);
        go->SetName("AudioEvent preview");
        SceneManager::DontDestroyOnLoad(go);  // belongs to the asset, not to a scene
        testAudio = go->GetComponent<AudioSource>();
        testAudio->SetPlayOnAwake(false);
        testAudio->SetSpatialBlend(0.0f);
    }
    // Pitch, volume and clip are set again for each preview, so changes to the asset are heard
    // without making a new source.
    testAudio->SetPitch(pitch.GetRandomValue());
    testAudio->SetVolume(volume);
    testAudio->SetClip(PreviewClip());
    if (!testAudio->clip()) {
        Debug::LogWarning("Could not play AudioEvent " + name + ": AudioClip was null!");
        return;
    }
    testAudio->Play();
}

void AudioEvent::StopTestPlayOutsideRuntime() {
    if (IsTestPlaying()) testAudio->Stop();
}

bool AudioEvent::IsTestPlaying() const { return testAudio && testAudio->isPlaying(); }

void AudioEvent::OnDisable() {
    // The object is destroyed only while a World exists, but the Ref is cleared either way, so
    // IsTestPlaying returns false afterwards.
    if (testAudio && World::Exists()) Object::DestroyImmediate(testAudio->gameObject());
    testAudio = nullptr;
}

}  // namespace app
