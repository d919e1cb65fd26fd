#pragma once
// VideoPipeline: one opened video and the three worker threads that play it — demux (opening,
// then reading packets), picture decoding and sound decoding — with the bounded queues between
// them. Creating it starts the threads at once; the main thread polls state() (headless runs may
// wait a few milliseconds in WaitWhileOpening instead of spinning frames). Seek(time, frame)
// starts a new serial: the sound half gets a fresh clip first, then the demux thread moves and
// the decoders drop what came before.
// Destroying it mid-decode is clean: the abort flag and every queue wake all waits (network
// reads are interrupted, growing-file reads stop polling), then the threads are joined — at
// most one picture's decoding. A pipeline still opening may be stuck in a name lookup, which
// nothing interrupts: DestroyInBackground lets it finish on its own thread.
// Thread: main thread, except where stated in the parts. Ownership: owns every part and thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/video/AudioBridge.h"
#include "engine/video/Demuxer.h"
#include "engine/video/FrameQueue.h"
#include "engine/video/PacketQueue.h"
#include "engine/video/SeekControl.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

struct PipelineOptions {
    bool audio = true;             // decode the sound track (needs a mixer)
    int audioRate = 48000;         // the mixer's rate
    VideoDecoder::Output output;   // picture size; 0 x 0 keeps the video's own
    size_t frameQueueCapacity = 4;
};

class VideoPipeline {
public:
    enum class State { Opening, Ready, Failed };

    VideoPipeline(VideoSource source, PipelineOptions options);
    ~VideoPipeline();
    VideoPipeline(const VideoPipeline&) = delete;
    VideoPipeline& operator=(const VideoPipeline&) = delete;

    State state() const;
    // Waits up to `timeout` while it is still opening (headless runs, instead of spinning frames).
    void WaitWhileOpening(std::chrono::milliseconds timeout);
    std::string error() const;      // when Failed
    const MediaInfo& info() const;  // once Ready
    int outputWidth() const { return video_.outputWidth(); }
    int outputHeight() const { return video_.outputHeight(); }
    const VideoSource& source() const { return source_; }

    // A new position; returns its serial. The first serial (0) starts at the beginning.
    int Seek(double time, int64_t index);
    int serial() const { return seek_.LatestSerial(); }

    FrameQueue& frames() { return frames_; }
    // The sound half, once Ready and when the video has sound to play; else null.
    AudioBridge* audio();
    // The playback time while playing (lets the decoder skip late pictures), negative otherwise.
    void PublishClock(double time) { clock_.store(time, std::memory_order_relaxed); }

    void MarkSourceComplete() { demuxer_.MarkComplete(); }
    std::string TakeRuntimeError() { return demuxer_.TakeRuntimeError(); }
    bool endedEarly() const { return demuxer_.endedEarly(); }
    bool soundStarved() const { return demuxer_.soundStarved(); }

    // Destroys a pipeline that is still opening on a thread of its own: looking up a server's
    // name cannot be interrupted, and the frame loop must not wait for it. Only for a pipeline
    // whose sound half the main thread has not touched yet (no audio() call since Ready).
    static void DestroyInBackground(std::unique_ptr<VideoPipeline> pipeline);

private:
    void DemuxThread();
    bool WaitUntilReady();  // false when it failed or is going away
    void SetState(State state, std::string error = {});

    VideoSource source_;
    PipelineOptions options_;
    std::atomic<bool> abort_{false};
    SeekControl seek_;
    PacketQueue videoPackets_, audioPackets_;
    FrameQueue frames_;
    Demuxer demuxer_;
    VideoDecoder video_;
    std::unique_ptr<AudioBridge> audio_;
    std::atomic<bool> audioOpen_{false};
    std::atomic<double> clock_{-1.0};
    MediaInfo info_;

    mutable std::mutex stateMutex_;
    std::condition_variable stateChanged_;
    State state_ = State::Opening;
    std::string error_;

    std::thread demuxThread_, videoThread_, audioThread_;
};

}  // namespace engine
