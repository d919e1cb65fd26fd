#pragma once
// FileUrlReader: serves a file:// address for WebRequest in bounded chunks, so reading a large
// local file never holds up a frame (curl would read the whole file in one call).
// Thread: main thread (one reader per request).
// Limits: only local files ("file:///path" or "file://localhost/path"); %XX escapes are decoded,
// a query or fragment is ignored, and a decoded NUL is refused. Only regular files are served.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class FileUrlReader {
public:
    // The local path an address names, or an error for a remote host or a malformed escape.
    static Result<std::string> PathFromUrl(std::string_view url);

    explicit FileUrlReader(std::string path) : path_(std::move(path)) {}
    ~FileUrlReader();
    FileUrlReader(const FileUrlReader&) = delete;
    FileUrlReader& operator=(const FileUrlReader&) = delete;

    // Opens the file. Returns the status it maps to: 200 when it opened, 404 when it is missing
    // (or not a regular file), 403 when it may not be read, 0 for any other failure (see error).
    long Open();
    const std::string& error() const { return error_; }
    int64_t size() const { return size_; }

    // The next chunk of the file; empty at the end. An error means the read failed midway.
    Result<std::span<const uint8_t>> ReadChunk();
    bool atEnd() const { return atEnd_; }

private:
    std::string path_;
    std::string error_;
    int fd_ = -1;
    int64_t size_ = -1;
    bool atEnd_ = false;
    std::vector<uint8_t> buffer_;
};

}  // namespace engine
