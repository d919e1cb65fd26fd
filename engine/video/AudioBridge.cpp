/*
 * Carries decoded sound from a packet queue to a playable clip, across two threads. On the main
 * thread BeginSerial makes a clip for each seek and publishes its feed in the slot. On the decoder
 * thread Run picks that feed up at the first packet of the new serial, then decodes, resamples,
 * lines up and pushes until a newer serial or an abort. Open must succeed before Run, which uses
 * the codec and frame it creates.
 */
#include "engine/video/AudioBridge.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/core/Log.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace engine {
namespace {

// Limits each wait in Pop and WaitForRoom, so the abort flags and the latest serial are looked at
// again soon.
constexpr auto kWait = std::chrono::milliseconds(20);
constexpr int kChannels = 2;
// Sound this far off the running count is re-lined up (pads or cuts); smaller jitter is left.
constexpr double kResyncSeconds = 0.03;
// Limits the silence one decoded frame can ask for, so a wild timestamp cannot queue it without
// end; at 48000 Hz this is 480000 frames.
constexpr double kMaxPadSeconds = 10.0;

}  // namespace

AudioBridge::~AudioBridge() { Abort(); }

Result<void> AudioBridge::Open(const AVStream* stream, double startTime) {
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder) return Error{"no decoder for its sound format (" + std::string(avcodec_get_name(stream->codecpar->codec_id)) + ")"};
    codec_.reset(avcodec_alloc_context3(decoder));
    if (!codec_) return Error{"out of memory"};
    if (avcodec_parameters_to_context(codec_.get(), stream->codecpar) < 0) return Error{"bad sound parameters"};
    codec_->pkt_timebase = stream->time_base;
    if (int rc = avcodec_open2(codec_.get(), decoder, nullptr); rc < 0)
        return Error{"cannot start the sound decoder: " + AvErrorText(rc)};
    frame_.reset(av_frame_alloc());
    timeBase_ = stream->time_base;
    streamStart_ = startTime;
    return Ok();
}

void AudioBridge::Abort() {
    // The flag is set before the lock is taken, and BeginSerial tests it under the same lock.
    // Whichever comes second aborts the new feed, so the decoder thread cannot be left waiting on
    // it.
    aborted_ = true;
    std::lock_guard lock(slotMutex_);
    if (slotFeed_) slotFeed_->Abort();
}

// ---- decoder thread -----------------------------------------------------------------------------

