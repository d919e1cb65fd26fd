#include "engine/net/FileUrlReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {
constexpr size_t kChunkBytes = 256 * 1024;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}
}  // namespace

Result<std::string> FileUrlReader::PathFromUrl(std::string_view url) {
    if (!StartsWithNoCase(url, "file://")) return Error{"Not a file:// address"};
    std::string_view rest = url.substr(7);
    const size_t cut = rest.find_first_of("?#");
    if (cut != std::string_view::npos) rest = rest.substr(0, cut);
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return Error{"A file:// address must name a path"};
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost"))) {
        return Error{"A file:// address must name a local file"};
    }
    std::string path;
    path.reserve(rest.size());
    for (size_t i = slash; i < rest.size(); ++i) {
        // "%41" becomes 'A' (4 * 16 + 1 = 65). Without two valid hex digits the percent sign is
        // copied as it stands.
        if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 && HexValue(rest[i + 2]) >= 0) {
            path.push_back(static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2])));
            i += 2;
        } else {
            path.push_back(rest[i]);
        }
    }
    // Open passes c_str(), which would end at the NUL and name a different, shorter path.
    if (path.find('\0') != std::string::npos) return Error{"A file:// address may not contain NUL"};
    return path;
}

FileUrlReader::~FileUrlReader() {
    if (fd_ >= 0) ::close(fd_);
}

long FileUrlReader::Open() {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        // Saved first, because building the message may change errno.
        const int err = errno;
        error_ = std::string(std::strerror(err)) + ": " + path_;
        if (err == ENOENT || err == ENOTDIR) return 404;
        if (err == EACCES || err == EPERM) return 403;
        return 0;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = "Not a file: " + path_;
        return 404;
    }
    size_ = st.st_size;
    return 200;
}

Result<std::span<const uint8_t>> FileUrlReader::ReadChunk() {
    if (fd_ < 0 || atEnd_) return std::span<const uint8_t>{};
    buffer_.resize(kChunkBytes);
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Error{std::string("Cannot read ") + path_ + ": " + std::strerror(errno)};
        // A short read does not mark the end; that takes one more call, which reads zero bytes.
        if (n == 0) atEnd_ = true;
        return std::span<const uint8_t>(buffer_.data(), static_cast<size_t>(n));
    }
}

}  // namespace engine
