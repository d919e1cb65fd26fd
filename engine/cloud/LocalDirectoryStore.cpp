#include "engine/cloud/LocalDirectoryStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/cloud/ListObjectsParser.h"
#include "engine/cloud/ObjectStoreLog.h"
#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/SafePath.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSource = "LocalDirectoryStore";

ObjectStoreResponse Response(long status, std::string code = {}, std::string message = {}) {
    ObjectStoreResponse response;
    response.httpStatus = status;
    response.statusName = HttpStatusName(status);
    response.errorCode = std::move(code);
    response.errorMessage = std::move(message);
    return response;
}

// FileSystem::TempPathBeside names: ".<name>.tmp-<pid>-<n>".
bool IsTempFile(const fs::path& path) {
    const std::string name = path.filename().string();
    // Both marks are required, the leading dot and ".tmp-" somewhere in the name, so ordinary
    // hidden files such as ".profile" are still listed.
    return name.size() > 1 && name.front() == '.' && name.find(".tmp-") != std::string::npos;
}

bool StatEntry(const fs::path& path, ObjectInfo& info) {
    struct stat st {};
    // stat follows links, so a link reports the size and time of its target. It fails for a link
    // that leads nowhere or a file that has just been removed.
    if (::stat(path.c_str(), &st) != 0) return false;
    const auto since = std::chrono::seconds(st.st_mtim.tv_sec) +
                       std::chrono::milliseconds(st.st_mtim.tv_nsec / 1000000);  // S3 keeps milliseconds
    info.lastModified =
        std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
    // Folder markers report size 0, since the st_size of a directory is not the size of any
    // content.
    info.size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    return true;
}

bool UsableKey(const std::string& key) {
    // File names can hold bytes that are not UTF-8 and nested paths can outgrow the key limit, so
    // keys made from the disk need the same checks as keys read from a listing.
    return key.size() <= ObjectStore::kMaxKeyBytes && ListObjectsParser::IsValidUtf8(key);
}

}  // namespace

LocalDirectoryStore::LocalDirectoryStore(LocalDirectorySettings settings) : settings_(std::move(settings)) {
    // Zero means the default page size; taken literally, it would cut every listing down to
    // nothing.
    if (settings_.maxKeys == 0) settings_.maxKeys = kMaxKeysPerPage;
}

std::string LocalDirectoryStore::Describe() const { return "local directory " + settings_.root.string(); }

void LocalDirectoryStore::SetLogOptions(const ObjectStoreLogOptions& options) { settings_.log = options; }

std::shared_ptr<ListObjectsOperation> LocalDirectoryStore::ListObjects(std::string_view prefix) {
    auto result = List(prefix);
    // Only trouble with the walk arrives here. A missing root is a result with status 404 and goes
    // on to Completed.
    if (!result) {
        Debug::LogWarning(std::string(kSource) + ": " + result.error());
        return ListObjectsOperation::Failed({ObjectStoreErrorKind::Service, result.error()});
    }
    if (settings_.log.logResponses) {
        Debug::Log(std::string(kSource) + ": list \"" + ObjectStoreLog::Printable(prefix, 200) + "\" -> " +
                   std::to_string(result->response.httpStatus) + " " + result->response.statusName + " (" +
                   std::to_string(result->objects.size()) + " keys)");
    }
    if (result->truncated) {
        Debug::LogWarning(std::string(kSource) + ": the listing of \"" + ObjectStoreLog::Printable(prefix, 200) +
                          "\" was truncated after " + std::to_string(result->objects.size()) +
                          " keys; it is not continued");
    }
    // The result is moved away here, so the log lines that read it have to stay above.
    return ListObjectsOperation::Completed(std::move(*result));
}

