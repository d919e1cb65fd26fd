#pragma once
// VideoCacheHandler: the video cache. Every video the players stream from the network is also
// fetched into `<data>/Caches/Video/<file name>`, so the next play is local. Before caching it
// asks the video's size (HEAD) and makes room by deleting the oldest cached videos; when the
// device is still too full it leaves the video streaming and raises OnStreamVideo.
//
// How the players use it, for a video's full address A:
//   if (cache->ExistInCache(A)) play cache->GetCachePath(A);    // a downloaded copy wins
//   else { stream A; cache->CacheVideo(A); }                     // OnVideoDownloaded when cached
// `currentProgress` (0..1) and `isCaching` (past 10 %) describe the latest caching for the
// controls' progress display.
//
// - The response streams straight to disk (never held in memory) under a temporary name and is
//   renamed into place only when whole: its length is the one the size query announced (when it
//   announced one) and the media opens with a picture stream (engine::MediaProbe). An HTTP
//   error, a dropped connection, a junk answer with status 200 or a crash leaves nothing under
//   the video's name. Temporary files a killed run left behind are removed when the handler
//   starts.
// - A stored copy that a player cannot open is given back with DiscardStoredCopy: it is removed
//   (a downloaded one with its description) and logged, and the player streams instead.
// - The size query has a time-out (`sizeQueryTimeout`), the copy a stall time-out; a caching
//   routine that ends in any way (done, failed, stopped, its handler destroyed) drops the
//   video's "already caching" mark.
// - A caching always writes into the cache folder, never over a downloaded copy; one address is
//   cached once at a time (a second CacheVideo of the same file while the first runs is ignored).
// - Names come from the address's last part (query and fragment cut off, %XX decoded); a name
//   that could not be a plain file name in the cache folder is never cached nor looked up.
// - Free space is read through `freeSpaceMiB` (by default the volume of the cache folder); a
//   failed reading counts as no space.
// - One handler for the run: the first takes its place when it wakes and survives scene loads;
//   a later one destroys its own object at once.
// Thread: main thread only; the file is written by the network layer's writer thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

namespace app {

class VideoCacheHandler : public engine::Behaviour {
public:
    using FreeSpaceQuery = std::function<engine::Result<std::uint64_t>(const std::filesystem::path& folder)>;

    static constexpr std::int64_t kMiB = 1048576;
    // Room kept free beyond the video itself, in MiB.
    static constexpr std::int64_t kSpareMiB = 10;

    // --- Settings ---
    bool debugFiles = false;                 // show the cache's file names in debugText
    engine::Ref<engine::ui::Text> debugText;
    FreeSpaceQuery freeSpaceMiB;             // empty: engine::FileSystem::FreeSpaceMiB
    float sizeQueryTimeout = 10.0f;          // seconds the HEAD query may take

    // --- State ---
    std::string cachePath;  // `<data>/Caches/Video/`
    bool isCaching = false;
    float currentProgress = 0.0f;

    static VideoCacheHandler* instance();

    // Whether a file of the address's name lies in the cache or in `<data>/Downloaded/Video/`.
    bool ExistInCache(std::string_view path) const;
    // The downloaded copy when it exists, else the cache path (existing or not); empty for a
    // name that cannot be a cache file.
    std::string GetCachePath(std::string_view path) const;
    // Starts caching the video at the full address `path`.
    void CacheVideo(std::string path);
    // Removes a stored copy (a file of the cache folder or of `<data>/Downloaded/Video/`, the
    // latter with its description) that cannot be played; logs it. False for any other path.
    bool DiscardStoredCopy(std::string_view copyPath);
    // Deletes every ".mp4" in the cache folder and its sub-folders.
    void ClearCache();
    // Makes room for `amount` MiB: counts cached videos in listing order while their running
    // total (whole MiB) stays within `amount`, then deletes that many, oldest first. Returns
    // how many were deleted.
    int ClearFilesFromCache(std::int64_t amount);

    // The file name an address or path stands for (see above); empty when it has none.
    static std::string FileNameOf(std::string_view address);

    void Awake() override;

private:
    engine::Routine CacheRoutine(std::string path);
    std::int64_t AvailableMiB() const;
    std::filesystem::path CacheFolder() const;
    void ShowDebugFiles();

    // Targets being cached; shared with the routines so a routine ending after the handler
    // never touches freed memory.
    std::shared_ptr<std::set<std::string>> running_ = std::make_shared<std::set<std::string>>();
    std::uint64_t latest_ = 0;  // which caching the progress fields describe
    bool replaced_ = false;
};

}  // namespace app