std::shared_ptr<StreamingPcmClip::Feed> AudioBridge::WaitForFeed(int serial, const SeekControl& seek,
                                                                 const std::atomic<bool>& abort, double& startTime) {
    // The main thread sets a serial's clip up before asking for it, except for the first one,
    // which it makes once it has seen the video open: at most a frame's wait.
    while (!abort && !aborted_ && seek.LatestSerial() == serial) {
        {
            // The lock covers only this block, so BeginSerial can get in during the sleep. Start
            // time and feed are read together and so belong to the same serial.
            std::lock_guard lock(slotMutex_);
            if (slotSerial_ == serial) {
                startTime = slotStart_;
                return slotFeed_;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return nullptr;
}

void AudioBridge::Run(PacketQueue& packets, const SeekControl& seek, const std::atomic<bool>& abort) {
    PacketQueue::Entry entry;
    while (!abort && !aborted_) {
        if (!packets.Pop(entry, kWait)) continue;
        // Packets queued before the latest seek are dropped undecoded.
        if (entry.serial != seek.LatestSerial()) continue;
        if (entry.serial != serial_) {
            double start = 0;
            auto feed = WaitForFeed(entry.serial, seek, abort, start);
            // A null feed means an abort or a newer seek, so this packet is no longer wanted.
            // serial_ is left alone, and the next packet of the latest serial tries again.
            if (!feed) continue;
            // Drops frames from before the seek, and also lets a decoder that was drained at the
            // end of the stream accept packets again.
            avcodec_flush_buffers(codec_.get());
            resampler_.reset();  // its delay line holds sound from before the seek
            feed_ = std::move(feed);
            serial_ = entry.serial;
            serialStart_ = start;
            pushed_ = 0;
            firstOfSerial_ = true;
        }
        // An entry without a packet marks the end of the sound: the null packet makes the decoder
        // give up the frames it still holds, and only then is the feed finished.
        if (!entry.packet) {
            avcodec_send_packet(codec_.get(), nullptr);
            ReceiveFrames(seek, abort);
            feed_->Finish();
            continue;
        }
        int rc = avcodec_send_packet(codec_.get(), entry.packet.get());
        // EAGAIN means the decoder wants its finished frames taken first; the same packet is then
        // offered again, or it would be lost.
        while (rc == AVERROR(EAGAIN) && !abort) {
            ReceiveFrames(seek, abort);
            rc = avcodec_send_packet(codec_.get(), entry.packet.get());
        }
        // Only the first failure is logged, so a damaged track does not flood the log.
        if (rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_EOF && decodeErrors_++ == 0)
            Debug::LogWarning("VideoPlayer: damaged sound was skipped (" + AvErrorText(rc) + ")");
        ReceiveFrames(seek, abort);
    }
}

bool AudioBridge::Resample(const AVFrame& frame) {
    // Built from a decoded frame rather than in Open, so it follows the format the decoder really
    // delivers, and is rebuilt after each reset.
    if (!resampler_) {
        SwrContext* swr = nullptr;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        AVChannelLayout input = frame.ch_layout;  // (the call takes non-const layouts)
        // A track that names no layout gets the usual one for its channel count.
        if (input.order == AV_CHANNEL_ORDER_UNSPEC) av_channel_layout_default(&input, frame.ch_layout.nb_channels);
        if (swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_FLT, outputRate_, &input,
                                static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr) < 0 ||
            swr_init(swr) < 0) {
            swr_free(&swr);
            return false;
        }
        resampler_.reset(swr);
    }
    // An upper bound that includes samples the resampler still holds; swr_convert returns the real
    // count.
    const int capacity = swr_get_out_samples(resampler_.get(), frame.nb_samples);
    if (capacity <= 0) return false;
    converted_.resize(static_cast<size_t>(capacity) * kChannels);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(converted_.data())};
    const int n = swr_convert(resampler_.get(), out, capacity, const_cast<const uint8_t**>(frame.extended_data),
                              frame.nb_samples);
    // Zero is a success too: the resampler may keep its first samples back, and ReceiveFrames then
    // moves on to the next frame.
    convertedFrames_ = std::max(0, n);
    return n >= 0;
}

void AudioBridge::ReceiveFrames(const SeekControl& seek, const std::atomic<bool>& abort) {
    while (!abort && avcodec_receive_frame(codec_.get(), frame_.get()) == 0) {
        // Read before av_frame_unref, which resets the frame's fields.
        const int64_t ts = frame_->best_effort_timestamp;
        const bool ok = Resample(*frame_);
        av_frame_unref(frame_.get());
        if (!ok) {
            // The format changed under the resampler: start it afresh with the next frame.
            resampler_.reset();
            continue;
        }
        if (convertedFrames_ == 0) continue;
        // The video time at which the next pushed frame will be heard: a serial starting at 12.0 s
        // with 24000 frames pushed at 48000 Hz stands at 12.5 s.
        const double expected = serialStart_ + static_cast<double>(pushed_) / outputRate_;
        // A frame without a timestamp is taken to follow on directly, which gives an offset of
        // zero.
        const double time = ts != AV_NOPTS_VALUE ? static_cast<double>(ts) * av_q2d(timeBase_) - streamStart_ : expected;
        int64_t skip = 0;
        // The first sound of a serial is lined up exactly, however small the difference; later
        // frames only beyond the tolerance.
        if (firstOfSerial_ || std::abs(time - expected) > kResyncSeconds) {
            // At 48000 Hz with 12.0 s expected, a frame at 12.25 s gets 12000 frames of silence
            // before it, while one at 11.99 s loses its first 480 frames.
            const int64_t offset = std::llround((time - expected) * outputRate_);
            if (offset > 0 && !PushSilence(std::min<int64_t>(offset, static_cast<int64_t>(kMaxPadSeconds * outputRate_)), seek, abort))
                return;
            if (offset < 0) skip = std::min<int64_t>(-offset, convertedFrames_);
        }
        if (skip == convertedFrames_) continue;  // all of it before the target
        // Cleared only when some sound is left to push, so after a frame that was cut whole the
        // next one is still lined up exactly.
        firstOfSerial_ = false;
        if (!PushFrames(converted_.data() + skip * kChannels, convertedFrames_ - skip, seek, abort)) return;
    }
}

bool AudioBridge::PushFrames(const float* data, int64_t frames, const SeekControl& seek,
                             const std::atomic<bool>& abort) {
    while (frames > 0) {
        // The feed may take only part when it is nearly full. Frames are counted as they go in,
        // silence included, because pushed_ is what the expected time is worked out from.
        const int64_t n = feed_->Push({data, static_cast<size_t>(frames * kChannels)});
        data += n * kChannels;
        frames -= n;
        pushed_ += n;
        if (frames == 0) break;
        // False tells the callers to drop the rest, since this feed's sound is no longer wanted.
        if (abort || aborted_ || feed_->aborted() || seek.LatestSerial() != serial_) return false;
        feed_->WaitForRoom(kWait);
    }
    return true;
}

bool AudioBridge::PushSilence(int64_t frames, const SeekControl& seek, const std::atomic<bool>& abort) {
    static const std::vector<float> zeros(4096 * kChannels, 0.0f);
    while (frames > 0) {
        // Sent in blocks of the shared zero buffer: 12000 frames go as 4096, 4096 and 3808.
        const int64_t n = std::min<int64_t>(frames, 4096);
        if (!PushFrames(zeros.data(), n, seek, abort)) return false;
        frames -= n;
    }
    return true;
}

// ---- main thread --------------------------------------------------------------------------------

void AudioBridge::BeginSerial(int serial, double startTime) {
    if (clip_) clip_->Stop();
    auto clip = std::make_unique<StreamingPcmClip>("VideoSound", kChannels, outputRate_);
    {
        std::lock_guard lock(slotMutex_);
        // Also ends the decoder thread's push loop for the old serial. That thread shares
        // ownership of the feed, so the feed outlives the clip replaced below for as long as it is
        // held.
        if (slotFeed_) slotFeed_->Abort();  // the old serial's pushes stop at once
        slotSerial_ = serial;
        slotStart_ = startTime;
        slotFeed_ = clip->feed();
        if (aborted_) slotFeed_->Abort();
    }
    clip_ = std::move(clip);
    clipStart_ = startTime;
}

void AudioBridge::Play(const VoiceSettings& settings) {
    if (clip_) clip_->Play(settings);
}

void AudioBridge::Pause() {
    if (clip_) clip_->Pause();
}

void AudioBridge::SetSettings(const VoiceSettings& settings) {
    if (clip_) clip_->SetSettings(settings);
}

void AudioBridge::Stop() {
    if (clip_) clip_->Stop();
}

void AudioBridge::Pump() {
    if (clip_) clip_->Pump();
}

// A clip begun at 12.0 s that has played 3.5 s reads 15.5 s.
double AudioBridge::clock() const { return clip_ ? clipStart_ + clip_->playedSeconds() : clipStart_; }

}  // namespace engine
