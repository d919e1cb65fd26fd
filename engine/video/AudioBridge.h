#pragma once
// AudioBridge: a video's sound track into the mixer, and the playback clock it gives.
// Decoder-thread half: decodes sound packets, resamples them to the mixer's rate in stereo float
// and pushes them into the StreamingPcmClip of their seek serial, lined up with that seek's
// target time (sound before it is cut, a late start is padded with silence), waiting there for
// room.
// Main-thread half: owns that clip and its voice (output group, volume, speed) and reads the
// clock — the video time of the sound being heard, which holds still while sound is missing.
// Thread: Open/Run on the sound decoder thread; everything else on the main thread. The two
// halves meet only in the current serial's feed, under a lock.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioMixerTypes.h"
#include "engine/audio/StreamingPcmClip.h"
#include "engine/core/Result.h"
#include "engine/video/LibavPtr.h"
#include "engine/video/PacketQueue.h"
#include "engine/video/SeekControl.h"

namespace engine {

class AudioBridge {
public:
    explicit AudioBridge(int outputRate) : outputRate_(outputRate) {}
    ~AudioBridge();

    // Decoder thread.
    Result<void> Open(const AVStream* stream, double startTime);
    void Run(PacketQueue& packets, const SeekControl& seek, const std::atomic<bool>& abort);

    // Main thread. A new clip for the sound from `startTime` on (the old voice stops).
    void BeginSerial(int serial, double startTime);
    void Play(const VoiceSettings& settings);
    void Pause();
    void SetSettings(const VoiceSettings& settings);
    void Stop();
    void Pump();
    bool voiceStarted() const { return clip_ && static_cast<bool>(clip_->voice()); }
    double clock() const;
    bool drained() const { return clip_ && clip_->drained(); }
    int64_t bufferedFrames() const { return clip_ ? clip_->bufferedFrames() : 0; }
    int64_t gapFrames() const { return clip_ ? clip_->gapFrames() : 0; }
    // Wakes the decoder thread for good (shutdown).
    void Abort();

private:
    std::shared_ptr<StreamingPcmClip::Feed> WaitForFeed(int serial, const SeekControl& seek,
                                                        const std::atomic<bool>& abort, double& startTime);
    void ReceiveFrames(const SeekControl& seek, const std::atomic<bool>& abort);
    bool PushFrames(const float* data, int64_t frames, const SeekControl& seek, const std::atomic<bool>& abort);
    bool PushSilence(int64_t frames, const SeekControl& seek, const std::atomic<bool>& abort);
    bool Resample(const AVFrame& frame);

    const int outputRate_;
    // Decoder thread state.
    CodecContextPtr codec_;
    SwrPtr resampler_;
    FramePtr frame_;
    AVRational timeBase_{1, 1};
    double streamStart_ = 0;
    int serial_ = -1;
    double serialStart_ = 0;
    int64_t pushed_ = 0;
    bool firstOfSerial_ = true;
    std::shared_ptr<StreamingPcmClip::Feed> feed_;
    std::vector<float> converted_;
    int64_t convertedFrames_ = 0;
    int decodeErrors_ = 0;

    // Shared: the feed of the newest serial.
    std::mutex slotMutex_;
    int slotSerial_ = -1;
    double slotStart_ = 0;
    std::shared_ptr<StreamingPcmClip::Feed> slotFeed_;
    std::atomic<bool> aborted_{false};

    // Main thread.
    std::unique_ptr<StreamingPcmClip> clip_;
    double clipStart_ = 0;
};

}  // namespace engine
