/*
 * Makes one shared player when first asked for and plays clips through its single source.
 */
#include "app/audio/SimpleAudioManager.h"

#include "app/audio/MasterMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace app {

SimpleAudioManager* SimpleAudioManager::Instance() {
    if (_instance) return _instance.get();
    // With no world there is nowhere to put the object, so callers must be ready for null.
    if (!World::Exists()) return nullptr;
    GameObject* go = GameObject::Create("SimpleAudioManager (Gen)");
    auto* manager = go->AddComponent<SimpleAudioManager>();
    auto* source = go->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetOutputAudioMixerGroup(MasterMixer{}.FirstMatchingGroup(MasterMixer::kSfxGroupPath));
    manager->_audioSource = source;
    _instance = manager;
    return manager;
}

float SimpleAudioManager::Play(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip) return 0.0f;
    if (_audioSource) _audioSource->PlayOneShot(clip, volume);
    // The length is returned even when the source is gone and nothing sounds.
    return clip->length();
}

void SimpleAudioManager::OnDestroy() {
    // Only the registered manager clears the reference, so destroying another one leaves it in
    // place.
    if (_instance.get() == this) _instance = nullptr;
}

}  // namespace app
