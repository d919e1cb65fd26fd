#include "app/catalog/VideoCacheHandler.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "app/catalog/CatalogText.h"
#include "app/catalog/DownloadManager.h"
#include "app/core/EventHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/DownloadHandlerFile.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/SafePath.h"
#include "engine/ui/Text.h"
#include "engine/video/MediaProbe.h"

using namespace engine;

namespace app {
namespace {

// Seconds without a byte after which a download counts as dropped.
constexpr double kStallSeconds = 30.0;

Ref<VideoCacheHandler>& Current() {
    static Ref<VideoCacheHandler> current;
    return current;
}

// Gives -1 for anything but a hex digit, which PercentDecoded uses to tell a real escape from a
// plain percent sign.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes in a single pass, so decoded output is not decoded again: "%2541" becomes "%41", not
// "A". A percent sign without two hex digits after it is kept as it stands.
std::string PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// `folder` / `name` when the name is one plain file name SafePath accepts there.
std::optional<std::filesystem::path> FileIn(const std::filesystem::path& folder, const std::string& name) {
    // The name arrives already decoded, so an escaped slash ("a%2Fb.mp4") shows up here as a real
    // one and is refused instead of reaching into a sub-folder.
    if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    auto path = SafePath::Resolve(folder, name);
    if (!path) return std::nullopt;
    return *path;
}

// An empty path and a failed file query both count as "no file"; the error code overload keeps the
// query from throwing.
bool IsFile(const std::optional<std::filesystem::path>& path) {
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::filesystem::path DownloadedVideoFolder() { return DataDirectory::Get() / "Downloaded" / "Video"; }

// Keeps a target marked as being cached for as long as its routine lives.
class RunningMark {
public:
    RunningMark(std::shared_ptr<std::set<std::string>> running, std::string target)
        : running_(std::move(running)), target_(std::move(target)) {
        running_->insert(target_);
    }
    // Runs on every way out of the routine, early co_return included, so a failed caching can be
    // tried again later.
    ~RunningMark() { running_->erase(target_); }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    std::shared_ptr<std::set<std::string>> running_;
    std::string target_;
};

// Deletes a staged file when it goes out of scope, unless it was released (renamed into place).
class StagedFile {
public:
    explicit StagedFile(std::filesystem::path file) : file_(std::move(file)) {}
    ~StagedFile() {
        if (!file_.empty()) (void)FileSystem::DeleteFile(file_);
    }
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    void Release() { file_.clear(); }

private:
    std::filesystem::path file_;
};

// The whole trimmed header must be a non-negative number; a missing, malformed or overflowing one
// gives 0, which leaves only the spare room to be asked for.
std::int64_t ContentLength(const std::string& header) {
    const std::string_view text = CatalogText::Trim(header);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return 0;
    return value;
}

}  // namespace

VideoCacheHandler* VideoCacheHandler::instance() { return Current().get(); }

void VideoCacheHandler::Awake() {
    if (instance() && instance() != this) {
        // Set before the object is destroyed, so that a CacheVideo call still reaching this
        // handler starts nothing.
        replaced_ = true;
        Object::Destroy(gameObject());
        return;
    }
    Current() = this;
    SceneManager::DontDestroyOnLoad(gameObject());
    cachePath = (DataDirectory::Get() / "Caches" / "Video").string() + "/";
    if (!FileSystem::IsDirectory(CacheFolder())) {
        if (auto made = FileSystem::CreateDirectories(CacheFolder()); !made)
            Debug::LogWarning("Video cache folder not made: " + made.error());
    }
    // A run that was killed mid-caching leaves its temporary file; it is never a whole video.
    DownloadManager::RemoveUnfinishedFiles(CacheFolder(), true);
    ShowDebugFiles();
}

std::filesystem::path VideoCacheHandler::CacheFolder() const {
    if (cachePath.empty()) return DataDirectory::Get() / "Caches" / "Video";
    // cachePath ends in a slash, so parent_path only strips that slash and yields the cache folder
    // itself. Without the trailing slash it would yield the folder above, and clearing would work
    // there.
    return std::filesystem::path(cachePath).parent_path();
}

std::string VideoCacheHandler::FileNameOf(std::string_view address) {
    std::string_view text = CatalogText::Trim(address);
    const bool isAddress = text.find("://") != std::string_view::npos;
    // Only a text with a scheme is cut and decoded; in a local path '?', '#' and '%' may be part
    // of the file name. The query goes before the last slash is sought, since it may hold slashes
    // itself: "://h/v/My%20Film.mp4?u=a/b" gives "My Film.mp4".
    if (isAddress) text = text.substr(0, text.find_first_of("?#"));
    const size_t slash = text.rfind('/');
    if (slash != std::string_view::npos) text = text.substr(slash + 1);
    return isAddress ? PercentDecoded(text) : std::string(text);
}

bool VideoCacheHandler::ExistInCache(std::string_view path) const {
    const std::string name = FileNameOf(path);
    return IsFile(FileIn(CacheFolder(), name)) || IsFile(FileIn(DownloadedVideoFolder(), name));
}

// Tests the downloaded copy first, so it wins when both exist. The cache path is returned
// untested; ExistInCache is what tells whether a file is there.
std::string VideoCacheHandler::GetCachePath(std::string_view path) const {
    const std::string name = FileNameOf(path);
    const auto downloaded = FileIn(DownloadedVideoFolder(), name);
    if (IsFile(downloaded)) return downloaded->string();
    const auto cached = FileIn(CacheFolder(), name);
    return cached ? cached->string() : std::string();
}

void VideoCacheHandler::CacheVideo(std::string path) {
    if (replaced_) return;
    StartCoroutine(CacheRoutine(std::move(path)));
}

std::int64_t VideoCacheHandler::AvailableMiB() const {
    auto free = freeSpaceMiB ? freeSpaceMiB(CacheFolder()) : FileSystem::FreeSpaceMiB(CacheFolder());
    if (!free) {
        Debug::LogWarning("Free space not known: " + free.error());
        return 0;
    }
    // Clamped before the cast, because a huge unsigned reading would otherwise turn negative and
    // look like a full disk.
    return static_cast<std::int64_t>(std::min<std::uint64_t>(*free, std::numeric_limits<std::int64_t>::max()));
}

Routine VideoCacheHandler::CacheRoutine(std::string path) {
    Debug::Log("CACHE VIDEO: " + path);
    const auto target = FileIn(CacheFolder(), FileNameOf(path));
    if (!target) {
        Debug::LogWarning("Video not cached, no usable file name: " + path);
        co_return;
    }
    if (running_->contains(target->string())) {
        Debug::Log("Already caching: " + target->string());
        co_return;
    }
    RunningMark mark(running_, target->string());

    std::int64_t size = 0;
    std::int64_t headSize = -1;  // the length the host announced; -1 when not known
    {
        auto head = WebRequest::Head(path);
        // A host that never answers must not keep this video's mark (and its caching) forever.
        head->SetTimeout(sizeQueryTimeout);
        head->Send();
        co_await head;
        if (head->result() != WebRequestResult::Success) {
            Debug::LogWarning("Error While Getting Length: " + head->error());
            size = -1;
        } else {
            size = ContentLength(head->GetResponseHeader("Content-Length"));
            if (size > 0) headSize = size;
        }
    }
    const std::int64_t needed = size / kMiB + kSpareMiB;  // an unknown size (-1) counts as 0
    if (AvailableMiB() < needed) {
        ClearFilesFromCache(needed);
        if (AvailableMiB() < needed) {
            Debug::Log("CANNOT CACHE NO SPACE: Streaming from " + path);
            EventHandler::OnStreamVideo(path);
            co_return;
        }
    }

    const std::string cacheFile = target->string();
    Debug::Log("Downloading and caching: " + cacheFile);
    // Fetched under a hidden name and named as the cached copy only once it is whole: a junk
    // answer with status 200 (a hotel network's login page) never becomes "the video".
    const std::filesystem::path staging = FileSystem::TempPathBeside(*target);
    // A cache may be lost in a power cut, so the file is not fsync'ed before its rename.
    auto request = WebRequest::Get(path);
    request->SetDownloadHandler(std::make_unique<DownloadHandlerFile>(staging, false));
    request->SetStallTimeout(kStallSeconds);  // a quiet connection must not block later caching
    request->Send();
    const std::uint64_t mine = ++latest_;
    currentProgress = 0.0f;
    isCaching = false;
    while (!request->isDone()) {
        if (latest_ == mine) {
            currentProgress = request->downloadProgress();
            if (currentProgress > 0.1f) isCaching = true;
        }
        co_await NextFrame();
    }
    bool whole = false;
    if (request->result() != WebRequestResult::Success) {
        Debug::LogError("DownloadError: " + request->error());
    } else {
        // Removed however the routine ends (stopped, destroyed) unless committed below.
        StagedFile staged(staging);
        auto stored = FileSystem::FileSize(staging);
        const std::int64_t got = stored ? static_cast<std::int64_t>(*stored) : -1;
        std::string fault;
        if (headSize > 0 && got != headSize) {
            fault = "its length " + std::to_string(got) + " is not the announced " + std::to_string(headSize);
        } else {
            auto probe = MediaProbe::Start(staging, MediaKind::Picture);
            co_await probe;
            if (auto probed = probe->result(); !probed) fault = probed.error();
        }
        if (!fault.empty()) {
            Debug::LogWarning("Video not cached, the copy is not a whole video: " + path + " (" + fault + ")");
        } else if (auto committed = FileSystem::CommitTemp(staging, *target); !committed) {
            Debug::LogError("DownloadError: " + committed.error());
        } else {
            staged.Release();
            whole = true;
        }
    }
    if (whole) {
        if (latest_ == mine) currentProgress = 1.0f;
        EventHandler::OnVideoDownloaded(cacheFile);
        Debug::Log("Video has been downloaded and cached: " + cacheFile);
    }
    if (latest_ == mine) isCaching = false;
    ShowDebugFiles();
}

bool VideoCacheHandler::DiscardStoredCopy(std::string_view copyPath) {
    const std::filesystem::path copy = std::filesystem::path(copyPath).lexically_normal();
    const std::filesystem::path folder = copy.parent_path();
    const bool cached = folder == CacheFolder().lexically_normal();
    const bool downloaded = folder == DownloadedVideoFolder().lexically_normal();
    if ((!cached && !downloaded) || !IsFile(copy)) return false;
    if (auto removed = FileSystem::DeleteFile(copy); !removed) {
        Debug::LogWarning("Stored video not removed: " + removed.error());
        return false;
    }
    Debug::LogWarning("Stored video cannot be played, removed: " + copy.string());
    if (downloaded) {
        // A download is its media and its description together: no description stays alone.
        const std::filesystem::path desc = folder / (copy.stem().string() + "_desc.txt");
        if (IsFile(desc)) (void)FileSystem::DeleteFile(desc);
    }
    ShowDebugFiles();
    return true;
}

// For an amount of 60 and files listed as 25, 30 and 20 MiB the running totals are 25, 55 and 75;
// the third exceeds 60, so two files are counted and the two oldest are deleted, whichever those
// are.
int VideoCacheHandler::ClearFilesFromCache(std::int64_t amount) {
    auto listed = FileSystem::ListFiles(CacheFolder(), true, "*.mp4");
    if (!listed) {
        Debug::LogWarning("Video cache not listed: " + listed.error());
        return 0;
    }
    const std::vector<std::filesystem::path>& files = *listed;

    // How many: in listing order, while the running total stays within the amount.
    std::uint64_t totalBytes = 0;
    size_t counted = 0;
    for (const auto& file : files) {
        auto size = FileSystem::FileSize(file);
        // A file whose size cannot be read adds nothing to the total but is still counted.
        totalBytes += size ? *size : 0;
        const auto totalMiB = static_cast<std::int64_t>(totalBytes / kMiB);
        if (amount < totalMiB) break;
        Debug::Log("------Clearing-----: " + std::to_string(totalMiB));
        ++counted;
    }

    // Which: the oldest first (a file whose age cannot be read counts as the newest).
    struct Aged {
        std::filesystem::path path;
        std::chrono::system_clock::time_point created;
    };
    std::vector<Aged> aged;
    aged.reserve(files.size());
    for (const auto& file : files) {
        auto created = FileSystem::CreationTime(file);
        aged.push_back({file, created ? *created : std::chrono::system_clock::time_point::max()});
    }
    // Stable, so files of equal age stay in listing order.
    std::stable_sort(aged.begin(), aged.end(), [](const Aged& a, const Aged& b) { return a.created < b.created; });

    int deleted = 0;
    for (size_t i = 0; i < counted && i < aged.size(); ++i) {
        if (auto removed = FileSystem::DeleteFile(aged[i].path); !removed) {
            Debug::LogWarning("Cached video not deleted: " + removed.error());
            // A file that cannot be deleted uses up its turn; no younger one is taken in its
            // place.
            continue;
        }
        Debug::Log("DELETED: " + aged[i].path.string());
        ++deleted;
    }
    ShowDebugFiles();
    return deleted;
}

void VideoCacheHandler::ClearCache() {
    if (auto listed = FileSystem::ListFiles(CacheFolder(), true, "*.mp4")) {
        for (const auto& file : *listed)
            if (auto removed = FileSystem::DeleteFile(file); !removed)
                Debug::LogWarning("Cached video not deleted: " + removed.error());
    }
    Debug::Log("Delete video cache");
    ShowDebugFiles();
}

// Does nothing unless debugFiles is on and a text is set, so callers need not check.
void VideoCacheHandler::ShowDebugFiles() {
    if (!debugFiles || !debugText) return;
    std::string text;
    if (auto listed = FileSystem::ListFiles(CacheFolder(), true, "*.mp4"))
        for (const auto& file : *listed) text += file.filename().string() + "\n";
    debugText->SetText(std::move(text));
}

}  // namespace app
