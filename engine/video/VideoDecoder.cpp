/*
 * Decodes one video stream on one thread and turns its pictures into RGBA buffers. Open must
 * succeed before Run, which pops packets, resets the codec at the first packet of a new serial,
 * sends each accepted packet and calls ReceiveFrames to collect what comes out. ReceiveFrames
 * works out time and frame index, drops pictures that need not be shown, waits for room and passes
 * the rest through Convert into the frame queue. The serial, target and last time are kept between
 * calls, because a codec may return pictures several packets later.
 */
#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

extern "C" {
#include <libavutil/imgutils.h>
}

namespace engine {
namespace {

// Queue waits are cut into slices of this length, so the loops get back to the abort flag and the
// latest serial in between.
constexpr auto kWait = std::chrono::milliseconds(20);
// Limits both the source and the output side. At the limit, one RGBA picture already takes 8192 x
// 8192 x 4 bytes, which is 256 MiB.
constexpr int kMaxDimension = 8192;

// Picks the YUV matrix for swscale. Spaces not listed here, unspecified ones included, are
// converted as ITU-R 601.
int SwsColorspace(AVColorSpace space) {
    switch (space) {
        case AVCOL_SPC_BT709: return SWS_CS_ITU709;
        case AVCOL_SPC_BT2020_NCL:
        case AVCOL_SPC_BT2020_CL: return SWS_CS_BT2020;
        case AVCOL_SPC_SMPTE240M: return SWS_CS_SMPTE240M;
        default: return SWS_CS_ITU601;
    }
}

}  // namespace

Result<void> VideoDecoder::Open(const AVStream* stream, double frameRate, double startTime, Output output) {
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder) return Error{"no decoder for its picture format (" + std::string(avcodec_get_name(stream->codecpar->codec_id)) + ")"};
    codec_.reset(avcodec_alloc_context3(decoder));
    if (!codec_) return Error{"out of memory"};
    if (avcodec_parameters_to_context(codec_.get(), stream->codecpar) < 0) return Error{"bad picture parameters"};
    codec_->pkt_timebase = stream->time_base;
    // Small pictures decode fastest on one thread (frame threads add a picture of delay each).
    const int64_t pixels = int64_t{stream->codecpar->width} * stream->codecpar->height;
    // 640x480 gets one thread, 1280x720 gets four, and anything larger gets 0, which lets
    // libavcodec choose. Both thread settings must be in place before avcodec_open2.
    codec_->thread_count = pixels <= 640 * 480 ? 1 : pixels <= 1280 * 720 ? 4 : 0;
    codec_->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    if (int rc = avcodec_open2(codec_.get(), decoder, nullptr); rc < 0)
        return Error{"cannot start the picture decoder: " + AvErrorText(rc)};
    const int w = stream->codecpar->width, h = stream->codecpar->height;
    if (w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension)
        return Error{"unsupported picture size " + std::to_string(w) + "x" + std::to_string(h)};
    // Each side falls back separately: an output of 640 x 0 gives 640 by the video's own height,
    // without keeping the proportions.
    outWidth_ = output.width > 0 ? std::min(output.width, kMaxDimension) : w;
    outHeight_ = output.height > 0 ? std::min(output.height, kMaxDimension) : h;
    frame_.reset(av_frame_alloc());
    timeBase_ = stream->time_base;
    frameRate_ = frameRate;
    startTime_ = startTime;
    return Ok();
}

void VideoDecoder::Run(PacketQueue& packets, FrameQueue& frames, const SeekControl& seek,
                       const std::atomic<bool>& abort, const std::atomic<double>& clock) {
    PacketQueue::Entry entry;
    while (!abort) {
        if (!packets.Pop(entry, kWait)) continue;
        const SeekTarget latest = seek.Latest();
        if (entry.serial != latest.serial) continue;  // read before a seek
        // serial_ starts at -1, so the first packet of serial 0 comes through here too. The codec
        // is flushed on this thread because it must not be used by two threads at once. The flush
        // also lets it accept packets again after the drain at an end of stream.
        if (entry.serial != serial_) {
            avcodec_flush_buffers(codec_.get());
            serial_ = entry.serial;
            target_ = latest;
            lastTime_ = -1;
            firstOfSerial_ = true;
        }
        if (!entry.packet) {
            avcodec_send_packet(codec_.get(), nullptr);  // drain what the decoder holds back
            ReceiveFrames(frames, seek, abort, clock);
            // The mark goes in after the drained pictures, so the reader meets it behind the last
            // one. It has no pixels and carries the time of the last decoded picture, or -1 if
            // there was none.
            VideoFrame end;
            end.serial = serial_;
            end.endOfStream = true;
            end.time = lastTime_;
            frames.Push(std::move(end));
            continue;
        }
        int rc = avcodec_send_packet(codec_.get(), entry.packet.get());
        // EAGAIN means the codec takes no input until its finished pictures are fetched. The
        // packet was not consumed, so the same one is sent again; otherwise its data would be
        // lost.
        while (rc == AVERROR(EAGAIN) && !abort) {
            ReceiveFrames(frames, seek, abort, clock);
            rc = avcodec_send_packet(codec_.get(), entry.packet.get());
        }
        // decodeErrors_ is only reached and counted for real errors, so one log line appears per
        // decoder however many pictures are damaged.
        if (rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_EOF && decodeErrors_++ == 0)
            Debug::LogWarning("VideoPlayer: a damaged picture was skipped (" + AvErrorText(rc) + ")");
        ReceiveFrames(frames, seek, abort, clock);
    }
}

