/*
 * Every operation goes through get(), which finds the current engine's mixer, completes its layout
 * if needed and gives null when audio is absent or not initialised. The other methods turn that
 * null into an empty handle or no action, so their callers need no check of their own.
 */
#include "app/audio/MasterMixer.h"

#include "engine/audio/AudioEngine.h"

using namespace engine;

namespace app {

namespace {
void EnsureLayout(AudioMixer& m) {
    // This one snapshot stands for the whole layout: once it is found nothing is added again,
    // which lets get() call this on each use.
    if (m.FindSnapshot(MasterMixer::kNoMusicSnapshot)) return;
    const AudioMixerGroup one = m.AddGroup(MasterMixer::kMusicGroup1Path);
    const AudioMixerGroup two = m.AddGroup(MasterMixer::kMusicGroup2Path);
    m.AddGroup(MasterMixer::kSfxGroupPath);
    const float off = AudioMixer::kSilenceDb;
    // Each snapshot gives a level for both music groups, so moving to one channel also silences
    // the other.
    m.AddSnapshot(MasterMixer::kNoMusicSnapshot, {{one, off}, {two, off}});
    m.AddSnapshot(MasterMixer::kMusic1Snapshot, {{one, 0.0f}, {two, off}});
    m.AddSnapshot(MasterMixer::kMusic2Snapshot, {{one, off}, {two, 0.0f}});
}
}  // namespace

AudioMixer* MasterMixer::get() const {
    AudioEngine* audio = AudioEngine::Current();
    if (!audio || !audio->initialised()) return nullptr;
    EnsureLayout(audio->mixer());
    return &audio->mixer();
}

AudioMixerGroup MasterMixer::FindGroup(std::string_view path) const {
    AudioMixer* m = get();
    return m ? m->FindGroup(path) : AudioMixerGroup{};
}

AudioMixerGroup MasterMixer::FirstMatchingGroup(std::string_view subPath) const {
    AudioMixer* m = get();
    if (!m) return {};
    auto groups = m->FindMatchingGroups(subPath);
    // Several groups may match; the first in the mixer's order wins, and no match gives an empty
    // group.
    return groups.empty() ? AudioMixerGroup{} : groups.front();
}

AudioMixerSnapshot MasterMixer::FindSnapshot(std::string_view name) const {
    AudioMixer* m = get();
    return m ? m->FindSnapshot(name) : AudioMixerSnapshot{};
}

void MasterMixer::SetFloat(std::string_view parameter, float dB) const {
    if (AudioMixer* m = get()) m->SetFloat(parameter, dB);
}

void MasterMixer::TransitionTo(AudioMixerSnapshot snapshot, float seconds) const {
    AudioMixer* m = get();
    // An empty snapshot is ignored, which leaves the mix as it is.
    if (m && snapshot) m->TransitionTo(snapshot, seconds);
}

}  // namespace app
