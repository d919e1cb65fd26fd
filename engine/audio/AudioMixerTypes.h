#pragma once
// Handles and records of the mixer: groups, snapshots, voices and a voice's settings.
// Handles are plain indices into the engine's one AudioMixer; a default handle means "none"
// (for a group: the voice goes straight to Master). VoiceId carries a generation and its mixer's
// serial, so a handle to a voice that has ended is recognised as stale instead of reaching the
// slot's next voice.
// Thread: values; use them with the mixer on the main thread.
#include <cstdint>

namespace engine {

struct AudioMixerGroup {
    int index = -1;
    bool valid() const { return index >= 0; }
    explicit operator bool() const { return valid(); }
    bool operator==(const AudioMixerGroup&) const = default;
};

struct AudioMixerSnapshot {
    int index = -1;
    bool valid() const { return index >= 0; }
    explicit operator bool() const { return valid(); }
    bool operator==(const AudioMixerSnapshot&) const = default;
};

struct VoiceId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no voice
    uint32_t mixer = 0;       // the serial of the mixer that made it (a re-initialised engine has a new one)
    explicit operator bool() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

struct VoiceSettings {
    float volume = 1.0f;  // linear, 0..
    float pitch = 1.0f;   // playback speed; 2 plays an octave up in half the time
    float pan = 0.0f;     // -1 left .. 1 right; 0 leaves both channels at full level
    bool loop = false;
    AudioMixerGroup group;  // none: Master
};

}  // namespace engine
