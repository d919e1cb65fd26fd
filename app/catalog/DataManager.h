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
#include <string>
#include <string_view>
#include <vector>

#include "app/catalog/AWSData.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/math/Vector.h"

namespace engine {
class Texture2D;
class DatabaseReference;  // the realtime database's reference (usage tracking)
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
    static inline engine::Ref<AWSItem> currentAWSItem;
    static inline std::int32_t dataIndex = 0;
    static inline std::string lastScene;
    static inline std::vector<std::string> lastlevelList;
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
    static inline std::shared_ptr<engine::DatabaseReference> dataBaseReference;
    static inline std::chrono::system_clock::time_point activityStartTime{};

    // Puts every field above back to its start-of-run value (tests, a restart of the shell).
    static void ResetFields();

    // --- Private directory ---
    // The content folders, their language folders and the test-content folders. Each group is
    // made only when its marker folder ("Books", "Music/debug") or its last folder
    // ("Paintings", "Videos/debug/swedish") is missing, so the tree is made once.
    static void GeneratePaths();
    // Whether `<data>/Books` exists.
    static bool DirectoriesExists();
    // Whether `<data>/` + fileName (trimmed) is an existing file; false for a name that
    // SafePath refuses.
    static bool FileExist(std::string_view fileName);
    // Whether the full path is an existing file; when it is, logs "File: " + path.
    static bool FileExistFullPath(std::string_view filePath);

    // Caches a thumbnail as JPEG (quality 75) at `<data>/` + fileName (trimmed). Creates the
    // tree first; a file whose folder is not part of it is not saved (Error).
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

    static constexpr std::string_view kNotAssignedBrand = "not_assigned";
    static constexpr int kThumbnailJpegQuality = 75;
};

}  // namespace app
