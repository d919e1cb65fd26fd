#pragma once
// PacketQueue: compressed packets from the demux thread to one decoder thread, in order. Each
// entry carries the seek generation (serial) it was read in, so a decoder can tell packets from
// before a seek; a null packet marks the end of the stream.
// Bounds: the demux thread checks bytes() and seconds() before reading more (it has to weigh
// both queues together), so Push itself never waits.
// Thread: one pushing and one popping thread; Abort from any thread wakes a waiting Pop for good.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "engine/video/LibavPtr.h"

namespace engine {

class PacketQueue {
public:
    struct Entry {
        PacketPtr packet;  // null: end of stream
        int serial = 0;
        double seconds = 0;
    };

    void Push(PacketPtr packet, int serial, double seconds);
    // Waits up to `timeout`; false when nothing came or the queue was aborted.
    bool Pop(Entry& out, std::chrono::milliseconds timeout);
    void Flush();
    void Abort();
    bool aborted() const;

    size_t bytes() const;
    size_t count() const;
    double seconds() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Entry> entries_;
    size_t bytes_ = 0;
    double seconds_ = 0;
    bool aborted_ = false;
};

}  // namespace engine
