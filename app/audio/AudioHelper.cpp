/*
 * Sounds take one of two routes here: clips go through Play2D to the manager's pool, and events go
 * through AudioEvent. Awake registers the operations under string names, wrapping those that need
 * an argument in a lambda that unpacks it from a std::any. ListenTo ties such a name and argument
 * to a button, and each click calls the operation by that name.
 */
#include "app/audio/AudioHelper.h"

#include "app/audio/AdvancedAudioManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace app {

namespace {
void Play2D(const AudioHelper::Clip& clip, float pitch) {
    if (!clip) return;
    // Instance can be null, for example once the app is quitting, and the sound is then dropped.
    // The returned token is not kept, so callers cannot stop or fade a sound started here.
    if (auto* manager = AdvancedAudioManager::Instance()) manager->PlaySFX2D(clip, pitch, false, 1.0f);
}

template <typename T>
const T* ArgumentAs(const std::any& argument) {
    // The pointer form of any_cast returns null on a mismatch instead of throwing. The type must
    // match exactly: an index stored as a long is not found as an int.
    return std::any_cast<T>(&argument);
}
}  // namespace

void AudioHelper::PlaySfx2D(const Clip& clip) { Play2D(clip, 1.0f); }

void AudioHelper::PlaySfx2DRandomPitch(const Clip& clip) {
    // Tested before the draw, so a null clip does not use up a random number.
    if (clip) Play2D(clip, Random::Range(kRandomPitchMin, kRandomPitchMax));
}

void AudioHelper::PlaySfx2DDownPitched(const Clip& clip) { Play2D(clip, kDownPitch); }

void AudioHelper::PlayWalkAudio(const Clip& clip) { Play2D(clip, 1.0f); }

void AudioHelper::PlayAudioEvent(AudioEvent* audioEvent) {
    if (audioEvent) audioEvent->Play();
}

void AudioHelper::StopAudioEvent(AudioEvent* audioEvent) {
    if (audioEvent) audioEvent->Stop();
}

void AudioHelper::PlayAudioEvent(const AudioEventNameField& audioEventName) {
    AudioEvent::Play(audioEventName.audioEventName());
}

const AudioEventNameField* AudioHelper::EventAt(int index) const {
    if (index < 0 || index >= static_cast<int>(audioEvents.size())) return nullptr;
    return &audioEvents[size_t(index)];
}

void AudioHelper::PlayAudioEventFromAudioEventsList(int index) {
    if (const AudioEventNameField* field = EventAt(index)) AudioEvent::Play(field->audioEventName());
}

void AudioHelper::StopAudioEventFromAudioEventsList(int index) {
    if (const AudioEventNameField* field = EventAt(index)) AudioEvent::Stop(field->audioEventName());
}

void AudioHelper::UnloadUnusedAssets() { Resources::UnloadUnused(); }

void AudioHelper::ListenTo(ui::Button* button, std::string operation, std::any argument) {
    if (!button) return;
    // The closure owns the name and the argument, because clicks come after this call has
    // returned.
    button->onClick.Add(this, [this, operation = std::move(operation), argument = std::move(argument)] {
        CallOperation(operation, argument);
    });
}

void AudioHelper::Awake() {
    // Adapts a method that takes a clip to the std::any form. op is captured by value because the
    // returned lambda runs after this one has finished, and an argument that does not hold a Clip
    // is ignored.
    auto withClip = [this](void (AudioHelper::*op)(const Clip&)) {
        return [this, op](const std::any& a) {
            if (auto* clip = ArgumentAs<Clip>(a)) (this->*op)(*clip);
        };
    };
    RegisterOperation("PlaySfx2D", withClip(&AudioHelper::PlaySfx2D));
    RegisterOperation("PlaySfx2DRandomPitch", withClip(&AudioHelper::PlaySfx2DRandomPitch));
    RegisterOperation("PlaySfx2DDownPitched", withClip(&AudioHelper::PlaySfx2DDownPitched));
    RegisterOperation("PlayWalkAudio", withClip(&AudioHelper::PlayWalkAudio));
    RegisterOperation("PlayAudioEvent", [this](const std::any& a) {
        // Either a name field or a shared_ptr to an asset is accepted; a raw AudioEvent pointer in
        // the std::any matches neither and nothing happens.
        if (auto* field = ArgumentAs<AudioEventNameField>(a)) PlayAudioEvent(*field);
        else if (auto* event = ArgumentAs<std::shared_ptr<AudioEvent>>(a)) PlayAudioEvent(event->get());
    });
    RegisterOperation("StopAudioEvent", [this](const std::any& a) {
        if (auto* event = ArgumentAs<std::shared_ptr<AudioEvent>>(a)) StopAudioEvent(event->get());
    });
    RegisterOperation("PlayAudioEventFromAudioEventsList", [this](const std::any& a) {
        if (auto* index = ArgumentAs<int>(a)) PlayAudioEventFromAudioEventsList(*index);
    });
    RegisterOperation("StopAudioEventFromAudioEventsList", [this](const std::any& a) {
        if (auto* index = ArgumentAs<int>(a)) StopAudioEventFromAudioEventsList(*index);
    });
    RegisterOperation("UnloadUnusedAssets", [this](const std::any&) { UnloadUnusedAssets(); });
}

}  // namespace app
