#pragma once
// VideoDecoder: the picture decoder thread's work. It takes packets from its PacketQueue, decodes
// them (libavcodec's own threads help), converts each picture to RGBA of the output size with
// libswscale and queues it in the FrameQueue, waiting there for room. After a seek it drops
// packets of older serials and pictures before the target frame; while playing it skips the
// conversion of pictures already too late to be shown (the main thread publishes its clock).
// Thread: Open and Run on the decoder thread. Ownership: owns its codec and scaler contexts.
#include <atomic>
#include <cstdint>

#include "engine/core/Result.h"
#include "engine/video/FrameQueue.h"
#include "engine/video/LibavPtr.h"
#include "engine/video/PacketQueue.h"
#include "engine/video/SeekControl.h"

namespace engine {

class VideoDecoder {
public:
    struct Output {
        int width = 0, height = 0;  // 0: the picture's own size
    };

    Result<void> Open(const AVStream* stream, double frameRate, double startTime, Output output);
    int outputWidth() const { return outWidth_; }
    int outputHeight() const { return outHeight_; }

    // Runs until the abort flag is set. `clock` is the main thread's playback time while it
    // plays, negative otherwise.
    void Run(PacketQueue& packets, FrameQueue& frames, const SeekControl& seek, const std::atomic<bool>& abort,
             const std::atomic<double>& clock);

private:
    void ReceiveFrames(FrameQueue& frames, const SeekControl& seek, const std::atomic<bool>& abort,
                       const std::atomic<double>& clock);
    bool Convert(const AVFrame& frame, std::vector<uint8_t>& rgba);

    // What the scaler was set up for.
    struct ScalerKey {
        int width = 0, height = 0, format = -1;
        AVColorSpace space = AVCOL_SPC_UNSPECIFIED;
        AVColorRange range = AVCOL_RANGE_UNSPECIFIED;
        bool operator==(const ScalerKey&) const = default;
    };

    CodecContextPtr codec_;
    SwsPtr scaler_;
    ScalerKey scalerKey_;
    FramePtr frame_;
    AVRational timeBase_{1, 1};
    double frameRate_ = 30;
    double startTime_ = 0;
    int outWidth_ = 0, outHeight_ = 0;
    int serial_ = -1;
    SeekTarget target_;
    double lastTime_ = -1;
    bool firstOfSerial_ = true;
    int decodeErrors_ = 0;
    int lateSkips_ = 0;
};

}  // namespace engine
