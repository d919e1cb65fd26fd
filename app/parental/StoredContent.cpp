#include "app/parental/StoredContent.h"

#include <string>

#include "app/catalog/VideoCacheHandler.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"

using namespace engine;

namespace app {

namespace {

int CountFiles(const std::filesystem::path& dir) {
    auto listed = FileSystem::ListFiles(dir, true, "*");
    return listed ? static_cast<int>(listed->size()) : 0;
}

int DeleteFolder(const std::filesystem::path& dir) {
    if (!FileSystem::Exists(dir)) return 0;
    const int count = CountFiles(dir);
    if (auto r = FileSystem::DeleteTree(dir); !r) {
        Debug::LogError("Erase: cannot delete " + dir.filename().string() + ": " + r.error());
        return 0;
    }
    return count;
}

// Thumbnails and sidecars go; recordings stay where the book viewer looks for them.
int DeleteBookFilesButRecordings(const std::filesystem::path& books) {
    auto listed = FileSystem::ListFiles(books, true, "*");
    if (!listed) return 0;
    int removed = 0;
    for (const auto& file : *listed) {
        if (file.extension() == ".wav") continue;
        if (auto r = FileSystem::DeleteFile(file); !r) {
            Debug::LogError("Erase: cannot delete " + file.filename().string() + ": " + r.error());
            continue;
        }
        ++removed;
    }
    return removed;
}

}  // namespace

int StoredContent::Erase() {
    const auto root = DataDirectory::Get();
    int removed = 0;
    for (const char* folder : {"Videos", "Music", "Paintings"}) removed += DeleteFolder(root / folder);
    removed += DeleteBookFilesButRecordings(root / "Books");
    if (auto* cache = VideoCacheHandler::instance()) {
        cache->ClearCache();
    } else {
        removed += DeleteFolder(root / "Caches" / "Video");
    }
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    Debug::Log("Erased stored content: " + std::to_string(removed) + " files");
    return removed;
}

}  // namespace app