void VideoDecoder::ReceiveFrames(FrameQueue& frames, const SeekControl& seek, const std::atomic<bool>& abort,
                                 const std::atomic<double>& clock) {
    const double frameDuration = 1.0 / frameRate_;
    while (!abort && avcodec_receive_frame(codec_.get(), frame_.get()) == 0) {
        const int64_t ts = frame_->best_effort_timestamp;
        // Converts stream ticks to seconds from the start: tick 180000 at a time base of 1/90000
        // with a start time of 0.5 gives 1.5 s. A picture without a timestamp is placed one frame
        // after the previous one.
        const double time = ts != AV_NOPTS_VALUE ? static_cast<double>(ts) * av_q2d(timeBase_) - startTime_
                                                 : lastTime_ + frameDuration;
        lastTime_ = time;
        const int64_t index = std::llround(time * frameRate_);
        const double now = clock.load(std::memory_order_relaxed);
        // A picture too late to be shown is not converted; every few one still is, so a decoder
        // that cannot keep up shows something rather than nothing.
        const bool late = !firstOfSerial_ && now >= 0 && time + 2 * frameDuration < now && lateSkips_ < 4;
        if (index < target_.index || late) {
            if (late) ++lateSkips_;
            av_frame_unref(frame_.get());
            continue;
        }
        lateSkips_ = 0;
        bool room = false;
        // Leaves with room still false on an abort or a newer seek, so a full queue cannot hold
        // this thread on an outdated position.
        while (!abort && seek.LatestSerial() == serial_ && !(room = frames.WaitForRoom(kWait))) {
        }
        if (!room) {
            av_frame_unref(frame_.get());
            return;
        }
        VideoFrame out;
        out.time = time;
        out.index = index;
        out.serial = serial_;
        out.width = outWidth_;
        out.height = outHeight_;
        out.rgba = frames.TakeBuffer(static_cast<size_t>(outWidth_) * static_cast<size_t>(outHeight_) * 4);
        const bool ok = Convert(*frame_, out.rgba);
        av_frame_unref(frame_.get());
        if (!ok) continue;
        // Set only after a successful conversion, so if the first picture fails, the next one
        // inherits its exemption from late skipping.
        firstOfSerial_ = false;
        frames.Push(std::move(out));
    }
}

bool VideoDecoder::Convert(const AVFrame& frame, std::vector<uint8_t>& rgba) {
    const auto format = static_cast<AVPixelFormat>(frame.format);
    const ScalerKey key{frame.width, frame.height, frame.format, frame.colorspace, frame.color_range};
    if (!scaler_ || !(key == scalerKey_)) {
        // Set up once per kind of picture: the colour tables are rebuilt by every set-up call.
        const bool scaled = frame.width != outWidth_ || frame.height != outHeight_;
        scaler_.reset(sws_getContext(frame.width, frame.height, format, outWidth_, outHeight_, AV_PIX_FMT_RGBA,
                                     scaled ? SWS_BILINEAR : SWS_POINT, nullptr, nullptr, nullptr));
        if (!scaler_) return false;
        const int* coefficients = sws_getCoefficients(SwsColorspace(frame.colorspace));
        const int srcRange = frame.color_range == AVCOL_RANGE_JPEG ? 1 : 0;
        // The output is full range; 0 leaves the brightness alone, and 1 << 16 is 1.0 in 16.16
        // fixed point for contrast and saturation.
        sws_setColorspaceDetails(scaler_.get(), coefficients, srcRange, sws_getCoefficients(SWS_CS_DEFAULT), 1, 0,
                                 1 << 16, 1 << 16);
        scalerKey_ = key;
    }
    // RGBA is packed, so only the first plane is used. The buffer must hold outWidth_ * outHeight_
    // * 4 bytes, the size ReceiveFrames asks for.
    uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {outWidth_ * 4, 0, 0, 0};
    return sws_scale(scaler_.get(), frame.data, frame.linesize, 0, frame.height, dst, dstStride) > 0;
}

}  // namespace engine
