#pragma once
// SeekControl: the seek generations of one playback, shared by the main thread (which asks for a
// position), the demux thread (which moves the file there) and the decoders (which drop what
// was read before and skip pictures before the target). Serial 0 is the start.
// Thread: any thread; the demux thread may wait on it for a request.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace engine {

struct SeekTarget {
    int serial = 0;
    double time = 0;    // seconds from the start of the video
    int64_t index = 0;  // the first frame to show
};

class SeekControl {
public:
    // Main thread: the serial the next request will get (for setting up its sound first).
    int NextSerial() const {
        std::lock_guard lock(mutex_);
        return latest_.serial + 1;
    }
    int Request(double time, int64_t index) {
        int serial;
        {
            std::lock_guard lock(mutex_);
            latest_ = {latest_.serial + 1, time, index};
            serial = latest_.serial;
            demuxPending_ = true;
        }
        wake_.notify_all();
        return serial;
    }
    SeekTarget Latest() const {
        std::lock_guard lock(mutex_);
        return latest_;
    }
    int LatestSerial() const {
        std::lock_guard lock(mutex_);
        return latest_.serial;
    }
    // Demux thread: the request not yet carried out, if any.
    std::optional<SeekTarget> TakeForDemux() {
        std::lock_guard lock(mutex_);
        if (!demuxPending_) return std::nullopt;
        demuxPending_ = false;
        return latest_;
    }
    // Demux thread: waits until a request comes, Wake() is called or the time-out passes.
    void Wait(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, timeout, [&] { return demuxPending_ || woken_; });
        woken_ = false;
    }
    void Wake() {
        {
            std::lock_guard lock(mutex_);
            woken_ = true;
        }
        wake_.notify_all();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    SeekTarget latest_;
    bool demuxPending_ = false;
    bool woken_ = false;
};

}  // namespace engine
