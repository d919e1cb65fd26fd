/*
 * Each builder creates an object under the given parent, adds its components, sets them up and
 * returns it. Mixer groups and snapshots are looked up by name at that moment, through a
 * MasterMixer. Without a running audio engine the lookups give empty values and the object is
 * built all the same.
 */
#include "app/audio/AudioTemplates.h"

#include "app/audio/AdvancedAudioManager.h"
#include "app/audio/AudioPlayer.h"
#include "app/audio/MasterMixer.h"
#include "app/audio/SoundLoader.h"
#include "engine/audio/AudioSource.h"

using namespace engine;

namespace app {

namespace {
// Holds what effect and interface sources share, and returns the source so that the caller can set
// what differs, such as the spatial blend.
AudioSource* AddEffectSource(GameObject* go) {
    auto* source = go->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetOutputAudioMixerGroup(MasterMixer{}.FindGroup(MasterMixer::kSfxGroupPath));
    return source;
}
}  // namespace

GameObject* AudioTemplates::Pooled2DAudioSource(Transform* parent) {
    GameObject* go = GameObject::Create("Pooled2DAudioSource", parent);
    AddEffectSource(go)->SetSpatialBlend(0.0f);
    return go;
}

GameObject* AudioTemplates::Pooled3DAudioSource(Transform* parent) {
    GameObject* go = GameObject::Create("Pooled3DAudioSource", parent);
    AudioSource* source = AddEffectSource(go);
    source->SetSpatialBlend(1.0f);
    source->SetMinDistance(k3DFullLevelDistance);
    source->SetMaxDistance(k3DMaxDistance);
    return go;
}

GameObject* AudioTemplates::AdvancedAudioManager(Transform* parent) {
    GameObject* go = GameObject::Create("AdvancedAudioManager", parent);
    // Inside this class the plain name means the builder function, so the component type needs
    // app:: in front.
    auto* manager = go->AddComponent<app::AdvancedAudioManager>();
    // The first lookup also adds the app's groups and snapshots if the mixer lacks them, so the
    // lookups below can come in any order.
    const MasterMixer mixer;
    manager->masterMixer = mixer;
    manager->musicMixerGroup1 = mixer.FindGroup(MasterMixer::kMusicGroup1Path);
    manager->musicMixerGroup2 = mixer.FindGroup(MasterMixer::kMusicGroup2Path);
    manager->noMusicSnapshot = mixer.FindSnapshot(MasterMixer::kNoMusicSnapshot);
    manager->music1_Snapshot = mixer.FindSnapshot(MasterMixer::kMusic1Snapshot);
    manager->music2_Snapshot = mixer.FindSnapshot(MasterMixer::kMusic2Snapshot);
    manager->audioPoolSize2D = 5;
    manager->audioPoolSize3D = 5;
    return go;
}

GameObject* AudioTemplates::AudioPlayer(Transform* parent) {
    GameObject* go = GameObject::Create("AudioPlayer", parent);
    AddEffectSource(go);
    // The list can hold null slots for sounds that failed to load.
    go->AddComponent<app::AudioPlayer>()->clips = SoundLoader::LoadInterfaceSounds();
    return go;
}

}  // namespace app
