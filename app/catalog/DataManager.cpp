#include "app/catalog/DataManager.h"

#include <array>

#include "app/catalog/CatalogText.h"
#include "app/catalog/DescriptionFile.h"
#include "app/catalog/FavoriteList.h"
#include "app/catalog/PreferenceKeys.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SafePath.h"

using namespace engine;

namespace app {
namespace {

// The order in which the tree's language folders are made.
constexpr std::array<std::string_view, 5> kTreeLanguages = {"german", "swedish", "danish", "norwegian",
                                                            "english"};
constexpr std::array<std::string_view, 3> kPlatforms = {"pc", "ios", "android"};
// "Books/debug" has no entry of its own, so CreateDirectories has to make missing parents.
// GeneratePaths tests the last entry to see whether the group was finished, so a new folder
// belongs before it.
constexpr std::array<std::string_view, 6> kDebugFolders = {"Books/debug/pc", "Books/debug/android",
                                                           "Books/debug/ios", "Music/debug",
                                                           "Videos/debug", "Videos/debug/swedish"};
constexpr std::array<std::string_view, 4> kCacheFolders = {"Videos", "Music", "Books", "Paintings"};

// The data directory found not writable in this run (empty: none). Every thumbnail save asks
// for the tree; once it could not be made, the run goes on in memory without asking again.
std::filesystem::path& UnwritableRoot() {
    static std::filesystem::path root;
    return root;
}

// Makes a folder unless an earlier one failed in this call; the first failure is remembered.
void MakeFolder(const std::filesystem::path& root, const std::string& relative, std::string& failure) {
    if (!failure.empty()) return;
    if (auto r = FileSystem::CreateDirectories(root / relative); !r) failure = relative + ": " + r.error();
}

// The closing slash matters to SaveItemData, which cuts exactly this prefix off: without it the
// remaining key would start with "/" and be absolute.
std::string DataPrefix() { return DataDirectory::Get().string() + "/"; }

}  // namespace

void DataManager::ResetFields() {
    brandName.clear();
    videoID.clear();
    musicID.clear();
    thumbPath.clear();
    thumbImage.reset();
    title.clear();
    descriptionData.clear();
    currentAWSItem = nullptr;
    dataIndex = 0;
    lastScene.clear();
    // Makes the history absent, which is not the same as the empty list clear() would leave.
    lastlevelList.reset();
    mainMenuOpen = false;
    scrollRectPosition = Vector2{};
    downloadBrowserLocked = false;
    signOnStart = false;
    currentTumsare = 0;
    currentMonster = 0;
    timeLockOn = false;
    timeLockShowing = false;
    timeToLock = 0.0f;
    timeInMinutes = 0;
    currentPlaylist.clear();
    listDescriptionData.clear();
    currentPlaylistIndex = 0;
    playlistInList = 0;
    currentVideoTime = 0.0f;
    totalAvaiblePlaylists = 0;
    dataBaseReference.reset();
    activityStartTime = {};
}

void DataManager::GeneratePaths() {
    const auto root = DataDirectory::Get();
    if (StorageUnwritable()) return;
    std::string failure;
    // Each group's last folder is checked too: a first run cut short after its marker folder
    // appeared is completed by the next call instead of leaving thumbnails uncacheable for good.
    if (!FileSystem::IsDirectory(root / "Books") || !FileSystem::IsDirectory(root / "Paintings")) {
        for (const char* top : {"Videos", "Music", "Books"}) MakeFolder(root, top, failure);
        for (auto lang : kTreeLanguages) {
            const std::string l(lang);
            MakeFolder(root, "Videos/" + l, failure);
            MakeFolder(root, "Music/" + l, failure);
            MakeFolder(root, "Books/" + l, failure);
            for (auto platform : kPlatforms) MakeFolder(root, "Books/" + l + "/" + std::string(platform), failure);
        }
        MakeFolder(root, "Paintings", failure);
    }
    if (!FileSystem::IsDirectory(root / "Music" / "debug") ||
        !FileSystem::IsDirectory(root / "Videos" / "debug" / "swedish")) {
        for (auto folder : kDebugFolders) MakeFolder(root, std::string(folder), failure);
    }
    if (failure.empty()) return;
    UnwritableRoot() = root;
    Debug::LogError("Storage is read-only, pictures are kept in memory only: cannot create " + failure);
}

bool DataManager::StorageUnwritable() {
    return !UnwritableRoot().empty() && UnwritableRoot() == DataDirectory::Get();
}

int DataManager::RemoveUnfinishedWrites() {
    const auto root = DataDirectory::Get();
    int removed = 0;
    for (auto folder : kCacheFolders) {
        auto listed = FileSystem::ListFiles(root / folder, true, "*");
        if (!listed) continue;  // no such folder yet
        for (const auto& file : *listed) {
            if (!FileSystem::IsTempName(file)) continue;
            if (auto deleted = FileSystem::DeleteFile(file); !deleted) {
                Debug::LogWarning("Unfinished write not removed: " + deleted.error());
                continue;
            }
            ++removed;
        }
    }
    if (removed > 0) Debug::Log("Removed unfinished writes: " + std::to_string(removed));
    return removed;
}

// GeneratePaths makes "Books" early, so true doesn't prove that the tree is complete.
bool DataManager::DirectoriesExists() { return FileSystem::Exists(DataDirectory::Get() / "Books"); }

bool DataManager::FileExist(std::string_view fileName) {
    // A check only, but a remote name still must not probe outside the private directory.
    auto path = SafePath::UnderDataDir(CatalogText::Trim(fileName));
    if (!path) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(*path, ec);
}

// Unlike in FileExist, the path is used as given: it is neither trimmed nor put under the data
// directory.
bool DataManager::FileExistFullPath(std::string_view filePath) {
    std::error_code ec;
    if (filePath.empty() || !std::filesystem::is_regular_file(std::filesystem::path(filePath), ec)) return false;
    Debug::Log("File: " + std::string(filePath));
    return true;
}

Result<void> DataManager::SaveImage(std::string_view fileName, const Texture2D& texture) {
    // Said once, when the tree could not be made; the picture stays where it is shown.
    if (StorageUnwritable()) return Error{"storage is read-only"};
    Debug::Log("SavedImage to file: " + DataPrefix() + std::string(fileName));
    GeneratePaths();
    if (StorageUnwritable()) return Error{"storage is read-only"};
    auto target = SafePath::UnderDataDir(CatalogText::Trim(fileName));
    if (!target) {
        Debug::LogError("SaveImage: not saved: " + target.error());
        return Error{target.error()};
    }
    if (!FileSystem::IsDirectory(target->parent_path())) {
        std::string why = "SaveImage: not saved, no folder for " + std::string(CatalogText::Trim(fileName));
        Debug::LogWarning(why);
        return Error{why};
    }
    auto jpeg = texture.EncodeToJPG(kThumbnailJpegQuality);
    if (!jpeg) {
        Debug::LogError("SaveImage: cannot encode: " + jpeg.error());
        return Error{jpeg.error()};
    }
    if (auto r = FileSystem::AtomicWrite(*target, std::span<const std::uint8_t>(*jpeg)); !r) {
        Debug::LogError("SaveImage: cannot write " + target->string() + ": " + r.error());
        return r;
    }
    return Ok();
}

// The key "Books/english/a.jpg" gives a base ending in "Books/english/a", and SaveItemData turns
// that into "Books/english/a.data".
std::string DataManager::ThumbnailSidecarBase(std::string_view thumbnailKey) {
    return std::string(CatalogText::Trim(DataPrefix() + CatalogText::ReplaceAll(thumbnailKey, ".jpg", "")));
}

Result<void> DataManager::SaveItemData(std::string_view path, const AWSData& item) {
    if (StorageUnwritable()) return Error{"storage is read-only"};
    // The path was built from a remote key: take it apart again and let SafePath judge the key.
    const std::string prefix = DataPrefix();
    const std::string full = std::string(path) + ".data";
    Result<std::filesystem::path> target =
        full.starts_with(prefix) ? SafePath::UnderDataDir(std::string_view(full).substr(prefix.size()))
                                 : Result<std::filesystem::path>(Error{"SaveItemData: outside the data directory: " + full});
    if (!target) {
        Debug::LogError("SaveItemData: not saved: " + target.error());
        return Error{target.error()};
    }
    if (auto r = FileSystem::AtomicWrite(*target, item.ToJson()); !r) {
        Debug::LogError("SaveItemData: cannot write " + target->string() + ": " + r.error());
        return r;
    }
    return Ok();
}

// A path already stored keeps its old record, even if other fields of the item have changed since.
// A new record is appended to the old text without a separator, which keeps the order of adding.
void DataManager::AddFavoriteToList(const AWSData& item) {
    const std::string json = item.ToJson();
    std::string text = json;
    if (PlayerPrefs::HasKey(PreferenceKeys::kFavoriteList)) {
        const std::string old = PlayerPrefs::GetString(PreferenceKeys::kFavoriteList);
        if (FavoriteList::ContainsPath(old, item.path)) {
            Debug::Log("FAVORITE ALLREADY EXIST: " + item.path);
            return;
        }
        Debug::Log("SAVED TO FAVORITELIST: " + old);
        text = old + json;
    }
    PlayerPrefs::SetString(PreferenceKeys::kFavoriteList, text);
    PlayerPrefs::Save();
}

void DataManager::RemoveFromFavorites(const AWSData& item) {
    if (!PlayerPrefs::HasKey(PreferenceKeys::kFavoriteList) || !FavoriteExist(item.path)) return;
    const std::string old = PlayerPrefs::GetString(PreferenceKeys::kFavoriteList);
    // Only the exact stored record goes; one that differs in any field (another base address)
    // stays. Nothing changed, nothing written.
    std::string text = FavoriteList::Remove(old, item);
    if (text == old) return;
    PlayerPrefs::SetString(PreferenceKeys::kFavoriteList, text);
    PlayerPrefs::Save();
}

bool DataManager::FavoriteExist(std::string_view pathToItem) {
    if (!PlayerPrefs::HasKey(PreferenceKeys::kFavoriteList)) return false;
    return FavoriteList::ContainsPath(PlayerPrefs::GetString(PreferenceKeys::kFavoriteList), pathToItem);
}

std::vector<AWSData> DataManager::GetFavoriteList() {
    if (!PlayerPrefs::HasKey(PreferenceKeys::kFavoriteList)) return {};
    auto parsed = FavoriteList::Parse(PlayerPrefs::GetString(PreferenceKeys::kFavoriteList));
    for (const auto& error : parsed.errors) Debug::LogWarning(error);
    // The entries are a member of a local object, which a plain return would copy, so they are
    // moved out.
    return std::move(parsed.entries);
}

// "Books" stands for the whole tree: without it no folder is deleted, but the preferences are
// cleared either way. A folder that can't be deleted is logged and the next one is tried. Once
// "Books" is gone, the next GeneratePaths builds the tree anew. The static fields keep their
// values.
void DataManager::DeleteCache() {
    const auto root = DataDirectory::Get();
    if (FileSystem::Exists(root / "Books")) {
        for (auto folder : kCacheFolders)
            if (auto r = FileSystem::DeleteTree(root / folder); !r)
                Debug::LogError("DeleteCache: cannot delete " + std::string(folder) + ": " + r.error());
    }
    PlayerPrefs::DeleteKey(PreferenceKeys::kFavoriteList);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
}

// With "brand:Toyland" in descriptionData the result is "toyland". An entry with nothing after the
// key counts as found and gives an empty string, not kNotAssignedBrand.
std::string DataManager::GetBrandName() {
    auto brand = descriptionData.empty() ? std::nullopt
                                         : DescriptionFile::Find(descriptionData, DescriptionFile::kBrandKey);
    if (!brand) {
        Debug::LogWarning("Brand not assiged missing description data");
        return std::string(kNotAssignedBrand);
    }
    return CatalogText::ToLower(*brand);
}

}  // namespace app
