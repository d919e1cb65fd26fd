/*
 * Passes chunks from the owner's thread to a detached writer thread through a queue guarded by one
 * mutex. The constructor starts Run, Write feeds the queue, Finish lets Run drain it and rename
 * the part file, and TakeOutcome picks up the result. Cancel holds the same mutex that Run holds
 * for the create and the rename, so it knows which name exists on disk. Both sides own Shared, so
 * it outlives the FileWriter for as long as Run needs it.
 */
#include "engine/net/FileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

namespace {
// Start the kernel's write-back every few MiB, so the final fsync has little left to do.
constexpr uint64_t kWriteBackStep = 8ull * 1024 * 1024;
constexpr size_t kMaxSpareChunks = 8;
}  // namespace

// The fields above the mutex are set before the thread starts and do not change afterwards, so Run
// reads them without locking. Those below it are touched under the mutex.
struct FileWriter::Shared {
    std::filesystem::path part;
    std::filesystem::path target;
    bool syncBeforeRename = true;
    size_t maxQueued = 0;
    int64_t expectedSize = -1;

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::vector<uint8_t>> queue;
    std::vector<std::vector<uint8_t>> spare;  // recycled chunk buffers, so memory stays flat
    // Bytes in the queue plus the chunk being written; Run subtracts a chunk once it is done with
    // it, not when it takes it.
    size_t queued = 0;
    bool finishing = false;
    bool cancelled = false;
    bool partCreated = false;
    bool committed = false;
    bool taken = false;
    std::optional<std::string> error;
    std::optional<Result<void>> outcome;
};

FileWriter::FileWriter(std::filesystem::path part, std::filesystem::path target, bool syncBeforeRename, size_t maxQueued,
                       int64_t expectedSize)
    : shared_(std::make_shared<Shared>()) {
    shared_->expectedSize = expectedSize;
    shared_->part = std::move(part);
    shared_->target = std::move(target);
    shared_->syncBeforeRename = syncBeforeRename;
    shared_->maxQueued = maxQueued;
    // Started last, since Run reads the settings without a lock. The thread gets its own
    // shared_ptr copy.
    std::thread(&FileWriter::Run, shared_).detach();
}

FileWriter::~FileWriter() { Cancel(); }

bool FileWriter::HasRoom(size_t bytes) const {
    std::lock_guard lock(shared_->mutex);
    // With maxQueued 100 and 60 queued, 40 more fit and 41 do not. The zero test lets through a
    // chunk larger than the whole limit, which would otherwise wait for ever.
    return shared_->queued == 0 || shared_->queued + bytes <= shared_->maxQueued;
}

Result<void> FileWriter::Write(std::vector<uint8_t>& chunk) {
    Shared& s = *shared_;
    {
        std::lock_guard lock(s.mutex);
        if (s.error) return Error{*s.error};
        s.queued += chunk.size();
        s.queue.push_back(std::move(chunk));
        chunk = {};
        if (!s.spare.empty()) {
            chunk = std::move(s.spare.back());
            s.spare.pop_back();
        }
    }
    // A recycled buffer still has its old contents; clear() drops them but keeps the capacity.
    chunk.clear();
    s.wake.notify_one();
    return Ok();
}

void FileWriter::Finish() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->finishing = true;
    }
    shared_->wake.notify_one();
}

std::optional<Result<void>> FileWriter::TakeOutcome() {
    std::lock_guard lock(shared_->mutex);
    // A failure does not set taken, so a later Cancel can still remove the part file.
    if (shared_->outcome && shared_->outcome->ok()) shared_->taken = true;
    return shared_->outcome;
}

void FileWriter::Cancel() {
    Shared& s = *shared_;
    {
        std::lock_guard lock(s.mutex);
        if (s.cancelled || s.taken) return;
        s.cancelled = true;
        // Only the names go here; the writer still holds the file open and frees it on close.
        if (s.committed) {
            ::unlink(s.target.c_str());
        } else if (s.partCreated) {
            ::unlink(s.part.c_str());
        }
        for (const auto& chunk : s.queue) s.queued -= chunk.size();  // the writer's own chunk stays counted
        s.queue.clear();
    }
    s.wake.notify_one();
}

