#pragma once
// DownloadManager: the explicit downloads. A cell's download button queues the item's object
// key; the queue is served from its head, one item at a time: the media file into
// `<data>/Downloaded/{Video,Music,Book}/<file name>`, then its description file beside it as
// `<bare name>_desc.txt`. Each frame of a running download raises OnDownloading(downloadID,
// downloadPercent); each finished item (whatever its outcome) raises OnAssetDownloaded(path) and
// leaves the queue, and the next one starts.
//
// What the browsers and players call:
//   DownloadManager::instance()->AddDownload(key, kind, cellName)
//   Exist(key, kind)            whether the downloaded item is there (media and description)
//   GetDownloadedFiles(kind)    full paths of the finished items' files of a kind's folder
//   IsActiveDownload(id), IsWaitingForDownload(id)
//
// - Responses stream to disk (never held in memory) under a temporary name beside the target,
//   fsync'ed and renamed into place only when whole. An HTTP error stores nothing (an older
//   copy stays as it was); a dropped connection or an abort leaves no file. Temporary files of
//   a run that was killed are removed when the manager starts, and never listed.
// - An item is downloaded only when its media and its description are both whole. A video must
//   open with a picture stream and a song with a sound stream (engine::MediaProbe): a junk
//   answer with status 200 is not kept. The description is fetched only after the media is
//   whole, and the media is renamed into place last, after its description; a media that fails
//   stores no description. At start a description without its media is removed, and a media
//   without its description is logged as unfinished: it does not count as downloaded (Exist,
//   GetDownloadedFiles) and a new download of it fetches both again.
// - Keys become local names only through the safe-path rules: a key that could never be a file
//   under `<data>` (absolute, "..", control characters, ...) downloads nothing; it is logged and
//   still leaves the queue with OnAssetDownloaded.
// - The description's key is the media key with its file name's extension replaced by
//   "_desc.txt" (the store's own naming), so names with further dots find theirs.
// - The content base address is the catalog loader's in use (AWSHandler::instance()), else the
//   `content.base_url` setting.
// - One manager for the run: the first takes its place when it wakes and survives scene
//   loads; a later one destroys its own object at once.
// Thread: main thread only; files are written by the network layer's writer thread.
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/catalog/AWSItemType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class WebRequest;
}

namespace app {

class AWSHandler;

// One queued download.
struct DownloadType {
    std::string path;  // the item's object key, trimmed
    AWS_ITEM_TYPE itemType = AWS_ITEM_TYPE::VIDEO;
    std::string downloadID;  // the scene-object name of the cell that asked
};

class DownloadManager : public engine::Behaviour {
public:
    static constexpr const char* kRoutine = "DownLoadItem";

    // --- State ---
    std::deque<DownloadType> downloadList;           // the head is the download in progress
    std::shared_ptr<engine::WebRequest> webRequest;  // the head's media request
    bool isDownloading = false;
    float downloadPercent = 0.0f;
    engine::Ref<AWSHandler> awsHandler;

    static DownloadManager* instance();

    void AddDownload(std::string_view downloadPath, int typeOfItem, std::string downloadID);
    bool Exist(std::string_view downloadPath, int typeOfItem) const;
    std::vector<std::string> GetDownloadedFiles(int itemType) const;
    bool IsActiveDownload(std::string_view downloadID) const;
    bool IsWaitingForDownload(std::string_view downloadID) const;
    void RemoveDownload();

    // "Downloaded/Video/", "Downloaded/Music/", "Downloaded/Book/"; empty for other kinds.
    static std::string DownloadFolder(int itemType);
    // The description key of a media key (see above).
    static std::string DescriptionKeyOf(std::string_view key);
    // Whether a file is a temporary one of an unfinished download or atomic write.
    static bool IsUnfinishedFile(const std::filesystem::path& file);
    // Deletes the temporary files in `folder`; returns how many.
    static int RemoveUnfinishedFiles(const std::filesystem::path& folder, bool recursive);

    void Awake() override;
    void Update() override;

private:
    engine::Routine DownLoadItem();
    engine::Routine Fetch(std::string address, std::filesystem::path target, bool media, std::shared_ptr<bool> ok);
    engine::Routine FetchItem(std::string mediaAddress, std::string descAddress, std::filesystem::path mediaTarget,
                              std::filesystem::path descTarget, AWS_ITEM_TYPE kind);
    // Whether a media file of the description's bare name lies beside it.
    static bool HasMediaFor(const std::filesystem::path& description);
    // At start: removes descriptions without media, logs media without description.
    static void CheckFinishedItems(const std::filesystem::path& folder);
    std::string BaseAddress();
    bool replaced_ = false;
};

}  // namespace app
