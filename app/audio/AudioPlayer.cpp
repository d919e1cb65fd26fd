#include "app/audio/AudioPlayer.h"

#include "app/audio/MasterMixer.h"
#include "app/core/EventHandler.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace app {

void AudioPlayer::Start() {
    _audioSource = GetComponent<AudioSource>();
    if (!_audioSource) {
        auto* source = gameObject()->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        _audioSource = source;
    }
    // Interface sounds follow the stored effects level.
    if (!_audioSource->outputAudioMixerGroup())
        _audioSource->SetOutputAudioMixerGroup(MasterMixer{}.FindGroup(MasterMixer::kSfxGroupPath));

    // A duplicate returns before subscribing, so it does not answer sound events, and subscribed_
    // stays false so that OnDestroy skips the unsubscribing.
    if (instance_ && instance_.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    if (!instance_) {
        AudioPlayer* found = FindObjectOfType<AudioPlayer>();
        // The search can return this very player, so the objects are compared before the other one
        // is destroyed.
        if (found && found->gameObject() != gameObject()) Object::Destroy(found->gameObject());
        instance_ = this;
        SceneManager::DontDestroyOnLoad(gameObject());
    }
    EventHandler::onPlaySoundByIndex.Subscribe(this, &AudioPlayer::OnPlaySoundByIndex);
    EventHandler::onPlaySoundByString.Subscribe(this, &AudioPlayer::OnPlaySoundByString);
    subscribed_ = true;
}

void AudioPlayer::OnDestroy() {
    if (subscribed_) {
        EventHandler::onPlaySoundByIndex.Unsubscribe(this, &AudioPlayer::OnPlaySoundByIndex);
        EventHandler::onPlaySoundByString.Unsubscribe(this, &AudioPlayer::OnPlaySoundByString);
    }
    if (instance_.get() == this) instance_ = nullptr;
}

void AudioPlayer::Play(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* source = _audioSource.get();
    if (!source) return;
    source->SetPitch(Random::Range(kMinPitch, kMaxPitch));
    source->SetClip(clip);
    source->Play();
}

void AudioPlayer::PlaySound(const std::string& id) {
    std::shared_ptr<AudioClip> match;
    // The loop runs to the end, so when several clips share a name the last one is used.
    for (auto& clip : clips)
        if (clip && clip->name() == id) match = clip;
    Play(match);
}

void AudioPlayer::PlaySound(int index) {
    // With 3 clips, indexes 0 to 2 play; -1 and 3 return here and leave the current sound
    // untouched.
    if (index < 0 || index >= static_cast<int>(clips.size())) return;
    Play(clips[size_t(index)]);
}

}  // namespace app
