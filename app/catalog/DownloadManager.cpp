#include "app/catalog/DownloadManager.h"

#include <system_error>
#include <utility>

#include "app/catalog/AWSHandler.h"
#include "app/catalog/CatalogKeys.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/ContentSettings.h"
#include "app/core/EventHandler.h"
#include "engine/cloud/SigV4Signer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/DownloadHandlerFile.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/SafePath.h"
#include "engine/video/MediaProbe.h"

using namespace engine;
namespace fs = std::filesystem;

namespace app {
namespace {

// Seconds without a byte after which a download counts as dropped.
constexpr double kStallSeconds = 30.0;
// A description is a few hundred bytes: a host that takes longer than this is not answering.
constexpr double kDescriptionTimeoutSeconds = 20.0;

// DownloadHandlerFile writes beside its target under this suffix until the file is whole.
constexpr std::string_view kPartSuffix = ".part";
// DownloadFolder must name a folder for each kind here: an empty name would send Awake's clean-up
// into the data directory itself.
constexpr AWS_ITEM_TYPE kDownloadKinds[] = {AWS_ITEM_TYPE::VIDEO, AWS_ITEM_TYPE::MUSIC, AWS_ITEM_TYPE::BOOK};

Ref<DownloadManager>& Current() {
    static Ref<DownloadManager> current;
    return current;
}

// The last part of a key, trimmed.
std::string FileNameOfKey(std::string_view key) {
    // A key ending in "/" gives an empty name, which the callers test for. The second trim handles
    // a space after the slash: "v/ a.mp4" gives "a.mp4".
    key = CatalogText::Trim(key);
    const size_t slash = key.rfind('/');
    if (slash != std::string_view::npos) key = key.substr(slash + 1);
    return std::string(CatalogText::Trim(key));
}

// The file name without its extension, trimmed.
std::string BareName(std::string_view fileName) {
    // Only the last extension goes, so "a.b.mp4" gives "a.b"; with the dot in first place, as in
    // ".mp4", the name stays whole.
    const size_t dot = fileName.rfind('.');
    if (dot != std::string_view::npos && dot > 0) fileName = fileName.substr(0, dot);
    return std::string(CatalogText::Trim(fileName));
}

// The error_code overload turns a failed lookup into false instead of an exception.
bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsDescriptionFile(const fs::path& file) {
    return file.filename().string().ends_with(CatalogKeys::kDescriptionSuffix);
}

// The description beside a downloaded media file: "<bare name>_desc.txt".
fs::path DescriptionBeside(const fs::path& media) {
    return media.parent_path() / (BareName(media.filename().string()) + std::string(CatalogKeys::kDescriptionSuffix));
}

// Deletes a staged file when it goes out of scope, unless it was released (renamed into place).
class StagedFile {
public:
    explicit StagedFile(fs::path file) : file_(std::move(file)) {}
    ~StagedFile() {
        if (!file_.empty() && IsRegularFile(file_)) (void)FileSystem::DeleteFile(file_);
    }
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    void Release() { file_.clear(); }

private:
    fs::path file_;
};

}  // namespace

DownloadManager* DownloadManager::instance() { return Current().get(); }

// The trailing slash lets callers append a file name directly. The number may be any int, hence
// the empty default.
std::string DownloadManager::DownloadFolder(int itemType) {
    switch (static_cast<AWS_ITEM_TYPE>(itemType)) {
        case AWS_ITEM_TYPE::VIDEO: return "Downloaded/Video/";
        case AWS_ITEM_TYPE::MUSIC: return "Downloaded/Music/";
        case AWS_ITEM_TYPE::BOOK: return "Downloaded/Book/";
        default: return {};
    }
}

std::string DownloadManager::DescriptionKeyOf(std::string_view key) {
    key = CatalogText::Trim(key);
    const size_t slash = key.rfind('/');
    // The dot counts only inside the file name: "a.b/song" has its last dot in the folder part, so
    // the key stays whole and gets the suffix, while "v/a.b.mp4" is cut to "v/a.b" first.
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = key.rfind('.');
    if (dot != std::string_view::npos && dot > nameStart) key = key.substr(0, dot);
    return std::string(key) + std::string(CatalogKeys::kDescriptionSuffix);
}

bool DownloadManager::IsUnfinishedFile(const fs::path& file) {
    const std::string name = file.filename().string();
    if (name.ends_with(kPartSuffix)) return true;
    // FileSystem::TempPathBeside names: ".<name>.tmp-<pid>-<n>"
    return name.starts_with('.') && name.find(".tmp-") != std::string::npos;
}

// Best effort: a folder that cannot be listed counts as 0, and a failed deletion is logged, left
// out of the count and does not stop the loop.
int DownloadManager::RemoveUnfinishedFiles(const fs::path& folder, bool recursive) {
    auto listed = FileSystem::ListFiles(folder, recursive, "*");
    if (!listed) return 0;
    int removed = 0;
    for (const fs::path& file : *listed) {
        if (!IsUnfinishedFile(file)) continue;
        if (auto deleted = FileSystem::DeleteFile(file); !deleted) {
            Debug::LogWarning("Unfinished download not removed: " + deleted.error());
            continue;
        }
        Debug::Log("Removed unfinished download: " + file.string());
        ++removed;
    }
    return removed;
}

// --- Lifecycle ---

void DownloadManager::Awake() {
    if (instance() && instance() != this) {
        replaced_ = true;
        Object::Destroy(gameObject());
        return;
    }
    Current() = this;
    const fs::path data = DataDirectory::Get();
    for (AWS_ITEM_TYPE kind : kDownloadKinds) {
        const fs::path folder = data / DownloadFolder(static_cast<int>(kind));
        if (!FileSystem::IsDirectory(folder)) {
            if (auto made = FileSystem::CreateDirectories(folder); !made)
                Debug::LogWarning("Download folder not made: " + made.error());
        }
        // A run that was killed mid-download leaves its temporary file: never a whole item.
        RemoveUnfinishedFiles(folder, false);
        CheckFinishedItems(folder);
    }
    awsHandler = AWSHandler::instance();
    downloadList.clear();
    SceneManager::DontDestroyOnLoad(gameObject());
}

void DownloadManager::Update() {
    // The list is tested as well because RemoveDownload can empty it during a transfer. While the
    // description loads, webRequest is still the media request, so the progress does not start
    // over.
    if (replaced_ || downloadList.empty() || !isDownloading || !webRequest) return;
    downloadPercent = webRequest->downloadProgress();
    EventHandler::OnDownloading(downloadList.front().downloadID, downloadPercent);
}

// --- Queue ---

void DownloadManager::AddDownload(std::string_view downloadPath, int typeOfItem, std::string downloadID) {
    if (replaced_) return;
    // Duplicates are not filtered: a key added twice is two records and is fetched twice.
    downloadList.push_back({std::string(CatalogText::Trim(downloadPath)), static_cast<AWS_ITEM_TYPE>(typeOfItem),
                            std::move(downloadID)});
    // A record added from an OnAssetDownloaded handler starts nothing here, since isDownloading is
    // still true; the running loop finds it at its next test of the list.
    if (!isDownloading && !IsRunningCoroutine(kRoutine)) StartCoroutine(kRoutine, DownLoadItem());
}

bool DownloadManager::IsActiveDownload(std::string_view downloadID) const {
    Debug::Log("DOWNLOADID: " + std::string(downloadID));
    // Compares the cell name alone. Names repeat across rows, so a caller that must tell rows
    // apart compares the record's path too.
    return !downloadList.empty() && downloadList.front().downloadID == downloadID;
}

// The search includes the head, so the item in progress counts as waiting too.
bool DownloadManager::IsWaitingForDownload(std::string_view downloadID) const {
    for (const DownloadType& record : downloadList)
        if (record.downloadID == downloadID) return true;
    return false;
}

void DownloadManager::RemoveDownload() {
    if (!downloadList.empty()) downloadList.pop_front();
}

// --- Files ---

bool DownloadManager::Exist(std::string_view downloadPath, int typeOfItem) const {
    if (CatalogText::Trim(downloadPath).empty()) {
        Debug::Log("DownloadPath: " + std::string(downloadPath));
        return false;
    }
    const std::string name = FileNameOfKey(downloadPath);
    if (name.empty()) return false;
    auto path = SafePath::UnderDataDir(DownloadFolder(typeOfItem) + name);
    if (!path || !IsRegularFile(*path)) return false;
    // An item is downloaded when its media and its description are both there; the loose
    // files of other kinds have no description to go with them.
    return DownloadFolder(typeOfItem).empty() || IsRegularFile(DescriptionBeside(*path));
}

std::vector<std::string> DownloadManager::GetDownloadedFiles(int itemType) const {
    std::vector<std::string> out;
    const std::string folder = DownloadFolder(itemType);
    if (folder.empty()) return out;
    auto listed = FileSystem::ListFiles(DataDirectory::Get() / folder, false, "*");
    if (!listed) return out;
    for (const fs::path& file : *listed) {
        if (IsUnfinishedFile(file)) continue;
        // Half an item (media without description, or a description alone) is not listed.
        const bool whole = IsDescriptionFile(file) ? HasMediaFor(file) : IsRegularFile(DescriptionBeside(file));
        if (whole) out.push_back(file.string());
    }
    return out;
}

bool DownloadManager::HasMediaFor(const fs::path& description) {
    const std::string name = description.filename().string();
    const std::string bare = name.substr(0, name.size() - CatalogKeys::kDescriptionSuffix.size());
    auto listed = FileSystem::ListFiles(description.parent_path(), false, "*");
    if (!listed) return false;
    for (const fs::path& file : *listed)
        if (!IsUnfinishedFile(file) && !IsDescriptionFile(file) && BareName(file.filename().string()) == bare)
            return true;
    return false;
}

void DownloadManager::CheckFinishedItems(const fs::path& folder) {
    auto listed = FileSystem::ListFiles(folder, false, "*");
    if (!listed) return;
    for (const fs::path& file : *listed) {
        if (IsUnfinishedFile(file)) continue;
        if (IsDescriptionFile(file)) {
            // Its media never arrived (the run ended between the two): nothing to describe.
            if (!HasMediaFor(file) && FileSystem::DeleteFile(file))
                Debug::Log("Removed description without its download: " + file.string());
        } else if (!IsRegularFile(DescriptionBeside(file))) {
            // Kept (the media may be whole) but not downloaded: a new download fetches both.
            Debug::LogWarning("Unfinished download, its description is missing: " + file.string());
        }
    }
}

// --- Downloading ---

std::string DownloadManager::BaseAddress() {
    // Looked up again for each item, so a loader that appeared after Awake is used; with none now,
    // the one held before stays.
    if (AWSHandler* loader = AWSHandler::instance()) awsHandler = loader;
    std::string base = awsHandler ? awsHandler->baseAWSPath : ContentSettings::FromConfig().baseUrl;
    // Keys are appended directly, so the base needs its slash. An empty base stays empty.
    if (!base.empty() && !base.ends_with('/')) base += '/';
    return base;
}

Routine DownloadManager::Fetch(std::string address, fs::path target, bool media, std::shared_ptr<bool> ok) {
    Debug::Log("STARTING DOWNLOAD FROM: " + address);
    auto request = WebRequest::Get(std::move(address));
    request->SetDownloadHandler(std::make_unique<DownloadHandlerFile>(target));
    // A connection that goes quiet without closing would otherwise hold the whole queue.
    request->SetStallTimeout(kStallSeconds);
    if (media) {
        webRequest = request;
        downloadPercent = 0.0f;
    } else {
        request->SetTimeout(kDescriptionTimeoutSeconds);
    }
    request->Send();
    co_await request;
    if (request->result() != WebRequestResult::Success) {
        Debug::LogError(request->error());
        *ok = false;
    } else {
        *ok = true;
    }
}

Routine DownloadManager::FetchItem(std::string mediaAddress, std::string descAddress, fs::path mediaTarget,
                                   fs::path descTarget, AWS_ITEM_TYPE kind) {
    // The media is fetched under a hidden name and checked; its description follows, and only
    // then is the media renamed into place. So the item counts as downloaded only when both are
    // whole, whenever the run ends; a media that failed stores no description.
    const fs::path staging = FileSystem::TempPathBeside(mediaTarget);
    StagedFile staged(staging);
    auto ok = std::make_shared<bool>(false);
    co_await Fetch(std::move(mediaAddress), staging, true, ok);
    if (!*ok) co_return;
    if (kind == AWS_ITEM_TYPE::VIDEO || kind == AWS_ITEM_TYPE::MUSIC) {
        auto probe = MediaProbe::Start(staging, kind == AWS_ITEM_TYPE::VIDEO ? MediaKind::Picture : MediaKind::Sound);
        co_await probe;
        if (auto probed = probe->result(); !probed) {
            Debug::LogError("Download is not a whole media file, not kept: " + mediaTarget.string() + " (" +
                            probed.error() + ")");
            co_return;
        }
    }
    co_await Fetch(std::move(descAddress), descTarget, false, ok);
    if (!*ok) {
        Debug::LogError("Download not kept, its description did not arrive: " + mediaTarget.string());
        co_return;
    }
    Debug::Log("Download saved to: " + descTarget.string());
    if (auto committed = FileSystem::CommitTemp(staging, mediaTarget); !committed) {
        Debug::LogError(committed.error());
        // An older copy of the media stays with the new description; without one, no orphan.
        if (!IsRegularFile(mediaTarget)) (void)FileSystem::DeleteFile(descTarget);
        co_return;
    }
    staged.Release();
    Debug::Log("Download saved to: " + mediaTarget.string());
}

Routine DownloadManager::DownLoadItem() {
    while (!downloadList.empty()) {
        const DownloadType head = downloadList.front();
        if (head.path.empty()) Debug::Log("PATH IS NULL!");
        Debug::Log("DownloadItem: " + head.path);
        isDownloading = true;
        downloadPercent = 0.0f;

        const std::string base = BaseAddress();
        Debug::Log("PathToDownloadFrom: " + base + head.path);
        const std::string fileName = FileNameOfKey(head.path);
        const std::string bareName = BareName(fileName);
        Debug::Log("FILENAME: " + fileName);
        const std::string folder = DownloadFolder(static_cast<int>(head.itemType));

        auto mediaTarget = SafePath::UnderDataDir(folder + fileName);
        auto descTarget = SafePath::UnderDataDir(folder + bareName + std::string(CatalogKeys::kDescriptionSuffix));
        const std::string descKey = DescriptionKeyOf(head.path);
        if (folder.empty() || fileName.empty() || bareName.empty() || !AWSHandler::IsUsableKey(head.path) ||
            !AWSHandler::IsUsableKey(descKey) || !mediaTarget || !descTarget) {
            Debug::LogWarning("Download refused, not a storable item: " + head.path);
        } else {
            co_await FetchItem(base + SigV4Signer::EncodePath(head.path), base + SigV4Signer::EncodePath(descKey),
                               *mediaTarget, *descTarget, head.itemType);
        }

        EventHandler::OnAssetDownloaded(head.path);
        if (!downloadList.empty() && downloadList.front().path == head.path &&
            downloadList.front().downloadID == head.downloadID)
            RemoveDownload();
        webRequest.reset();
        isDownloading = false;
        if (downloadList.empty()) Debug::Log("Downloads done!");
    }
}

}  // namespace app
