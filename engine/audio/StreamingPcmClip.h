#pragma once
// StreamingPcmClip: sound decoded while it plays (a video's sound track), of any length, in a
// fixed amount of memory. A producer thread pushes interleaved float frames through the Feed; one
// looping voice plays a ring of `ringSeconds`; Pump (main thread, once a frame) moves pushed
// frames into the ring ahead of the voice and silences what the voice has passed. So when the
// producer falls behind, the voice hears silence — never old sound again — and the stream goes on
// after the gap.
// Clock: playedFrames() counts the stream's frames heard so far (as of the last Pump). During a
// gap it holds still, so a picture that follows it waits for its sound.
// Thread: the Feed is for one producer thread at a time (Abort from any thread); everything else
// on the main thread. Without an AudioEngine the voice calls are harmless no-ops.
// Ownership: the main thread owns the clip (its destructor stops the voice); the producer shares
// only the Feed, which outlives the clip safely (pushes then go nowhere).
// Limits: 1 or 2 channels, 1000–384000 Hz, a ring of 0.5–30 s. A main-thread stall longer than
// the ring miscounts the voice's laps.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerTypes.h"

namespace engine {

class StreamingPcmClip {
public:
    // The producer's end: a bounded hand-over queue.
    class Feed {
    public:
        Feed(int channels, int64_t capacityFrames);
        // Takes as many whole frames as fit; returns how many (0 once aborted).
        int64_t Push(std::span<const float> interleaved);
        // Waits until some room is free, the clip is aborted, or the time-out passes.
        bool WaitForRoom(std::chrono::milliseconds timeout);
        // No more frames will come: once the voice has played what was pushed, the clip is drained.
        void Finish();
        // Wakes a waiting producer for good; later pushes are dropped.
        void Abort();
        bool aborted() const;
        int channels() const { return channels_; }

    private:
        friend class StreamingPcmClip;
        int64_t Take(float* dst, int64_t maxFrames);  // main thread
        int64_t queuedFrames() const;
        bool finishedAndEmpty() const;

        const int channels_;
        const int64_t capacity_;
        mutable std::mutex mutex_;
        std::condition_variable room_;
        std::vector<float> queue_;  // capacity_ frames, circular
        int64_t head_ = 0, size_ = 0;
        bool finished_ = false;
        bool aborted_ = false;
    };

    StreamingPcmClip(std::string name, int channels, int frequency, double ringSeconds = 3.0,
                     double queueSeconds = 1.0);
    ~StreamingPcmClip();
    StreamingPcmClip(const StreamingPcmClip&) = delete;
    StreamingPcmClip& operator=(const StreamingPcmClip&) = delete;

    const std::shared_ptr<Feed>& feed() const { return feed_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }

    // The voice (always looping, over the ring). Play again restarts nothing while it plays.
    VoiceId Play(const VoiceSettings& settings);
    void Pause();
    void Resume();
    void SetSettings(const VoiceSettings& settings);
    void Stop();
    VoiceId voice() const { return voice_; }

    // Once a frame: reads the voice's place, silences what it passed, fills the ring ahead.
    void Pump();

    int64_t playedFrames() const { return played_; }
    double playedSeconds() const { return static_cast<double>(played_) / frequency_; }
    // Pushed frames not heard yet (in the ring ahead of the voice or still queued).
    int64_t bufferedFrames() const;
    // Frames of silence put in because the producer was late (heard, or about to be).
    int64_t gapFrames() const { return gapFrames_; }
    // Finish() was called and the voice has played everything pushed.
    bool drained() const;

private:
    struct Segment {
        int64_t ringStart;    // unwrapped ring index of its first frame
        int64_t streamStart;  // stream frame of its first frame
        int64_t frames;
    };
    void ZeroRing(int64_t from, int64_t to);
    void UpdatePlayed();

    const int channels_;
    const int frequency_;
    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<Feed> feed_;
    int64_t ringFrames_ = 0;
    VoiceId voice_;
    bool hadVoice_ = false;  // a voice played the ring before (so Play again starts a fresh one)
    VoiceSettings settings_;
    int64_t lastPos_ = 0;     // the voice's ring index at the last Pump
    int64_t readTotal_ = 0;   // frames the voice has passed, unwrapped
    int64_t zeroed_ = 0;      // ring frames below this (unwrapped) are silenced behind the voice
    int64_t written_ = 0;     // ring frames below this (unwrapped) hold pushed frames or gaps
    int64_t streamWritten_ = 0;
    int64_t played_ = 0;
    int64_t gapFrames_ = 0;
    std::deque<Segment> segments_;
    std::vector<float> scratch_;
};

}  // namespace engine
