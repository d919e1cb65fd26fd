#pragma once
// AWSItem: the catalog entry loader — one catalog entry as the interface shows it. It knows the
// entry's keys, loads its thumbnail into the first RawImage of its object (or its children),
// fetches and reads its description file, and derives the title in the UI language and the
// brand. Browser cells carry one and hand it to the players (DataManager::currentAWSItem); the
// stand-alone item tiles extend it and override OnDescriptionDone.
//
// - Thumbnails are shown at colour alpha 0: the owner fades them in.
// - A thumbnail fetched from the store is cached with DataManager::SaveImage under its key, and
//   the entry's sidecar (`<data>/<key without .jpg>.data`) is written whether the fetch worked
//   or not. A key that could never be a safe path (absolute, "..", control characters, ...) is
//   refused before anything is fetched or written.
// - A cached copy (a key under <data>) that does not decode is removed and fetched anew from
//   the store, and cached again. Thumbnails are decoded scaled down (ThumbnailFetch).
// - One thumbnail load runs at a time: a new one (network or disk) replaces a running one, so a
//   recycled cell never shows the picture of the entry it showed before.
// - A failed fetch (thumbnail or description) is logged and leaves image, entries and title as
//   they were; it is not reported as lost connectivity (the cells' own loads do that).
// Thread: main thread only. Ownership: knows its image and localizer by Ref.
// Limits: descriptions up to DescriptionFile::kMaxBytes, 6 s time-out; thumbnails up to the
// texture handler's bound, kThumbnailTimeoutSeconds.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/catalog/AWSData.h"
#include "app/catalog/AWSItemType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Texture2D;
namespace ui {
class RawImage;
}
}  // namespace engine

namespace app {

class Localizer;

class AWSItem : public engine::Behaviour {
public:
    static constexpr std::string_view kNotAssignedBrand = "NOT ASSIGNED";
    static constexpr float kDescriptionTimeoutSeconds = 6.0f;
    // Thumbnails have no time-out of their own in the catalog; this only keeps a stalled
    // connection from being held for the life of a cell.
    static constexpr float kThumbnailTimeoutSeconds = 30.0f;
    static constexpr const char* kThumbnailRoutine = "LoadThumbnail";
    static constexpr const char* kDescriptionRoutine = "GetDescription";

    AWS_ITEM_TYPE itemType = AWS_ITEM_TYPE::VIDEO;
    // The content base address; when empty at wake, the catalog loader's (or the settings').
    std::string awsBase;
    std::string path;                 // media key, or the local path of a downloaded entry
    std::string thumbnailPath;        // thumbnail key = its cached copy's path under <data>
    std::string thumbnailPathOnDisk;  // set by the favourites page
    std::string descPath;
    engine::Ref<engine::ui::RawImage> rawImage;
    std::vector<std::string> descriptionData;
    std::string title;
    std::string typeOfFile;
    std::chrono::system_clock::time_point lastModified{};
    std::string lastModifiedString;
    engine::Ref<Localizer> localizer;

    // Stores the keys and the kind text; the kind changes only for "VIDEO", "MUSIC" or "BOOK".
    void SetAWSItem(std::string filePath, std::string thumbPath, std::string descriptionPath, std::string fileType);

    // Starts loading the thumbnail from awsBase + thumbnailPath.
    void LoadThumbnailImage();
    // Starts loading the thumbnail from thumbnailPath as a disk path: an absolute path as it
    // is, a relative one under the private data directory (where the cached copy lies).
    void LoadThumbnailImageFromDisk();
    // Starts GetDescription under its name (a running one is replaced).
    void StartGetDescription();

    // Fetches awsBase + descPath, stores its entries and calls OnDescriptionDone().
    engine::Routine GetDescription();
    virtual void OnDescriptionDone();
    virtual void SetTitle();
    // The "brand:" entry, or kNotAssignedBrand.
    std::string GetBrand() const;

    // The entry as favourites and sidecars remember it.
    AWSData ToAWSData() const;

    void Awake() override;

protected:
    // The first RawImage of this object or its children (inactive ones too).
    engine::ui::RawImage* FindRawImage();

private:
    engine::Routine LoadThumbnail(std::string key);
    engine::Routine LoadThumbnailFromDisk(std::string address, std::string cachedKey);
    void Show(const std::shared_ptr<engine::Texture2D>& texture);
    void WriteSidecar(const std::string& key) const;
};

}  // namespace app
