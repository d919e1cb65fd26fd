#pragma once
// ClipBuffer: the sample store behind an AudioClip — interleaved float frames, allocated once at
// full size. Voices on the audio thread hold it by shared_ptr and read frames [0, readyFrames).
// A streaming clip appends frames past readyFrames and then publishes them (release), so a
// reader never sees a frame being written. Frames below readyFrames are never written again
// while the buffer is shared: whoever changes them copies the buffer first (AudioClip::SetData).
// Thread: the writer is the main thread; any thread may read the published frames.
#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

struct ClipBuffer {
    ClipBuffer(int channelCount, int sampleRate, int64_t frameCount)
        : channels(channelCount),
          frequency(sampleRate),
          frames(frameCount),
          data(std::make_unique<float[]>(static_cast<size_t>(frameCount * channelCount))) {}

    const int channels;
    const int frequency;
    const int64_t frames;  // capacity: the clip's length in frames
    std::unique_ptr<float[]> data;
    std::atomic<int64_t> readyFrames{0};  // frames that may be read
    std::atomic<bool> complete{false};    // no more frames will be published

    // Publishes everything as ready (clips that are filled at once).
    void MarkComplete() {
        readyFrames.store(frames, std::memory_order_release);
        complete.store(true, std::memory_order_release);
    }
};

}  // namespace engine
