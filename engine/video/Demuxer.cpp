/*
 * Turns a file or an address into two streams of queued packets. Open has to succeed before Run,
 * because Run uses the picture stream without checking for null. Run then loops: it takes a
 * pending seek first, pauses while the queues hold enough, and otherwise reads one packet and
 * hands it to the queue of its stream. The serial of the latest seek travels with each packet, so
 * consumers can tell old data from new. Errors and the early-end and sound-starved states are left
 * in mutex-guarded or atomic members for other threads to collect.
 */
#include "engine/video/Demuxer.h"

#include <cmath>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// 16 MiB for both queues together. It is checked before a read, so the last packet may carry the
// total past it.
constexpr size_t kMaxQueuedBytes = 16u << 20;
// Counts failures in a row: a good read or a seek starts the count again, and the 50th ends the
// stream.
constexpr int kMaxReadErrors = 50;

// libav's own console lines stay quiet: every failure reaches the log as one clear line of ours.
void QuietLibav() {
    // The log level is global to the process, so setting it once serves every demuxer.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

// libavformat polls this during blocking calls; a non-zero result makes them give up with
// AVERROR_EXIT. `opaque` is the address of the abort flag, which therefore has to outlive the
// format context.
int Interrupted(void* opaque) { return static_cast<const std::atomic<bool>*>(opaque)->load() ? 1 : 0; }

std::string DescribeOpenError(int code) {
    switch (code) {
        case AVERROR_HTTP_NOT_FOUND: return "not found (HTTP 404)";
        case AVERROR_HTTP_FORBIDDEN: return "access refused (HTTP 403)";
        case AVERROR_HTTP_UNAUTHORIZED: return "access refused (HTTP 401)";
        case AVERROR_HTTP_BAD_REQUEST: return "the server refused the request (HTTP 400)";
        case AVERROR_HTTP_OTHER_4XX: return "the server refused the request (HTTP 4xx)";
        case AVERROR_HTTP_SERVER_ERROR: return "the server failed (HTTP 5xx)";
        case AVERROR_INVALIDDATA: return "not a playable video (the data is damaged or of an unknown kind)";
        case AVERROR_EOF: return "the file ends before its first picture";
        case AVERROR_EXIT: return "cancelled";
        case AVERROR(ENOENT): return "file not found";
        case AVERROR(ETIMEDOUT): return "timed out";
        case AVERROR(ECONNREFUSED): return "connection refused";
        default: return AvErrorText(code);
    }
}

// Converts a count of time base units: 45000 units of 1/90000 give 0.5 s. A missing timestamp
// becomes 0, so callers that must tell the two apart test for AV_NOPTS_VALUE first.
double Seconds(int64_t ts, AVRational tb) { return ts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(ts) * av_q2d(tb); }

}  // namespace

Demuxer::Demuxer(PacketQueue& video, PacketQueue& audio, SeekControl& seek, const std::atomic<bool>& abort)
    : videoQueue_(video), audioQueue_(audio), seek_(seek), abort_(abort) {}

Demuxer::~Demuxer() {
    // The format context goes first: it still refers to the file reader.
    if (format_) avformat_close_input(&format_);
    fileIo_.reset();
}

