#pragma once
// DownloadHandlerFile: streams the body to disk on a writer thread (FileWriter), so memory stays
// flat however large the file and a slow disk never stalls a frame. Bytes go to
// `target + ".part"` beside the target; on success the part file is fsync'ed and renamed over
// the target before the request reports done. A failed, aborted or released request leaves no
// part file and leaves the target as it was (absent if it was). An error response
// (status >= 400) writes nothing at all.
// Thread: main thread only (see DownloadHandler).
// Limits: up to 4 MiB (plus one 256 KiB batch) wait for the disk; beyond that the transfer is held back. The target's
// parent folders are created; the caller chooses the path (remote names go through the storage
// module's safe-path helper first). syncBeforeRename = false skips the fsync, for caches that
// may be lost in a power cut.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/net/DownloadHandler.h"

namespace engine {

class FileWriter;

class DownloadHandlerFile : public DownloadHandler {
public:
    explicit DownloadHandlerFile(std::filesystem::path target, bool syncBeforeRename = true);
    ~DownloadHandlerFile() override;

    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& partPath() const { return part_; }

    Result<void> Begin(long status, int64_t contentLength) override;
    bool HasRoom(size_t bytes) const override;
    Result<void> Write(std::span<const uint8_t> bytes) override;
    void Finish() override;
    std::optional<Result<void>> FinishResult() override;
    void Discard() override;

private:
    std::filesystem::path target_;
    std::filesystem::path part_;
    bool syncBeforeRename_;
    bool ignoreBody_ = false;
    std::vector<uint8_t> staging_;  // small chunks gathered into a few large writes
    std::unique_ptr<FileWriter> writer_;
};

}  // namespace engine
