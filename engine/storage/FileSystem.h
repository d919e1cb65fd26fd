#pragma once
// FileSystem: the small set of file operations the app's components use, as values instead of
// exceptions. Paths are used as given: names from outside must come through SafePath first.
// Thread: any thread (no shared state). Limits: ReadAll reads at most the given size.
//
// - ListFiles returns regular files (symbolic links to files count) in the order the directory
//   yields them (readdir order, depth first when recursive; linked folders are not entered).
//   The pattern is a shell glob on the file name ("*.mp4"); empty matches everything.
// - DeleteFile and DeleteTree succeed when there was nothing to delete.
// - CreationTime is the birth time where the kernel and file system report it (statx), else the
//   last modification time.
// - FreeSpaceMiB is the space available to this user on the volume holding `path` (or its nearest
//   existing ancestor), rounded down.
// - AtomicWrite writes to a temporary name beside the target (see TempPathBeside), flushes it to
//   disk, and renames it into place; on any failure the temporary file is removed and the old
//   target, if any, is untouched. The parent directory must exist.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class FileSystem {
public:
    using Path = std::filesystem::path;

    static bool Exists(const Path& path);
    static bool IsDirectory(const Path& path);
    static Result<void> CreateDirectories(const Path& dir);
    static Result<std::vector<Path>> ListFiles(const Path& dir, bool recursive = false,
                                               std::string_view pattern = "*");
    static Result<void> DeleteFile(const Path& file);
    static Result<void> DeleteTree(const Path& dir);
    static Result<std::chrono::system_clock::time_point> CreationTime(const Path& path);
    static Result<std::uint64_t> FileSize(const Path& file);
    static Result<std::uint64_t> FreeSpaceMiB(const Path& path);

    static Result<void> AtomicWrite(const Path& file, std::string_view bytes);
    static Result<void> AtomicWrite(const Path& file, std::span<const std::uint8_t> bytes);
    // A fresh hidden name beside `target` (".<name>.tmp-<pid>-<n>") for writers that stream into
    // a file and rename it themselves (downloads). Names of this form never end in the
    // target's extension, so pattern scans do not see half-written files.
    static Path TempPathBeside(const Path& target);
    // Whether a file name has the TempPathBeside form: left behind only by a writer that died.
    static bool IsTempName(const Path& file);
    // Renames `temp` over `target` and flushes the directory entry.
    static Result<void> CommitTemp(const Path& temp, const Path& target);

    static Result<std::string> ReadAll(const Path& file, std::size_t maxBytes);
};

}  // namespace engine
