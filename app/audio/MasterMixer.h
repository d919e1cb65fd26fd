#pragma once
// MasterMixer: the app's master mixer asset — the engine mixer's groups ("Master",
// "Master/SFXSetting/SFX", "Master/Music1", "Master/Music2"), its exposed parameters
// ("sfxLevel", "musicLevel") and the app's three music snapshots:
//   "NoMusic"  both music groups silent;
//   "Music1"   music channel 0 (group Music1) at 0 dB, Music2 silent;
//   "Music2"   music channel 1 (group Music2) at 0 dB, Music1 silent.
// A MasterMixer is a small value that finds the running audio engine's mixer at each use (and
// adds the snapshots to it when they are missing), so it never dangles when audio restarts.
// Without an audio engine it reads as false and every operation on it does nothing.
// Thread: main thread only.
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerTypes.h"

namespace app {

class MasterMixer {
public:
    static constexpr const char* kSfxGroupPath = "Master/SFXSetting/SFX";
    static constexpr const char* kMusicGroup1Path = "Master/Music1";
    static constexpr const char* kMusicGroup2Path = "Master/Music2";
    static constexpr const char* kNoMusicSnapshot = "NoMusic";
    static constexpr const char* kMusic1Snapshot = "Music1";
    static constexpr const char* kMusic2Snapshot = "Music2";
    static constexpr const char* kSfxLevelParameter = "sfxLevel";
    static constexpr const char* kMusicLevelParameter = "musicLevel";

    // The running mixer with the app's layout in place, or null without audio.
    engine::AudioMixer* get() const;
    engine::AudioMixer* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    engine::AudioMixerGroup FindGroup(std::string_view path) const;
    engine::AudioMixerGroup FirstMatchingGroup(std::string_view subPath) const;
    engine::AudioMixerSnapshot FindSnapshot(std::string_view name) const;
    void SetFloat(std::string_view parameter, float dB) const;
    void TransitionTo(engine::AudioMixerSnapshot snapshot, float seconds) const;
};

}  // namespace app
