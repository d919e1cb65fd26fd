#include "app/browsers/DownloadedItemFiles.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <system_error>

#include "app/catalog/AWSHandler.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/DownloadManager.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/FileSystem.h"

using namespace engine;
namespace fs = std::filesystem;

namespace app {
namespace {

struct Folder {
    AWS_ITEM_TYPE kind;
    std::string_view extension;
};
// The order the page lists them in.
constexpr std::array<Folder, 3> kFolders{{{AWS_ITEM_TYPE::VIDEO, ".mp4"},
                                          {AWS_ITEM_TYPE::BOOK, ".book"},
                                          {AWS_ITEM_TYPE::MUSIC, ".wav"}}};

std::string_view ExtensionOf(AWS_ITEM_TYPE kind) {
    for (const Folder& folder : kFolders)
        if (folder.kind == kind) return folder.extension;
    return {};
}

std::string BareName(std::string_view path) {
    const std::string name = fs::path(std::string(CatalogText::Trim(path))).filename().string();
    const size_t dot = name.rfind('.');
    return std::string(CatalogText::Trim(dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)));
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

AWS_ITEM_TYPE DownloadedItemFiles::KindOfMedia(std::string_view path) {
    for (const Folder& folder : kFolders)
        if (path.find(folder.extension) != std::string_view::npos) return folder.kind;
    return AWS_ITEM_TYPE::CUSTOM;
}

std::string DownloadedItemFiles::DescriptionOf(std::string_view mediaPath) {
    const std::string path(CatalogText::Trim(mediaPath));
    const std::string_view extension = ExtensionOf(KindOfMedia(path));
    if (!extension.empty()) return CatalogText::ReplaceAll(path, extension, "_desc.txt");
    return DownloadManager::DescriptionKeyOf(path);
}

std::string DownloadedItemFiles::ThumbnailOf(AWS_ITEM_TYPE kind, std::string_view mediaPath) {
    const std::string name = BareName(mediaPath);
    const std::string language = AWSHandler::ContentFolder();
    switch (kind) {
        case AWS_ITEM_TYPE::VIDEO: return "Videos/" + language + "/" + name + "_thumb.jpg";
        case AWS_ITEM_TYPE::BOOK:
            return "Books/" + language + "/" + AWSHandler::GetPlatformType() + "/" + name + "_thumb.jpg";
        case AWS_ITEM_TYPE::MUSIC: return "Music/" + language + "/" + name + "_thumb.jpg";
        default: return {};
    }
}

std::string DownloadedItemFiles::StoreKeyOf(AWS_ITEM_TYPE kind, std::string_view mediaPath) {
    const std::string thumb = ThumbnailOf(kind, mediaPath);
    if (thumb.empty()) return {};
    return CatalogText::ReplaceAll(thumb, "_thumb.jpg", ExtensionOf(kind));
}

DownloadedItemFiles::Found DownloadedItemFiles::Scan(AWSHandler* loader) {
    Found found;
    if (loader) {
        loader->videoData.clear();
        loader->bookData.clear();
        loader->songData.clear();
    }
    const fs::path data = DataDirectory::Get();
    for (const Folder& folder : kFolders) {
        auto listed = FileSystem::ListFiles(data / DownloadManager::DownloadFolder(static_cast<int>(folder.kind)), false);
        if (!listed) continue;
        std::vector<fs::path> files = std::move(*listed);
        // The directory's own order differs between devices; a child sees the same page each time.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string path = file.string();
            Debug::Log("Files found: " + path);
            if (DownloadManager::IsUnfinishedFile(file) || KindOfMedia(path) != folder.kind) continue;
            const std::string desc = DescriptionOf(path);
            if (desc == path || !IsFile(desc)) continue;  // not a whole item
            BrandItemData item;
            item.filePath = path;
            item.thumbPath = ThumbnailOf(folder.kind, path);
            item.descPath = desc;
            int& count = folder.kind == AWS_ITEM_TYPE::VIDEO  ? found.videoCount
                         : folder.kind == AWS_ITEM_TYPE::BOOK ? found.bookCount
                                                              : found.musicCount;
            if (loader) {
                if (folder.kind == AWS_ITEM_TYPE::VIDEO) loader->videoData.push_back({count, path, item.thumbPath, {}});
                if (folder.kind == AWS_ITEM_TYPE::BOOK) loader->bookData.push_back({count, path, item.thumbPath, {}});
                if (folder.kind == AWS_ITEM_TYPE::MUSIC) loader->songData.push_back({count, path, item.thumbPath, {}});
            }
            ++count;
            found.items.push_back(std::move(item));
        }
    }
    return found;
}

fs::path DownloadedItemFiles::DeletingName(const fs::path& media) {
    return media.parent_path() / ("." + media.filename().string() + ".part");
}

bool DownloadedItemFiles::Delete(std::string_view mediaPath, int steps) {
    Debug::Log("START FILE DELETE: " + std::string(mediaPath));
    const fs::path media(std::string(CatalogText::Trim(mediaPath)));
    if (!IsFile(media)) {
        Debug::Log("FILE DOES NOT EXIST: " + media.string());
        return false;
    }
    const fs::path desc(DescriptionOf(media.string()));
    Debug::Log("FILE DELETION: " + media.string());
    Debug::Log("FILE DELETION: " + desc.string());
    const fs::path deleting = DeletingName(media);
    if (steps < 1) return true;
    std::error_code ec;
    fs::rename(media, deleting, ec);
    if (ec) {
        Debug::LogWarning("Download not deleted: " + media.string() + ": " + ec.message());
        return false;
    }
    if (steps < 2) return true;
    if (desc != media) {
        if (auto deleted = FileSystem::DeleteFile(desc); !deleted) Debug::LogWarning("Description not deleted: " + deleted.error());
    }
    if (steps < 3) return true;
    if (auto deleted = FileSystem::DeleteFile(deleting); !deleted) Debug::LogWarning("Download not deleted: " + deleted.error());
    return true;
}

}  // namespace app