Result<ListObjectsResult> LocalDirectoryStore::List(std::string_view prefix) const {
    ListObjectsResult result;
    result.prefix = std::string(prefix);
    if (!FileSystem::IsDirectory(settings_.root)) {
        result.response = Response(404, "NoSuchBucket", "no directory " + settings_.root.string());
        return result;
    }
    result.response = Response(200);

    // Only the folder named by the prefix up to its last "/" can hold matching keys.
    const std::string folder(prefix.substr(0, prefix.rfind('/') + 1));
    fs::path start = settings_.root;
    if (!folder.empty()) {
        auto resolved = SafePath::Resolve(settings_.root, std::string_view(folder).substr(0, folder.size() - 1));
        if (!resolved || !FileSystem::IsDirectory(*resolved)) return result;  // no such key can exist
        start = *resolved;
        if (folder == prefix) {
            ObjectInfo marker(folder);
            if (StatEntry(start, marker)) result.objects.push_back(std::move(marker));
        }
    }

    std::error_code error;
    const fs::path base = fs::absolute(settings_.root, error);
    fs::recursive_directory_iterator it(start, fs::directory_options::skip_permission_denied, error);
    if (error) return Error{"cannot list " + start.string() + ": " + error.message()};
    std::size_t walked = 0;
    for (; it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error) return Error{"cannot list " + start.string() + ": " + error.message()};
        if (++walked > kMaxWalkEntries) {
            return Error{"more than " + std::to_string(kMaxWalkEntries) + " entries under " + start.string()};
        }
        const fs::directory_entry& entry = *it;
        const bool link = entry.is_symlink(error);
        const bool folderEntry = !link && entry.is_directory(error);
        // A link counts when it leads to a file; linked folders are neither listed nor entered.
        if (!folderEntry && (!entry.is_regular_file(error) || IsTempFile(entry.path()))) continue;

        std::string key = fs::absolute(entry.path(), error).lexically_relative(base).generic_string();
        if (folderEntry) key += "/";
        if (!key.starts_with(prefix)) {
            // A folder whose keys cannot match is not walked ("Videos/english/" for "Videos/swedish").
            if (folderEntry && !prefix.starts_with(key)) it.disable_recursion_pending();
            continue;
        }
        if (!UsableKey(key)) {
            ++result.rejectedKeys;
            continue;
        }
        ObjectInfo info(key);
        if (StatEntry(entry.path(), info)) result.objects.push_back(std::move(info));
    }

    std::sort(result.objects.begin(), result.objects.end(),
              [](const ObjectInfo& a, const ObjectInfo& b) { return a.key() < b.key(); });
    if (result.objects.size() > settings_.maxKeys) {
        result.objects.resize(settings_.maxKeys);
        result.truncated = true;
    }
    return result;
}

std::shared_ptr<PutObjectOperation> LocalDirectoryStore::PutObject(PutObjectRequest request) {
    auto result = Put(request);
    if (!result) {
        Debug::LogWarning(std::string(kSource) + ": " + result.error());
        return PutObjectOperation::Failed({ObjectStoreErrorKind::Service, result.error()});
    }
    // Refused puts are logged even when response logging is off.
    if (settings_.log.logResponses || !result->response.succeeded()) {
        std::string line = std::string(kSource) + ": put \"" + ObjectStoreLog::Printable(request.key, 200) + "\" -> " +
                           std::to_string(result->response.httpStatus) + " " + result->response.statusName;
        if (!result->response.errorMessage.empty())
            line += ": " + ObjectStoreLog::Printable(result->response.errorMessage);
        Debug::Log(line);
    }
    return PutObjectOperation::Completed(std::move(*result));
}

Result<PutObjectResult> LocalDirectoryStore::Put(const PutObjectRequest& request) const {
    PutObjectResult result;
    result.key = request.key;
    if (!FileSystem::IsDirectory(settings_.root)) {
        result.response = Response(404, "NoSuchBucket", "no directory " + settings_.root.string());
        return result;
    }
    const bool folderMarker = !request.key.empty() && request.key.back() == '/';
    // The trailing "/" is taken off before resolving, since it marks a folder and would otherwise
    // leave an empty last part.
    const std::string_view name =
        folderMarker ? std::string_view(request.key).substr(0, request.key.size() - 1) : std::string_view(request.key);
    // The limit applies to the full key, with the "/" of a marker included, and a key that is too
    // long is not resolved at all. Both refusals share the 400 answer below.
    auto path = request.key.size() > kMaxKeyBytes ? Result<fs::path>(Error{"key longer than 1024 bytes"})
                                                  : SafePath::Resolve(settings_.root, name);
    if (!path) {
        result.response = Response(400, "InvalidArgument", "key refused: " + path.error());
        return result;
    }
    if (folderMarker) {
        if (!request.body.empty() || !request.file.empty()) {
            result.response = Response(400, "InvalidArgument", "a folder marker has no content");
            return result;
        }
        if (auto made = FileSystem::CreateDirectories(*path); !made) return Error{made.error()};
        result.response = Response(200);
        return result;
    }

    // A key such as "a/b/c.txt" needs no markers beforehand; its parent folders are created here,
    // as the write needs them to exist.
    if (auto made = FileSystem::CreateDirectories(path->parent_path()); !made) return Error{made.error()};
    Result<void> written = Ok();
    // When a request carries both a file and a body, the file is used and the body ignored. The
    // file is read whole into memory, bounded by kMaxPutBytes, before the target is touched.
    if (!request.file.empty()) {
        auto bytes = FileSystem::ReadAll(request.file, kMaxPutBytes);
        if (!bytes) return Error{"PutObject: " + bytes.error()};
        written = FileSystem::AtomicWrite(*path, std::string_view(*bytes));
    } else {
        written = FileSystem::AtomicWrite(*path, std::span<const std::uint8_t>(request.body));
    }
    if (!written) return Error{"PutObject \"" + request.key + "\": " + written.error()};
    result.response = Response(200);
    return result;
}

}  // namespace engine
