#pragma once
// GrowingFileIo: libavformat's reader over a local file. A file that another request is still
// writing (the video cache copying a stream) plays while it grows: with `growing` set, a read at
// the current end waits for more bytes instead of ending, until MarkComplete() is called, the
// file reaches `expectedBytes`, or it has not grown for `stallTimeoutSeconds` (then it ends
// there, and cutShort() says so). Without `growing` it is a plain file reader.
// Thread: created and read on the demux thread (reads wait there in short sleeps, watching the
// abort flag); MarkComplete from any thread.
// Ownership: owns the file descriptor and the AVIOContext; the format context using it must be
// closed first.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Result.h"

struct AVIOContext;

namespace engine {

struct GrowingFileOptions {
    bool growing = false;
    int64_t expectedBytes = 0;  // 0: unknown
    double stallTimeoutSeconds = 20.0;
};

class GrowingFileIo {
public:
    static Result<std::unique_ptr<GrowingFileIo>> Open(const std::string& path, GrowingFileOptions options,
                                                       const std::atomic<bool>* abort);
    ~GrowingFileIo();
    GrowingFileIo(const GrowingFileIo&) = delete;
    GrowingFileIo& operator=(const GrowingFileIo&) = delete;

    AVIOContext* context() const { return context_; }
    // The format reader has its header: from now on it may seek (also past the written end).
    void HeaderRead();
    void MarkComplete() { complete_.store(true); }
    bool cutShort() const { return cutShort_.load(); }

private:
    GrowingFileIo() = default;
    static int ReadPacket(void* opaque, uint8_t* buffer, int size);
    static int64_t SeekTo(void* opaque, int64_t offset, int whence);
    int Read(uint8_t* buffer, int size);
    int64_t Seek(int64_t offset, int whence);
    int64_t CurrentSize() const;
    bool Finished(int64_t size) const;

    int fd_ = -1;
    AVIOContext* context_ = nullptr;
    GrowingFileOptions options_;
    const std::atomic<bool>* abort_ = nullptr;
    std::atomic<bool> complete_{false};
    std::atomic<bool> cutShort_{false};
    int64_t position_ = 0;
};

}  // namespace engine
