/*
 * A locked queue of packets that keeps running totals of bytes and seconds in step with its
 * entries. The demuxer polls those totals to decide when to pause, since Push itself never waits
 * for room.
 */
#include "engine/video/PacketQueue.h"

namespace engine {

void PacketQueue::Push(PacketPtr packet, int serial, double seconds) {
    {
        std::lock_guard lock(mutex_);
        if (aborted_) return;
        // An end-of-stream entry has no packet and adds no bytes.
        bytes_ += packet ? static_cast<size_t>(packet->size) : 0;
        seconds_ += seconds;
        entries_.push_back({std::move(packet), serial, seconds});
    }
    wake_.notify_one();
}

bool PacketQueue::Pop(Entry& out, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // An abort wins over waiting entries, so a consumer stops at once.
    if (!wake_.wait_for(lock, timeout, [&] { return aborted_ || !entries_.empty(); }) || aborted_) return false;
    out = std::move(entries_.front());
    entries_.pop_front();
    bytes_ -= out.packet ? static_cast<size_t>(out.packet->size) : 0;
    // Set to exactly 0 when empty, so rounding errors from many additions and subtractions cannot
    // build up.
    seconds_ = entries_.empty() ? 0 : seconds_ - out.seconds;
    return true;
}

void PacketQueue::Flush() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    bytes_ = 0;
    seconds_ = 0;
}

void PacketQueue::Abort() {
    {
        std::lock_guard lock(mutex_);
        aborted_ = true;
        entries_.clear();
    }
    wake_.notify_all();
}

bool PacketQueue::aborted() const {
    std::lock_guard lock(mutex_);
    return aborted_;
}

size_t PacketQueue::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

size_t PacketQueue::count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

double PacketQueue::seconds() const {
    std::lock_guard lock(mutex_);
    return seconds_;
}

}  // namespace engine
