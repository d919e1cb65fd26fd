#include "engine/storage/FileSystem.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// The default argument reads errno at the call, before the message is built. A caller that makes
// another system call first must save errno and pass it in, as CommitTemp does.
Error SystemError(const char* what, const std::filesystem::path& path, int err = errno) {
    return Error{std::string(what) + " " + path.string() + ": " + std::strerror(err)};
}

Error FsError(const char* what, const std::filesystem::path& path, const std::error_code& ec) {
    return Error{std::string(what) + " " + path.string() + ": " + ec.message()};
}

// With no flags, fnmatch lets "*" match a leading dot, so hidden names are listed too. The pattern
// is copied because a string_view need not end in a NUL.
bool Matches(std::string_view pattern, const std::string& name) {
    if (pattern.empty()) return true;
    return ::fnmatch(std::string(pattern).c_str(), name.c_str(), 0) == 0;
}

// A file descriptor closed on every path out of a function.
struct Fd {
    // -1 means nothing is owned, and the destructor then does nothing.
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Gives up ownership so the caller can close the descriptor itself. Closing it again in the
    // destructor could hit a number that another thread has just been given.
    int Release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

// write may take fewer bytes than asked, so the rest is offered again: of 100 bytes with 60 taken,
// data moves on by 60 and size drops to 40. A signal before anything was written (EINTR) is simply
// retried.
Result<void> WriteAllTo(int fd, const char* data, std::size_t size, const std::filesystem::path& p) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return SystemError("cannot write", p);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return Ok();
}

// A rename survives a power cut only once the directory holding the name is flushed as well. A
// bare file name has an empty parent, which stands for the working directory.
void SyncDirectoryOf(const std::filesystem::path& file) {
    auto dir = file.parent_path();
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // best effort: the rename itself already happened
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool FileSystem::Exists(const Path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool FileSystem::IsDirectory(const Path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

Result<void> FileSystem::CreateDirectories(const Path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return FsError("cannot create directory", dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) return Error{"not a directory: " + dir.string()};
    return Ok();
}

Result<std::vector<FileSystem::Path>> FileSystem::ListFiles(const Path& dir, bool recursive,
                                                            std::string_view pattern) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return Error{"not a directory: " + dir.string()};
    std::vector<Path> files;
    // An entry whose type cannot be read, such as a dangling link, is left out of the list and
    // does not fail the whole call.
    auto take = [&](const std::filesystem::directory_entry& entry) {
        std::error_code e;
        if (entry.is_regular_file(e) && Matches(pattern, entry.path().filename().string()))
            files.push_back(entry.path());
    };
    // A folder this user may not read is passed over as if it were empty, and that includes `dir`
    // itself.
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    if (recursive) {
        std::filesystem::recursive_directory_iterator it(dir, options, ec), end;
        if (ec) return FsError("cannot list", dir, ec);
        for (; it != end; it.increment(ec)) {
            if (ec) return FsError("cannot list", dir, ec);
            take(*it);
        }
        // A failed increment turns the iterator into the end iterator, so the loop stops and the
        // error has to be picked up here.
        if (ec) return FsError("cannot list", dir, ec);
    } else {
        std::filesystem::directory_iterator it(dir, options, ec), end;
        if (ec) return FsError("cannot list", dir, ec);
        for (; it != end; it.increment(ec)) {
            if (ec) return FsError("cannot list", dir, ec);
            take(*it);
        }
        if (ec) return FsError("cannot list", dir, ec);
    }
    return files;
}

Result<void> FileSystem::DeleteFile(const Path& file) {
    if (::unlink(file.c_str()) == 0 || errno == ENOENT) return Ok();
    return SystemError("cannot delete", file);
}

Result<void> FileSystem::DeleteTree(const Path& dir) {
    // A guard against a path computed as empty or as the file system root.
    auto normal = dir.lexically_normal();
    // The check uses the normalised form so that "/data/..", which becomes "/", is caught as well.
    if (normal.empty() || normal == normal.root_path())
        return Error{"refusing to delete the tree at '" + dir.string() + "'"};
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (ec) return FsError("cannot delete", dir, ec);
    return Ok();
}

Result<std::chrono::system_clock::time_point> FileSystem::CreationTime(const Path& path) {
    using namespace std::chrono;
#ifdef STATX_BTIME
    struct statx sx{};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) == 0) {
        // The mask tells which fields were really filled in; a file system without birth times
        // leaves that bit clear.
        const auto& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
        return system_clock::time_point(
            duration_cast<system_clock::duration>(seconds(t.tv_sec) + nanoseconds(t.tv_nsec)));
    }
    // ENOSYS means the kernel has no statx, so plain stat below takes over. Other errors concern
    // the path and are reported.
    if (errno != ENOSYS) return SystemError("cannot stat", path);
#endif
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return SystemError("cannot stat", path);
    return system_clock::time_point(duration_cast<system_clock::duration>(
        seconds(st.st_mtim.tv_sec) + nanoseconds(st.st_mtim.tv_nsec)));
}

