/*
 * Gives libavformat a read and a seek callback over a file descriptor. Both work on position_,
 * which belongs to the reading thread, while complete_ and abort_ may be set from elsewhere and
 * are polled. Finished decides what the current end of the file means: the real end, or a place to
 * wait for more bytes. After Open the caller reads the header, then calls HeaderRead to allow
 * seeking.
 */
#include "engine/video/GrowingFileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/video/LibavPtr.h"

namespace engine {
namespace {
constexpr int kBufferBytes = 64 * 1024;
constexpr auto kPollInterval = std::chrono::milliseconds(5);
}  // namespace

Result<std::unique_ptr<GrowingFileIo>> GrowingFileIo::Open(const std::string& path, GrowingFileOptions options,
                                                           const std::atomic<bool>* abort) {
    // Held by the smart pointer from the start, so each early return below closes whatever was
    // opened.
    std::unique_ptr<GrowingFileIo> io(new GrowingFileIo());
    io->options_ = options;
    io->abort_ = abort;
    io->fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (io->fd_ < 0) {
        const int e = errno;
        return Error{e == ENOENT ? "file not found" : std::string("cannot open the file: ") + std::strerror(e)};
    }
    struct stat st {};
    if (::fstat(io->fd_, &st) != 0 || !S_ISREG(st.st_mode)) return Error{"not a regular file"};
    // Has to come from av_malloc, because libavformat may free or replace the buffer while it
    // works.
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
    if (!buffer) return Error{"out of memory"};
    io->context_ = avio_alloc_context(buffer, kBufferBytes, 0, io.get(), &GrowingFileIo::ReadPacket, nullptr,
                                      &GrowingFileIo::SeekTo);
    if (!io->context_) {
        av_free(buffer);
        return Error{"out of memory"};
    }
    // While the header is read, a file being written counts as not seekable: otherwise the
    // MP4 reader looks for more boxes past the media data, which would wait for the whole file.
    if (io->options_.growing) io->context_->seekable = 0;
    return io;
}

GrowingFileIo::~GrowingFileIo() {
    if (context_) {
        // Frees the context's present buffer, which may no longer be the one Open allocated;
        // freeing the context does not free it.
        av_freep(&context_->buffer);
        avio_context_free(&context_);
    }
    if (fd_ >= 0) ::close(fd_);
}

void GrowingFileIo::HeaderRead() {
    if (context_) context_->seekable = AVIO_SEEKABLE_NORMAL;
}

int GrowingFileIo::ReadPacket(void* opaque, uint8_t* buffer, int size) {
    return static_cast<GrowingFileIo*>(opaque)->Read(buffer, size);
}

int64_t GrowingFileIo::SeekTo(void* opaque, int64_t offset, int whence) {
    return static_cast<GrowingFileIo*>(opaque)->Seek(offset, whence);
}

int64_t GrowingFileIo::CurrentSize() const {
    struct stat st {};
    return ::fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

// A file that is not growing, was marked complete or has stalled ends at its present size;
// otherwise only reaching a known expected size ends it.
bool GrowingFileIo::Finished(int64_t size) const {
    if (!options_.growing || complete_.load() || cutShort_.load()) return true;
    return options_.expectedBytes > 0 && size >= options_.expectedBytes;
}

int GrowingFileIo::Read(uint8_t* buffer, int size) {
    auto lastGrowth = std::chrono::steady_clock::now();
    int64_t lastSize = -1;
    for (;;) {
        if (abort_ && abort_->load()) return AVERROR_EXIT;
        // pread takes the position as an argument, so Seek only has to change position_. A short
        // read is fine, as libavformat asks again.
        const ssize_t n = ::pread(fd_, buffer, static_cast<size_t>(size), position_);
        if (n > 0) {
            position_ += n;
            return static_cast<int>(n);
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return AVERROR(errno);
        const int64_t now = CurrentSize();
        // Finished can become true between the read and here: read once more before ending.
        if (Finished(now)) {
            if (now > position_) continue;
            return AVERROR_EOF;
        }
        // lastSize starts at -1, so the first pass counts as growth and the stall time runs from
        // there. Each change of size restarts it.
        if (now != lastSize) {
            lastSize = now;
            lastGrowth = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - lastGrowth >
                   std::chrono::duration<double>(options_.stallTimeoutSeconds)) {
            // Finished is true from now on, so later reads at the end return at once instead of
            // waiting out the timeout again.
            cutShort_.store(true);
            Debug::LogWarning("VideoPlayer: the file being written stopped growing at " + std::to_string(now) +
                              " bytes; playing what is there");
            return AVERROR_EOF;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

int64_t GrowingFileIo::Seek(int64_t offset, int whence) {
    const int64_t size = CurrentSize();
    // With 1000 bytes expected and 400 written, the size is reported as 1000 and a seek from the
    // end counts from there. While growing with no expected size, both requests are refused.
    const bool sizeKnown = Finished(size) || options_.expectedBytes > 0;
    const int64_t fullSize = Finished(size) ? size : options_.expectedBytes;
    // AVSEEK_FORCE is a flag that may be added to any of the modes, so it is masked off first.
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE: return sizeKnown ? fullSize : AVERROR(ENOSYS);
        case SEEK_SET: break;
        case SEEK_CUR: offset += position_; break;
        case SEEK_END:
            if (!sizeKnown) return AVERROR(ENOSYS);
            offset += fullSize;
            break;
        default: return AVERROR(EINVAL);
    }
    if (offset < 0) return AVERROR(EINVAL);
    // Past the end of a growing file is fine: the next read waits until the bytes are there.
    position_ = offset;
    return position_;
}

}  // namespace engine
