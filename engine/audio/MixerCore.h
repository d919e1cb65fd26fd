#pragma once
// MixerCore: the audio-thread half of the mixer. It owns the voices (clip buffer, play position,
// resampling, gain ramps), applies the group gains that the main thread publishes, sums
// everything into the device's interleaved stereo float buffer and keeps the analysis rings.
// The main thread talks to it only through a lock-free command queue (in), an event queue
// (out: a voice ended, with its clip buffer handed back so that memory is freed off the audio
// thread) and atomics (group gains, positions, the last applied command). Render never locks,
// never allocates and never waits for the main thread.
// Thread: Render on the audio thread (or the caller of NullAudioDevice::Advance); everything
// else on the main thread. Limits: kMaxVoices voices, kMaxGroups groups.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AnalysisRing.h"
#include "engine/audio/AudioMixerTypes.h"
#include "engine/audio/ClipBuffer.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

struct MixerCommand {
    enum class Type : uint8_t { Play, Settings, Pause, Resume, Stop, Seek };
    Type type = Type::Play;
    uint32_t slot = 0;
    uint32_t generation = 0;
    uint64_t seq = 0;
    std::shared_ptr<ClipBuffer> buffer;  // Play only
    VoiceSettings settings;              // Play, Settings
    double frame = 0.0;                  // Play (start), Seek
};

struct MixerEvent {
    uint32_t slot = 0;
    uint32_t generation = 0;
    std::shared_ptr<ClipBuffer> buffer;  // released by the main thread
};

class MixerCore {
public:
    static constexpr int kMaxVoices = 128;
    static constexpr int kMaxGroups = 64;
    static constexpr int kBlockFrames = 256;
    static constexpr int kVoiceRingFrames = 4096;
    static constexpr int kMasterRingFrames = 16384;

    explicit MixerCore(int sampleRate);
    ~MixerCore();

    int sampleRate() const { return sampleRate_; }

    // Main thread.
    bool TrySubmit(MixerCommand& command) { return commands_.TryPush(command); }
    bool PollEvent(MixerEvent& event) { return events_.TryPop(event); }
    void SetGroupGain(int group, float linear) { groupTarget_[group].store(linear, std::memory_order_relaxed); }
    uint64_t appliedSeq() const { return appliedSeq_.load(std::memory_order_acquire); }
    // The voice's play position in clip frames, or a negative value if the slot plays another.
    double Position(VoiceId id) const;
    uint32_t PublishedGeneration(uint32_t slot) const { return published_[slot].generation.load(std::memory_order_acquire); }
    const AnalysisRing& VoiceRing(uint32_t slot) const { return *published_[slot].ring; }
    const AnalysisRing& MasterRing() const { return masterRing_; }

    // Audio thread: fills `frames` interleaved stereo frames.
    void Render(float* out, int frames);

private:
    enum class Fade : uint8_t { None, ToPause, ToStop };
    struct Voice {
        bool active = false;
        bool paused = false;
        Fade fade = Fade::None;
        uint32_t generation = 0;
        std::shared_ptr<ClipBuffer> buffer;
        double pos = 0.0;
        double step = 1.0;
        bool loop = false;
        int group = 0;
        float targetL = 1.0f, targetR = 1.0f;
        float gainL = 0.0f, gainR = 0.0f;
    };
    struct Published {
        std::atomic<uint32_t> generation{0};
        std::atomic<double> position{0.0};
        std::unique_ptr<AnalysisRing> ring;
    };

    void Apply(MixerCommand& command);
    void ApplySettings(Voice& v, const VoiceSettings& s);
    void End(uint32_t slot);
    void RenderBlock(float* out, int frames);
    // Fills `dst` (stereo) with the voice's next frames at full gain; true when it ended.
    bool Resample(Voice& v, float* dst, int frames);

    const int sampleRate_;
    SpscQueue<MixerCommand> commands_;
    SpscQueue<MixerEvent> events_;
    std::atomic<uint64_t> appliedSeq_{0};
    std::array<std::atomic<float>, kMaxGroups> groupTarget_;
    std::array<float, kMaxGroups> groupGain_{};  // audio thread: the gain reached so far
    std::array<Voice, kMaxVoices> voices_;
    std::array<Published, kMaxVoices> published_;
    AnalysisRing masterRing_;
    std::vector<float> mix_, scratch_;
};

}  // namespace engine