void FileWriter::Run(std::shared_ptr<Shared> shared) {
    Shared& s = *shared;
    auto fail = [&s](std::string message) {
        std::lock_guard lock(s.mutex);
        // Write reports error and TakeOutcome reports outcome, so a failure sets both.
        if (!s.error) s.error = message;
        s.outcome = Result<void>(Error{std::move(message)});
    };
    int fd = -1;
    {
        // Creation happens under the lock: a Cancel before it means no file is made, and a Cancel
        // after it sees partCreated and unlinks the name.
        std::lock_guard lock(s.mutex);
        if (s.cancelled) return;
        std::error_code ec;
        if (s.target.has_parent_path()) std::filesystem::create_directories(s.target.parent_path(), ec);
        fd = ::open(s.part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) s.partCreated = true;
    }
    if (fd < 0) {
        fail("Cannot create " + s.part.string() + ": " + std::strerror(errno));
        return;
    }
    // KEEP_SIZE: the file grows only as bytes are written, so a short body never looks whole.
    if (s.expectedSize > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, s.expectedSize) != 0 && errno == ENOSPC) {
        // Other fallocate errors, such as a file system without support for it, cost only the
        // reservation and the download goes on.
        fail("Cannot save " + s.part.string() + ": " + std::strerror(ENOSPC));
        ::close(fd);
        return;
    }

    uint64_t written = 0;
    uint64_t flushedTo = 0;
    bool failed = false;
    for (;;) {
        std::vector<uint8_t> chunk;
        {
            std::unique_lock lock(s.mutex);
            s.wake.wait(lock, [&s] { return s.cancelled || !s.queue.empty() || s.finishing; });
            if (s.cancelled) break;
            // The queue is tested before finishing matters, so chunks queued ahead of Finish() are
            // still written.
            if (s.queue.empty()) break;  // finishing, and everything is written
            chunk = std::move(s.queue.front());
            s.queue.pop_front();
        }
        const uint8_t* p = chunk.data();
        size_t left = chunk.size();
        while (left > 0 && !failed) {
            // write() may take fewer bytes than asked, so the loop moves on by n and tries the
            // rest.
            const ssize_t n = ::write(fd, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                fail("Cannot write " + s.part.string() + ": " + std::strerror(errno));
                failed = true;
                break;
            }
            p += n;
            left -= static_cast<size_t>(n);
        }
        written += chunk.size();
        // With 3 MiB chunks the third one brings the difference to 9 MiB and starts write-back of
        // that range; the call does not wait for the disk.
        if (written - flushedTo >= kWriteBackStep) {
            ::sync_file_range(fd, static_cast<off_t>(flushedTo), static_cast<off_t>(written - flushedTo), SYNC_FILE_RANGE_WRITE);
            flushedTo = written;
        }
        std::lock_guard lock(s.mutex);
        s.queued -= chunk.size();
        if (s.spare.size() < kMaxSpareChunks) s.spare.push_back(std::move(chunk));
        if (failed) break;
    }

    bool cancelled = false;
    {
        std::lock_guard lock(s.mutex);
        cancelled = s.cancelled;
    }
    if (!failed && !cancelled) {
        if (s.syncBeforeRename && ::fsync(fd) != 0) {
            fail("Cannot save " + s.part.string() + ": " + std::strerror(errno));
            failed = true;
        }
    }
    if (!failed) {
        // Held open across the rename, so replacing a big old file frees it here, not in a frame.
        const int old = ::open(s.target.c_str(), O_RDONLY | O_CLOEXEC);
        {
            std::lock_guard lock(s.mutex);
            // Tested again because Cancel may have come during the fsync. The rename and committed
            // share one lock, so Cancel unlinks the target after the rename and the part file
            // before it.
            if (!s.cancelled) {
                std::error_code ec;
                std::filesystem::rename(s.part, s.target, ec);
                if (ec) {
                    s.outcome = Result<void>(Error{"Cannot move " + s.part.string() + " to " + s.target.string() + ": " + ec.message()});
                } else {
                    s.committed = true;
                    s.outcome = Ok();
                }
            }
        }
        if (old >= 0) ::close(old);
    }
    // A failed part file is removed by Cancel() from the owner's thread, in order with any
    // later download to the same target; the writer never deletes a name on its own.
    ::close(fd);
}

}  // namespace engine
