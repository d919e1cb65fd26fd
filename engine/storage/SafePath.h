#pragma once
// SafePath: the one way a remote key or file name becomes a local path. Everything the network
// names is written under a root (the private data directory by default) through this helper.
//
// `relative` is split on '/' and every part must be a plain name. Refused, with a reason:
// - empty input, an absolute path (leading '/'), empty parts ("a//b", trailing '/'), "." and
//   ".." parts — we refuse rather than normalise, so a key never silently names another file;
// - NUL bytes and other control characters (0x01-0x1F, 0x7F);
// - backslashes: refused, not read as separators, since our store's keys only use '/' and a
//   backslash from outside is either a foreign path or an attempt to confuse;
// - a part longer than 255 bytes, or input or result longer than 4096 bytes;
// - a path that would leave the canonical root through a symbolic link already on disk
//   (a linked folder, a link to a file, a dangling link or chain of links).
// The returned path is root (made absolute) / the parts; nothing is created.
// Thread: any thread. Cost: string scans plus one lstat per part up to the first missing one
// (and a realpath of the root when a link is met): the system calls are the whole cost.
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

class SafePath {
public:
    static constexpr std::size_t kMaxPartBytes = 255;
    static constexpr std::size_t kMaxTotalBytes = 4096;

    static Result<std::filesystem::path> Resolve(const std::filesystem::path& root,
                                                 std::string_view relative);
    // Resolve against DataDirectory::Get().
    static Result<std::filesystem::path> UnderDataDir(std::string_view relative);
};

}  // namespace engine
