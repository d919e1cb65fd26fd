#pragma once
// Demuxer: opens a video (a local file through GrowingFileIo, or an http/https address through
// libavformat's own client), picks its picture and sound streams, and on the demux thread reads
// packets into the two PacketQueues, tagged with the seek serial, until the end (then an
// end-of-stream entry per queue) — and again from wherever a seek request moves it.
// Reading stops while both queues hold enough (about a second each) or too many bytes, so
// memory stays bounded however long the video is. Addresses are read by libavformat's own HTTP
// client with certificate checks on, reconnecting after a dropped connection.
// Thread: Open and Run on the demux thread (both block: network, a growing file); MarkComplete
// and the abort flag from any thread. Ownership: owns the format context and its reader.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Result.h"
#include "engine/video/GrowingFileIo.h"
#include "engine/video/LibavPtr.h"
#include "engine/video/PacketQueue.h"
#include "engine/video/SeekControl.h"

namespace engine {

struct VideoSource {
    std::string address;      // http(s) address; empty for a local file
    std::string path;         // local file
    GrowingFileOptions growth;
    std::string displayName;  // for log lines: no query string, no credentials
};

struct MediaInfo {
    int width = 0, height = 0;
    double frameRate = 30;
    int64_t frameCount = 0;
    double length = 0;        // seconds; 0 when unknown
    double startTime = 0;     // the picture stream's first time in the file, seconds
    bool hasAudio = false;
    int audioChannels = 0, audioSampleRate = 0;
};

class Demuxer {
public:
    Demuxer(PacketQueue& video, PacketQueue& audio, SeekControl& seek, const std::atomic<bool>& abort);
    ~Demuxer();
    Demuxer(const Demuxer&) = delete;
    Demuxer& operator=(const Demuxer&) = delete;

    // Opens the source and finds its streams. `wantAudio` false leaves the sound stream unread.
    Result<void> Open(const VideoSource& source, bool wantAudio);
    AVStream* videoStream() const;
    AVStream* audioStream() const;  // null without sound (or when it is not wanted)
    void DropAudio();               // the sound cannot be decoded: stop reading it
    MediaInfo info() const;

    // Reads until the abort flag is set.
    void Run();

    void MarkComplete();
    // A read error after opening (a dropped connection): taken once by the main thread.
    std::string TakeRuntimeError();
    // The stream ended well before its stated length (a cut file).
    bool endedEarly() const { return endedEarly_.load(); }
    // Reading is held back by the memory bound while no sound packet is queued: the sound will
    // not come (the track ends before the picture), so it cannot be the clock any more.
    bool soundStarved() const { return soundStarved_.load(); }

private:
    bool QueuesFull();
    void SeekTo(const SeekTarget& target);
    void PushEnd(int serial);
    void Fail(std::string message);

    PacketQueue& videoQueue_;
    PacketQueue& audioQueue_;
    SeekControl& seek_;
    const std::atomic<bool>& abort_;
    AVFormatContext* format_ = nullptr;
    std::unique_ptr<GrowingFileIo> fileIo_;
    int videoIndex_ = -1;
    int audioIndex_ = -1;
    std::atomic<bool> audioDropped_{false};
    double lastVideoTime_ = 0;
    std::atomic<bool> endedEarly_{false};
    std::atomic<bool> soundStarved_{false};
    mutable std::mutex errorMutex_;
    std::string runtimeError_;
};

}  // namespace engine
