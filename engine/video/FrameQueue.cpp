/*
 * Hands pictures from the decoder to the display under one mutex, with a condition for each
 * direction: room_ wakes the producer, filled_ the consumer. The producer calls WaitForRoom, then
 * TakeBuffer, then Push; the consumer peeks or waits, pops, and recycles the buffer.
 */
#include "engine/video/FrameQueue.h"

#include <algorithm>

namespace engine {

bool FrameQueue::WaitForRoom(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return room_.wait_for(lock, timeout, [&] { return aborted_ || frames_.size() < capacity_; }) && !aborted_;
}

// Does not check the capacity itself: the bound holds because the single producer calls
// WaitForRoom first. After an abort the frame is dropped.
void FrameQueue::Push(VideoFrame frame) {
    {
        std::lock_guard lock(mutex_);
        if (aborted_) return;
        frames_.push_back(std::move(frame));
    }
    filled_.notify_one();
}

std::vector<uint8_t> FrameQueue::TakeBuffer(size_t bytes) {
    std::vector<uint8_t> buffer;
    {
        std::lock_guard lock(mutex_);
        // The size has to match exactly. A reused buffer still holds old pixels, so the decoder
        // must overwrite all of it.
        auto it = std::find_if(spare_.begin(), spare_.end(), [&](const auto& b) { return b.size() == bytes; });
        if (it != spare_.end()) {
            buffer = std::move(*it);
            spare_.erase(it);
        }
    }
    // A new buffer is allocated outside the lock, so the consumer is not held up.
    if (buffer.size() != bytes) buffer.resize(bytes);
    return buffer;
}

void FrameQueue::Abort() {
    {
        std::lock_guard lock(mutex_);
        aborted_ = true;
    }
    room_.notify_all();
    filled_.notify_all();
}

void FrameQueue::Keep(std::vector<uint8_t> buffer) {
    if (buffer.empty()) return;
    // Enough to fill the queue once more; older sizes (after a resize) fall away.
    if (spare_.size() >= capacity_ + 2) spare_.erase(spare_.begin());
    spare_.push_back(std::move(buffer));
}

// Goes through the whole queue, not just its front, and saves the pixel buffers of what it drops.
// The room this frees wakes a waiting producer.
void FrameQueue::DropStale(int serial) {
    bool dropped = false;
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->serial == serial) {
            ++it;
            continue;
        }
        Keep(std::move(it->rgba));
        it = frames_.erase(it);
        dropped = true;
    }
    if (dropped) room_.notify_one();
}

std::optional<FrameQueue::Info> FrameQueue::Peek(int serial) {
    std::lock_guard lock(mutex_);
    DropStale(serial);
    if (frames_.empty()) return std::nullopt;
    const VideoFrame& f = frames_.front();
    return Info{f.time, f.index, f.endOfStream};
}

bool FrameQueue::Pop(int serial, VideoFrame& out) {
    {
        std::lock_guard lock(mutex_);
        DropStale(serial);
        if (frames_.empty()) return false;
        out = std::move(frames_.front());
        frames_.pop_front();
    }
    room_.notify_one();
    return true;
}

bool FrameQueue::WaitForFrame(int serial, std::chrono::microseconds timeout) {
    std::unique_lock lock(mutex_);
    // Stale pictures are dropped at each wake-up, so one of them cannot end the wait and a
    // producer blocked by them gets room.
    return filled_.wait_for(lock, timeout, [&] {
        DropStale(serial);
        return aborted_ || !frames_.empty();
    }) && !frames_.empty();
}

void FrameQueue::Recycle(std::vector<uint8_t> buffer) {
    std::lock_guard lock(mutex_);
    Keep(std::move(buffer));
}

size_t FrameQueue::size() const {
    std::lock_guard lock(mutex_);
    return frames_.size();
}

}  // namespace engine
