#pragma once
// AudioMixer: the engine's one mixer. A tree of named groups ("Master", "Master/SFXSetting/SFX",
// ...), each with a volume in dB; exposed parameters in dB that trim the groups bound to them
// ("sfxLevel", "musicLevel"); snapshots (a named set of group levels) reached by a timed
// transition; and the voices that play clips into the groups.
//
// Levels: -80 dB or lower is silence. A group's gain is the product of its own level (volume +
// bound parameters) and its parents'. Snapshot transitions interpolate the linear gain, so a
// fade from 0 dB to silence over 1 s is at half amplitude after 0.5 s.
// Timing: Update(dt) advances transitions and hands work to the audio thread; the engine calls it
// once a frame (AudioEngine::Advance). Voice changes are heard at the next audio block.
// Analysis: GetOutputData/GetSpectrumData read the newest output of a voice (after its volume and
// pan, before its group) or of the whole mix.
// Thread: main thread for everything except Render, which the audio device calls.
// Limits: MixerCore::kMaxVoices voices at once (more are refused with a warning), kMaxGroups groups.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerTypes.h"
#include "engine/audio/MixerCore.h"
#include "engine/audio/Spectrum.h"

namespace engine {

class AudioMixer {
public:
    static constexpr float kSilenceDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;
    static float DbToLinear(float dB);
    static float LinearToDb(float linear);

    explicit AudioMixer(int sampleRate);
    ~AudioMixer();
    int sampleRate() const { return core_.sampleRate(); }

    // Groups. AddGroup creates missing parents ("Master/A/B" adds "Master/A" first) and returns the
    // existing group for a known path. Paths are rooted at "Master".
    AudioMixerGroup AddGroup(std::string_view path);
    AudioMixerGroup FindGroup(std::string_view path) const;
    // Groups whose path ends with `subPath` at a name boundary, or equals it, in creation order.
    std::vector<AudioMixerGroup> FindMatchingGroups(std::string_view subPath) const;
    AudioMixerGroup master() const { return AudioMixerGroup{0}; }
    const std::string& GroupPath(AudioMixerGroup group) const;
    std::string GroupName(AudioMixerGroup group) const;
    void SetGroupVolume(AudioMixerGroup group, float dB);  // cancels a running transition of it
    float GetGroupVolume(AudioMixerGroup group) const;
    // The gain a voice in this group gets now (all levels and the listener volume), linear.
    float GetEffectiveGain(AudioMixerGroup group) const;

    // Exposed parameters: a dB value added to the volume of each bound group.
    bool ExposeParameter(std::string name, std::vector<AudioMixerGroup> groups, float dB = 0.0f);
    bool SetFloat(std::string_view name, float dB);  // false (and a warning) for an unknown name
    bool GetFloat(std::string_view name, float& dB) const;
    bool ClearFloat(std::string_view name);  // back to the value it was exposed with

    // Snapshots.
    AudioMixerSnapshot AddSnapshot(std::string name, std::vector<std::pair<AudioMixerGroup, float>> levelsDb);
    AudioMixerSnapshot FindSnapshot(std::string_view name) const;
    const std::string& SnapshotName(AudioMixerSnapshot snapshot) const;
    void TransitionTo(AudioMixerSnapshot snapshot, float seconds);
    // Blends: each group moves to the weighted mean (by linear gain) of the snapshots' levels; a
    // snapshot that does not list a group counts with that group's present level.
    void TransitionToSnapshots(std::span<const AudioMixerSnapshot> snapshots, std::span<const float> weights,
                               float seconds);

    // Listener volume: a linear factor on everything (AudioListener.volume).
    void SetListenerVolume(float linear);
    float listenerVolume() const { return listenerVolume_; }

    // Voices. Play returns an empty id when the clip is null or every voice is busy. A clip that
    // is still streaming its header starts once the header is in.
    VoiceId Play(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings, double startSeconds = 0.0);
    void Stop(VoiceId id);
    void Pause(VoiceId id);
    void Resume(VoiceId id);
    void SetSettings(VoiceId id, const VoiceSettings& settings);
    void Seek(VoiceId id, double seconds);
    void SeekSamples(VoiceId id, int64_t frame);
    bool IsPlaying(VoiceId id) const;  // started, not paused, not ended
    bool IsPaused(VoiceId id) const;
    double GetTime(VoiceId id) const;  // seconds into the clip; 0 for a voice that ended
    int64_t GetTimeSamples(VoiceId id) const;
    int activeVoiceCount() const;

    // Analysis: `out` gets the newest out.size() samples of channel 0 (left) or 1 (right); zeros
    // for an ended voice. Spectra need a power-of-two size of 64–8192 (voices keep their newest
    // MixerCore::kVoiceRingFrames frames, so a voice's spectrum looks at most that far back).
    void GetOutputData(VoiceId id, std::span<float> out, int channel) const;
    void GetSpectrumData(VoiceId id, std::span<float> out, int channel, FFTWindow window) const;
    void GetOutputData(std::span<float> out, int channel) const;
    void GetSpectrumData(std::span<float> out, int channel, FFTWindow window) const;

    // Once a frame, main thread.
    void Update(double deltaSeconds);
    // Audio thread.
    void Render(float* out, int frames) { core_.Render(out, frames); }

private:
    struct Group {
        std::string path;
        int parent = -1;
        float volumeDb = 0.0f;
        std::vector<int> parameters;
        // A running snapshot transition (interpolated in linear gain).
        bool transitioning = false;
        float fromGain = 1.0f, toGain = 1.0f, elapsed = 0.0f, duration = 0.0f;
    };
    struct Parameter {
        std::string name;
        std::vector<int> groups;
        float valueDb = 0.0f;
        float defaultDb = 0.0f;
    };
    struct Snapshot {
        std::string name;
        std::vector<std::pair<int, float>> levels;  // group, dB
    };
    enum class VoiceState : uint8_t { Free, Waiting, Playing, Paused, Releasing };
    struct VoiceSlot {
        uint32_t generation = 0;
        VoiceState state = VoiceState::Free;
        std::shared_ptr<AudioClip> waitingClip;  // until its header arrives
        VoiceSettings settings;
        uint64_t expectSeq = 0;  // position below is authoritative until the core applied this
        double expectFrame = 0.0;
        int frequency = 0;
    };

    const Group* GetGroup(AudioMixerGroup g) const;
    const Parameter* FindParameter(std::string_view name) const;
    void StartTransition(Group& g, float targetGain, float seconds);
    void PublishGains();
    void Send(MixerCommand command);
    void Flush();
    void DrainEvents();
    void StartWaitingVoices();
    VoiceSlot* Live(VoiceId id);
    const VoiceSlot* Live(VoiceId id) const;
    bool Readable(VoiceId id) const;

    MixerCore core_;
    const uint32_t serial_;
    std::vector<Group> groups_;
    std::vector<Parameter> parameters_;
    std::vector<Snapshot> snapshots_;
    float listenerVolume_ = 1.0f;
    std::vector<VoiceSlot> slots_;
    std::vector<MixerCommand> backlog_;  // commands the full queue could not take yet
    uint64_t seq_ = 0;
    bool warnedFull_ = false;
};

}  // namespace engine