Result<std::uint64_t> FileSystem::FileSize(const Path& file) {
    struct stat st{};
    if (::stat(file.c_str(), &st) != 0) return SystemError("cannot stat", file);
    // stat follows links, so a link to a file gives the size of the file. Folders and devices are
    // refused because their st_size is not a content length.
    if (!S_ISREG(st.st_mode)) return Error{"not a file: " + file.string()};
    return static_cast<std::uint64_t>(st.st_size);
}

Result<std::uint64_t> FileSystem::FreeSpaceMiB(const Path& path) {
    std::error_code ec;
    // Made absolute so that the walk upwards ends at a real folder. With only "/data" existing,
    // "/data/a/b" is probed as "/data/a/b", "/data/a" and then "/data".
    Path probe = std::filesystem::absolute(path, ec);
    if (ec) probe = path;
    while (!probe.empty() && !std::filesystem::exists(probe, ec) && probe != probe.root_path())
        probe = probe.parent_path();
    struct statvfs vfs{};
    if (::statvfs(probe.c_str(), &vfs) != 0) return SystemError("cannot query volume of", path);
    // f_bavail leaves out blocks reserved for root and is counted in units of f_frsize. It is
    // widened before multiplying: 1000000 blocks of 4096 bytes are 4096000000 bytes, which gives
    // 3906 MiB.
    const std::uint64_t bytes = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    return bytes / (1024u * 1024u);
}

// The name stays in the target's folder because rename cannot cross file systems. The process id
// separates running processes and the atomic counter separates calls within one, from any thread.
FileSystem::Path FileSystem::TempPathBeside(const Path& target) {
    static std::atomic<unsigned> counter{0};
    std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                       "-" + std::to_string(counter.fetch_add(1));
    return target.parent_path() / name;
}

bool FileSystem::IsTempName(const Path& file) {
    const std::string name = file.filename().string();
    const size_t mark = name.rfind(".tmp-");
    if (name.size() < 2 || name.front() != '.' || mark == std::string::npos || mark == 0) return false;
    // ".tmp-<pid>-<n>": digits, one dash, digits.
    const std::string tail = name.substr(mark + 5);
    const size_t dash = tail.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size()) return false;
    return std::all_of(tail.begin(), tail.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; }) &&
           tail.find('-', dash + 1) == std::string::npos;
}

Result<void> FileSystem::CommitTemp(const Path& temp, const Path& target) {
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        // Saved first, because the unlink may overwrite errno. The temporary file is gone after
        // this call whether or not it succeeded.
        int err = errno;
        ::unlink(temp.c_str());
        return SystemError("cannot rename into", target, err);
    }
    SyncDirectoryOf(target);
    return Ok();
}

Result<void> FileSystem::AtomicWrite(const Path& file, std::string_view bytes) {
    if (file.filename().empty()) return Error{"no file name in " + file.string()};
    const Path temp = TempPathBeside(file);
    // O_EXCL makes the open fail if the name already exists, even as a link, so no other file is
    // overwritten.
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.fd < 0) return SystemError("cannot create", temp);
    // The Error is built before this runs, so its errno text is not disturbed by the close and
    // unlink here.
    auto fail = [&](Error e) -> Result<void> {
        ::close(fd.Release());
        ::unlink(temp.c_str());
        return e;
    };
    if (auto w = WriteAllTo(fd.fd, bytes.data(), bytes.size(), temp); !w) return fail(Error{w.error()});
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an empty or partial file.
    if (::fsync(fd.fd) != 0) return fail(SystemError("cannot flush", temp));
    // Some file systems report a write error only on close, so the result is checked while the old
    // target is still in place.
    if (::close(fd.Release()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return SystemError("cannot close", temp, err);
    }
    return CommitTemp(temp, file);
}

Result<void> FileSystem::AtomicWrite(const Path& file, std::span<const std::uint8_t> bytes) {
    return AtomicWrite(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The limit is inclusive: with maxBytes 10, a file of 10 bytes is returned and one of 11 is an
// error, never a shortened string.
Result<std::string> FileSystem::ReadAll(const Path& file, std::size_t maxBytes) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.fd < 0) return SystemError("cannot open", file);
    struct stat st{};
    // Asks the open descriptor and not the path, so the checks and the reads concern the same file
    // even if the name is replaced meanwhile.
    if (::fstat(fd.fd, &st) != 0) return SystemError("cannot stat", file);
    if (S_ISDIR(st.st_mode)) return Error{"is a directory: " + file.string()};
    // An early refusal that saves reading a file already known to be too large.
    if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > maxBytes)
        return Error{file.string() + " is larger than " + std::to_string(maxBytes) + " bytes"};
    std::string out;
    out.reserve(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0);
    char buffer[64 * 1024];
    while (true) {
        ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return SystemError("cannot read", file);
        }
        if (n == 0) break;
        // Sizes can lie (growing files, /proc): the bound is on what we actually read.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes)
            return Error{file.string() + " is larger than " + std::to_string(maxBytes) + " bytes"};
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

}  // namespace engine