Result<void> Demuxer::Open(const VideoSource& source, bool wantAudio) {
    QuietLibav();
    format_ = avformat_alloc_context();
    if (!format_) return Error{"out of memory"};
    format_->interrupt_callback.callback = &Interrupted;
    // The cast only satisfies the void* parameter; Interrupted reads the flag and never writes it.
    format_->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(&abort_);
    AVDictionary* options = nullptr;
    std::string url;
    if (source.address.empty()) {
        auto io = GrowingFileIo::Open(source.path, source.growth, &abort_);
        if (!io) {
            // Nothing has been opened in the context yet, so it is freed directly; the null keeps
            // the destructor from closing it again.
            avformat_free_context(format_);
            format_ = nullptr;
            return Error{"cannot open: " + io.error()};
        }
        fileIo_ = std::move(*io);
        // With pb set before the open, libavformat reads through our reader. The custom I/O flag
        // leaves pb ours, so closing the format does not free it and fileIo_ still can.
        format_->pb = fileIo_->context();
        format_->flags |= AVFMT_FLAG_CUSTOM_IO;
        url = source.path;
        // A file may not make libavformat open anything else (references to other files).
        av_dict_set(&options, "protocol_whitelist", "file", 0);
    } else {
        url = source.address;
        av_dict_set(&options, "protocol_whitelist", "http,https,tls,tcp", 0);
        // In microseconds: a network read or write that stalls for 15 s fails.
        av_dict_set(&options, "rw_timeout", "15000000", 0);
        av_dict_set(&options, "user_agent", "tumsapp", 0);
        // libavformat's TLS accepts any certificate unless told otherwise; a video server is
        // checked like every other peer (system trust store, host name).
        av_dict_set(&options, "tls_verify", "1", 0);
        // A dropped connection mid-video picks up where it was instead of ending the video.
        av_dict_set(&options, "reconnect", "1", 0);
        av_dict_set(&options, "reconnect_on_network_error", "1", 0);
        av_dict_set(&options, "reconnect_delay_max", "4", 0);
    }
    // A stream's header says what it holds; reading far ahead to be sure would make a download
    // in progress wait for seconds of its data before the first picture.
    av_dict_set(&options, "probesize", "262144", 0);
    // Also microseconds: at most half a second of media is analysed, alongside the 256 KiB probe
    // limit above.
    av_dict_set(&options, "analyzeduration", "500000", 0);
    // The call removes the options it used and leaves the rest in the dictionary, so it needs
    // freeing whether or not the open worked.
    const int rc = avformat_open_input(&format_, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0) return Error{"cannot open: " + DescribeOpenError(rc)};  // format_ is freed and null

    const int info = avformat_find_stream_info(format_, nullptr);
    // From here on a failed return leaves format_ open, and the destructor closes it.
    if (info < 0) return Error{"cannot read the streams: " + DescribeOpenError(info)};
    // Has to come after the stream search: until then a growing file is marked not seekable, and
    // SeekTo depends on that being lifted.
    if (fileIo_) fileIo_->HeaderRead();
    videoIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex_ < 0) return Error{"not a playable video (it has no picture stream)"};
    if (wantAudio) {
        // Passing the picture stream prefers sound from the same programme when a file carries
        // several. A missing sound stream is no error, the video just plays silent.
        const int a = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoIndex_, nullptr, 0);
        audioIndex_ = a >= 0 ? a : -1;
    }
    // Discarded streams can be skipped inside libavformat, which saves reading and queueing
    // packets nobody takes.
    for (unsigned i = 0; i < format_->nb_streams; ++i)
        if (static_cast<int>(i) != videoIndex_ && static_cast<int>(i) != audioIndex_)
            format_->streams[i]->discard = AVDISCARD_ALL;
    return Ok();
}

AVStream* Demuxer::videoStream() const { return videoIndex_ >= 0 ? format_->streams[videoIndex_] : nullptr; }

AVStream* Demuxer::audioStream() const {
    return audioIndex_ >= 0 && !audioDropped_ ? format_->streams[audioIndex_] : nullptr;
}

// audioIndex_ stays as it is and the flag hides it, so audioStream() turns null and Run throws
// away sound packets that still arrive. Those already queued are left there.
void Demuxer::DropAudio() {
    audioDropped_ = true;
    if (audioIndex_ >= 0) format_->streams[audioIndex_]->discard = AVDISCARD_ALL;
}

MediaInfo Demuxer::info() const {
    MediaInfo m;
    AVStream* st = videoStream();
    if (!st) return m;
    m.width = st->codecpar->width;
    m.height = st->codecpar->height;
    const double fps = av_q2d(av_guess_frame_rate(format_, st, nullptr));
    // An unknown rate comes out as 0 or not a number, which fails this test like an absurdly high
    // one, and 30 is used.
    m.frameRate = (fps > 0 && fps < 1000) ? fps : 30.0;
    m.startTime = st->start_time != AV_NOPTS_VALUE ? Seconds(st->start_time, st->time_base) : 0.0;
    // The picture stream's own duration wins, since the container's may cover a longer sound
    // track. The container counts in AV_TIME_BASE units (microseconds) instead of the stream's.
    // With neither, length stays 0.
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        m.length = Seconds(st->duration, st->time_base);
    else if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
        m.length = static_cast<double>(format_->duration) / AV_TIME_BASE;
    // Without a stored count it is estimated: 10 s at 25 frames per second give 250. An unknown
    // length gives 0.
    m.frameCount = st->nb_frames > 0 ? st->nb_frames : std::llround(m.length * m.frameRate);
    if (AVStream* a = audioStream()) {
        m.hasAudio = true;
        m.audioChannels = a->codecpar->ch_layout.nb_channels;
        m.audioSampleRate = a->codecpar->sample_rate;
    }
    return m;
}

// Besides answering, this refreshes soundStarved_, so the flag is as recent as the last pass of
// Run that got this far.
bool Demuxer::QueuesFull() {
    const bool wantAudio = audioIndex_ >= 0 && !audioDropped_;
    if (videoQueue_.bytes() + audioQueue_.bytes() > kMaxQueuedBytes) {
        // Many seconds of picture read ahead and not one sound packet among them: the sound
        // track has ended (or is hopelessly far away in the file) before the picture.
        soundStarved_ = wantAudio && audioQueue_.count() == 0;
        return true;
    }
    soundStarved_ = false;
    // At 25 packets a second, about 25 are enough. At 2 a second, one second would be just 2
    // packets, so the minimum of 8 holds and about 4 s are read. The limit of 90 serves packets
    // without a duration, whose seconds never add up.
    auto enough = [](const PacketQueue& q) { return q.count() >= 8 && (q.seconds() >= 1.0 || q.count() >= 90); };
    // Both queues must have enough, so a full picture queue keeps growing while sound is short, up
    // to the byte bound.
    return enough(videoQueue_) && (!wantAudio || enough(audioQueue_));
}

