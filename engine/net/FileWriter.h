#pragma once
// FileWriter: writes one download's bytes to its part file on a thread of its own, so a slow
// disk (write-back, journal commits, freeing a big file's blocks) never stalls a frame. On
// Finish() the thread writes out the rest, fsyncs (when asked to), and renames the part file over
// the target. Cancel() leaves no file behind: it removes the part file's name at once while the
// thread still holds it open, so the blocks are freed on the writer's thread, not the caller's.
// Thread: the public calls are for one thread (the main thread); the writer runs on its own.
// Ownership: the writer's state is shared with its thread, which is detached: destroying the
// FileWriter cancels and returns at once; the thread closes the file and ends by itself.
// Limits: at most maxQueued bytes wait in memory (HasRoom says when to hold back the sender).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class FileWriter {
public:
    // expectedSize (-1 when unknown) reserves the disk space up front: a download that cannot fit
    // fails at once, and the file system lays the file out in one go.
    FileWriter(std::filesystem::path part, std::filesystem::path target, bool syncBeforeRename, size_t maxQueued,
               int64_t expectedSize = -1);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // True when `bytes` more fit in the queue (always true when it is empty).
    bool HasRoom(size_t bytes) const;
    // Queues the chunk's bytes without copying them and hands back an empty recycled buffer in
    // `chunk`; fails once the writer thread met an error.
    Result<void> Write(std::vector<uint8_t>& chunk);
    // Everything has been queued: write it out, fsync and rename into place.
    void Finish();
    // The outcome of Finish() once the target is in place (or the writer failed); nullopt before.
    // A success, once taken, is final: Cancel() and destruction leave the target alone.
    std::optional<Result<void>> TakeOutcome();
    // Stops the writer; no part file (and no renamed target whose success was not taken) is left.
    void Cancel();

private:
    struct Shared;
    static void Run(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
