#pragma once
// FrameQueue: decoded pictures (RGBA, ready to show) from the video decoder thread to the main
// thread, in presentation order, at most `capacity` at a time. The decoder waits for room; the
// main thread peeks and pops with a short lock. Window runs never wait for a picture; headless
// runs (whose clock holds for the next picture anyway) may wait a few milliseconds instead of
// spinning frames.
// The consumer always names the seek serial it wants: pictures of any other serial (decoded
// before a seek, or pushed by a decoder that had not seen the seek yet) are dropped under the
// same lock, so a stale picture can never be taken for the new position.
// Pixel buffers go round: the main thread hands shown buffers back with Recycle and the decoder
// reuses them, so steady playback allocates nothing.
// An entry with endOfStream set follows the last picture of a stream (per seek serial).
// Thread: one producer, one consumer; Abort (any thread) wakes both for good.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {

struct VideoFrame {
    double time = 0;     // seconds from the start of the video
    int64_t index = 0;   // frame number
    int serial = 0;      // the seek generation it was decoded in
    int width = 0, height = 0;
    bool endOfStream = false;
    std::vector<uint8_t> rgba;  // width * height * 4, top row first
};

class FrameQueue {
public:
    struct Info {
        double time;
        int64_t index;
        bool endOfStream;
    };

    explicit FrameQueue(size_t capacity) : capacity_(capacity) {}

    // Producer. Waits up to `timeout` for room; false when none came or the queue was aborted.
    bool WaitForRoom(std::chrono::milliseconds timeout);
    void Push(VideoFrame frame);
    // A buffer of `bytes` bytes, reused when one was handed back.
    std::vector<uint8_t> TakeBuffer(size_t bytes);
    void Abort();

    // Consumer. The first entry of `serial` (older serials are dropped first), if any.
    std::optional<Info> Peek(int serial);
    // Takes that entry; false when there is none.
    bool Pop(int serial, VideoFrame& out);
    // Waits up to `timeout` until an entry of `serial` is there; true when one is.
    bool WaitForFrame(int serial, std::chrono::microseconds timeout);
    void Recycle(std::vector<uint8_t> buffer);
    size_t size() const;

private:
    // Under the lock: drops the entries at the front that are not of `serial`.
    void DropStale(int serial);
    void Keep(std::vector<uint8_t> buffer);

    const size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable room_, filled_;
    std::deque<VideoFrame> frames_;
    std::vector<std::vector<uint8_t>> spare_;
    bool aborted_ = false;
};

}  // namespace engine