// Runs on the reading thread, the one that pushes, so no old packet can slip in between the flush
// and the first packet of the new serial.
void Demuxer::SeekTo(const SeekTarget& target) {
    videoQueue_.Flush();
    audioQueue_.Flush();
    soundStarved_ = false;
    AVStream* st = videoStream();
    const double startTime = st->start_time != AV_NOPTS_VALUE ? Seconds(st->start_time, st->time_base) : 0.0;
    // The target counts from the start of the video, the file from its own first time: target 2 s,
    // start 0.5 s and units of 1/1000 give 2500.
    const int64_t ts = std::llround((target.time + startTime) / av_q2d(st->time_base));
    // The upper limit equals the target, so the landing point is at or before it and decoding can
    // run forward to the wanted picture. The second call asks for the same through the older
    // interface.
    int rc = avformat_seek_file(format_, videoIndex_, INT64_MIN, ts, ts, 0);
    if (rc < 0) rc = av_seek_frame(format_, videoIndex_, ts, AVSEEK_FLAG_BACKWARD);
    // Without a seekable source the decoders still skip forward to the target.
    if (rc < 0) Debug::LogWarning("VideoPlayer: cannot seek in this source (" + AvErrorText(rc) + ")");
}

// A null packet marks the end and adds no bytes or seconds. The sound queue gets one only while
// its stream is in use.
void Demuxer::PushEnd(int serial) {
    videoQueue_.Push(nullptr, serial, 0);
    if (audioStream()) audioQueue_.Push(nullptr, serial, 0);
}

void Demuxer::Fail(std::string message) {
    std::lock_guard lock(errorMutex_);
    // The first message is kept until it is taken, as later failures are often just consequences
    // of it.
    if (runtimeError_.empty()) runtimeError_ = std::move(message);
}

std::string Demuxer::TakeRuntimeError() {
    std::lock_guard lock(errorMutex_);
    return std::exchange(runtimeError_, {});
}

void Demuxer::MarkComplete() {
    if (fileIo_) fileIo_->MarkComplete();
}

void Demuxer::Run() {
    PacketPtr packet(av_packet_alloc());
    AVStream* video = videoStream();
    const double startTime = video->start_time != AV_NOPTS_VALUE ? Seconds(video->start_time, video->time_base) : 0.0;
    const double length = info().length;
    int serial = 0;
    bool atEnd = false;
    int errors = 0;
    while (!abort_) {
        // Checked before the end and full-queue tests, so a seek is served even when reading has
        // stopped, and it can restart a stream that had ended.
        if (auto target = seek_.TakeForDemux()) {
            SeekTo(*target);
            serial = target->serial;
            atEnd = false;
            errors = 0;
            continue;
        }
        if (atEnd || QueuesFull()) {
            // After the end there is nothing to do until a seek or abort, so the wait is longer;
            // full queues may gain room at any moment.
            seek_.Wait(std::chrono::milliseconds(atEnd ? 50 : 5));
            continue;
        }
        const int rc = av_read_frame(format_, packet.get());
        if (abort_ || rc == AVERROR_EXIT) break;
        if (rc < 0) {
            // A reader at its end may surface as another error code, so the I/O context is asked
            // too.
            const bool end = rc == AVERROR_EOF || avio_feof(format_->pb);
            if (!end && ++errors < kMaxReadErrors) continue;
            if (!end) Fail("reading failed: " + DescribeOpenError(rc));
            // Allows a second of slack: with a length of 60 s, a last picture at 59.5 s is a
            // normal end and one at 40 s is early. An unknown length is not judged.
            if (length > 0 && lastVideoTime_ < length - 1.0) endedEarly_ = true;
            PushEnd(serial);
            atEnd = true;
            continue;
        }
        errors = 0;
        AVStream* st = format_->streams[packet->stream_index];
        const double seconds = Seconds(packet->duration, st->time_base);
        PacketPtr owned(av_packet_alloc());
        // Moves the data without copying and leaves `packet` blank for the next read. A packet
        // that neither branch below takes is freed with `owned`.
        av_packet_move_ref(owned.get(), packet.get());
        if (owned->stream_index == videoIndex_) {
            // Some packets carry only a decoding time, which is close enough for the early-end
            // test.
            const int64_t ts = owned->pts != AV_NOPTS_VALUE ? owned->pts : owned->dts;
            if (ts != AV_NOPTS_VALUE) lastVideoTime_ = Seconds(ts, st->time_base) - startTime;
            videoQueue_.Push(std::move(owned), serial, seconds);
        } else if (owned->stream_index == audioIndex_ && !audioDropped_) {
            audioQueue_.Push(std::move(owned), serial, seconds);
        }
    }
}

}  // namespace engine
