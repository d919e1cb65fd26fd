#pragma once
// DataManager: the app's shared memory between scenes (static fields through which a browser
// hands the chosen item to the player it opens) and its access layer to the private data
// directory `<data>` (engine::DataDirectory): the folder tree, the thumbnail cache and its
// sidecars, the favourites list and the cache deletion.
//
// - Every remote key becomes a path through engine::SafePath: a key that would leave `<data>`
//   (absolute, "..", links) writes nothing; the refusal is logged and returned.
// - Files are written with engine::FileSystem::AtomicWrite (temporary name, then rename).
// - Favourites live in the preference "favoritelist" (format: FavoriteList.h). A path counts as
//   a favourite only when a stored record has exactly that path.
// - The static fields live for the run and are never saved.
// Thread: main thread only (the preference store is main-thread only).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/catalog/AWSData.h"
#include "app/catalog/ChosenItem.h"
#include "engine/cloud/RealtimeDatabaseReference.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/math/Vector.h"

namespace engine {
class Texture2D;
}  // namespace engine

namespace app {

class AWSItem;  // the catalog entry loader component

class DataManager {
public:
    // --- Shared state between scenes (initial values as listed) ---
    static inline std::string brandName;
    static inline std::string videoID;
    static inline std::string musicID;
    static inline std::string thumbPath;
    static inline std::shared_ptr<engine::Texture2D> thumbImage;
    static inline std::string title;
    static inline std::vector<std::string> descriptionData;
    static inline ChosenItem currentAWSItem;
    static inline std::int32_t dataIndex = 0;
    static inline std::string lastScene;
    // The scene history the back button walks: absent until the second logo scene creates it.
    static inline std::optional<std::vector<std::string>> lastlevelList;
    static inline bool mainMenuOpen = false;
    static inline engine::Vector2 scrollRectPosition;
    static inline bool downloadBrowserLocked = false;
    static inline bool signOnStart = false;
    static inline std::int32_t currentTumsare = 0;
    static inline std::int32_t currentMonster = 0;
    static inline bool timeLockOn = false;
    static inline bool timeLockShowing = false;
    static inline float timeToLock = 0.0f;
    static inline std::int32_t timeInMinutes = 0;
    static inline std::vector<std::string> currentPlaylist;
    static inline std::vector<std::string> listDescriptionData;
    static inline std::int32_t currentPlaylistIndex = 0;
    static inline std::int32_t playlistInList = 0;
    static inline float currentVideoTime = 0.0f;
    static inline std::int32_t totalAvaiblePlaylists = 0;
    // Usage tracking: the database's root reference (taken once, again if its database was
    // replaced) and the shared stopwatch. The interval is measured on activityStartSeconds (the
    // monotonic reading of UsageClock); activityStartTime is the UTC time of the same start, and
    // "no start yet" while it is the epoch. activityReported: that start was reported since.
    static inline std::optional<engine::RealtimeDatabaseReference> dataBaseReference;
    static inline std::chrono::system_clock::time_point activityStartTime{};
    static inline double activityStartSeconds = 0;
    static inline bool activityReported = false;

    // Puts every field above back to its start-of-run value (tests, a restart of the shell).
    static void ResetFields();

    // --- Private directory ---
    // The content folders, their language folders and the test-content folders. Each group is
    // made only when its marker folder ("Books", "Music/debug") or its last folder
    // ("Paintings", "Videos/debug/swedish") is missing, so the tree is made once.
    // A tree that cannot be made (a read-only data directory) is reported once ("Storage is
    // read-only, ...") and not tried again in this run: thumbnails are then shown, not stored.
    static void GeneratePaths();
    // Whether GeneratePaths found the current data directory not writable in this run.
    static bool StorageUnwritable();
    // Removes the temporary files of atomic writes (FileSystem::IsTempName) that a killed run
    // left in the folders this class writes: "Videos", "Music", "Books", "Paintings". Run once at
    // start, before anything is written. Returns how many went.
    static int RemoveUnfinishedWrites();
    // Whether `<data>/Books` exists.
    static bool DirectoriesExists();
    // Whether `<data>/` + fileName (trimmed) is an existing file; false for a name that
    // SafePath refuses.
    static bool FileExist(std::string_view fileName);
    // Whether the full path is an existing file; when it is, logs "File: " + path.
    static bool FileExistFullPath(std::string_view filePath);

    // Caches a thumbnail as JPEG (quality 75) at `<data>/` + fileName (trimmed). Creates the
    // tree first; a file whose folder is not part of it is not saved (Error). With storage
    // found read-only, nothing is tried or logged (Error).
    static engine::Result<void> SaveImage(std::string_view fileName, const engine::Texture2D& texture);
    // `<data>/` + the thumbnail key without ".jpg", trimmed: where the entry loader puts the
    // sidecar of a thumbnail it fetched.
    static std::string ThumbnailSidecarBase(std::string_view thumbnailKey);
    // Writes `path` + ".data" holding the entry's JSON, replacing an old one. `path` must lie
    // inside `<data>` (it is built from a remote key).
    static engine::Result<void> SaveItemData(std::string_view path, const AWSData& item);

    // --- Favourites ---
    static void AddFavoriteToList(const AWSData& item);
    static void RemoveFromFavorites(const AWSData& item);
    static bool FavoriteExist(std::string_view pathToItem);
    // The favourites in the order they were added; damaged records are logged and skipped.
    static std::vector<AWSData> GetFavoriteList();

    // Deletes "Videos", "Music", "Books" and "Paintings" (when the tree exists) and every
    // preference. Downloads and the video cache stay.
    static void DeleteCache();

    // The chosen item's brand from `descriptionData`, lower-cased; "not_assigned" without one.
    static std::string GetBrandName();

    // --- Usage tracking (defined in app/tracking/DataManagerAnalytics.cpp) ---
    // Logs "Initilize Analytics" and takes the database reference when there is none yet.
    static void InitilizeAnalytics();
    // dataBaseReference = the default realtime database's root reference.
    static void AssignDatabaseReference();
    // Starts the stopwatch: now (UTC and monotonic); logs "LOG STARTTIME: " + the time.
    static void LogStartTime();
    // Reports the whole seconds since the last LogStartTime under `type` ("video", "tv", "music",
    // "book", "game"). The stopwatch is not reset: a second report without a new start counts
    // from the same start again. Without any start since the run began, nothing is reported;
    // a stretch of under one whole second writes nothing either. The file key is the plain file
    // name without extension (an address's %XX escapes decoded).
    static void SendEndAnalytics(std::string_view type, std::string_view filename, std::string_view brandName);
    // The same, but only for a start not reported yet (by either operation); true when it
    // reported. For callers that may end one activity twice (paused, then the app paused).
    static bool SendEndAnalyticsOnce(std::string_view type, std::string_view filename, std::string_view brandName);
    // Adds `timeSpent` seconds to today's file total and brand total: two transactions started
    // one after the other, not awaited. Offline: logs "Cant send analytics if offline", writes
    // nothing. Shows the figures on the developer usage display (an object "UsageDisplay" with a
    // text) when one exists.
    static void UpdateTimeSpent(std::int32_t timeSpent, std::string_view type, std::string_view brand,
                                std::string_view fileName);

    static constexpr std::string_view kNotAssignedBrand = "not_assigned";
    static constexpr int kThumbnailJpegQuality = 75;
};

}  // namespace app
