#include "app/catalog/AWSItem.h"

#include <filesystem>
#include <utility>

#include "app/catalog/DescriptionFetch.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/ContentSettings.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/DescriptionFile.h"
#include "app/catalog/ThumbnailFetch.h"
#include "app/localization/Localizer.h"
#include "engine/assets/Texture2D.h"
#include "engine/cloud/ObjectStoreLog.h"
#include "engine/cloud/SigV4Signer.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Locale.h"
#include "engine/storage/SafePath.h"
#include "engine/ui/RawImage.h"

using namespace engine;

namespace app {

void AWSItem::Awake() {
    localizer = Localizer::instance();
    if (!localizer) localizer = FindObjectOfType<Localizer>(true);
    if (awsBase.empty()) {
        AWSHandler* loader = AWSHandler::instance();
        // The configuration is read only when no catalog loader exists. A base address set before
        // waking is kept.
        awsBase = loader ? loader->baseAWSPath : ContentSettings::FromConfig().baseUrl;
    }
}

void AWSItem::SetAWSItem(std::string filePath, std::string thumbPath, std::string descriptionPath,
                         std::string fileType) {
    path = std::move(filePath);
    thumbnailPath = std::move(thumbPath);
    descPath = std::move(descriptionPath);
    if (!fileType.empty()) {
        // An unknown text parses to nullopt, which equals none of the three kinds, so *kind is
        // read only when it holds a value. Otherwise the earlier kind stays: after "MUSIC", the
        // text "video" leaves MUSIC in place.
        const auto kind = ParseItemType(fileType);
        // Only the kinds the store holds; "CUSTOM" and "GAME" are no entry's kind text.
        if (kind == AWS_ITEM_TYPE::VIDEO || kind == AWS_ITEM_TYPE::MUSIC || kind == AWS_ITEM_TYPE::BOOK) itemType = *kind;
    }
    // The text is kept even when it named no usable kind. It is moved last because the parsing
    // above still reads it.
    typeOfFile = std::move(fileType);
}

ui::RawImage* AWSItem::FindRawImage() { return gameObject()->GetComponentInChildren<ui::RawImage>(true); }

void AWSItem::Show(const std::shared_ptr<Texture2D>& texture) {
    // Runs after a wait, when the image may be gone. Without an image or a texture the picture
    // shown before stays.
    if (!rawImage || !texture) return;
    rawImage->texture = texture;
    rawImage->color = rawImage->color.WithAlpha(0.0f);
}

// --- Thumbnails ---

void AWSItem::LoadThumbnailImage() {
    StopCoroutine(kThumbnailRoutine);
    // The coroutine gets its own copy of the trimmed key, since it outlives this call and
    // thumbnailPath may be set to another entry's key meanwhile.
    StartCoroutine(kThumbnailRoutine, LoadThumbnail(std::string(CatalogText::Trim(thumbnailPath))));
}

Routine AWSItem::LoadThumbnail(std::string key) {
    rawImage = FindRawImage();
    // The key names the cached copy under <data>, so one that could not be a safe path there is
    // not fetched at all.
    if (!AWSHandler::IsUsableKey(key)) {
        Debug::LogWarning("Thumbnail key refused: " + ObjectStoreLog::Printable(key));
        co_return;
    }
    std::shared_ptr<WebRequest> request;
    co_await ThumbnailFetch::Fetch(awsBase + SigV4Signer::EncodePath(key), kThumbnailTimeoutSeconds, &request);
    if (request->result() != WebRequestResult::Success || !request->texture()) {
        Debug::LogWarning("ERROR IMAGE DOWNLOAD: " + request->error());
    } else {
        const std::shared_ptr<Texture2D> texture = request->texture();
        Show(texture);
        // A picture that cannot be cached (no folder for it in the tree) ends the load here; it
        // is still shown.
        if (!DataManager::SaveImage(key, *texture)) co_return;
    }
    WriteSidecar(key);
}

// The file name comes from the key the load began with, the content from the fields as they are
// now. A save that fails is ignored, as nothing after it depends on the sidecar.
void AWSItem::WriteSidecar(const std::string& key) const {
    // A failed first fetch may come before anything made the tree the sidecar lies in.
    DataManager::GeneratePaths();
    (void)DataManager::SaveItemData(DataManager::ThumbnailSidecarBase(key), ToAWSData());
}

void AWSItem::LoadThumbnailImageFromDisk() {
    StopCoroutine(kThumbnailRoutine);
    const std::string given(CatalogText::Trim(thumbnailPath));
    std::filesystem::path file;
    std::string cachedKey;  // the thumbnail cache's copy of a key, which can be fetched anew
    if (given.starts_with('/')) {
        file = given;
    } else {
        auto inData = SafePath::UnderDataDir(given);
        if (!inData) {
            Debug::LogWarning("Thumbnail path refused: " + ObjectStoreLog::Printable(given) + " (" + inData.error() + ")");
            return;
        }
        file = *inData;
        cachedKey = given;
    }
    StartCoroutine(kThumbnailRoutine,
                   LoadThumbnailFromDisk("file://" + SigV4Signer::EncodePath(file.string()), std::move(cachedKey)));
}

Routine AWSItem::LoadThumbnailFromDisk(std::string address, std::string cachedKey) {
    rawImage = FindRawImage();
    std::shared_ptr<WebRequest> request;
    co_await ThumbnailFetch::Fetch(std::move(address), kThumbnailTimeoutSeconds, &request);
    if (request->result() != WebRequestResult::Success) {
        Debug::LogWarning("ERROR IMAGE DOWNLOAD: " + request->error());
        // A cached copy that does not decode goes, and the picture comes from the host again.
        if (!cachedKey.empty() && ThumbnailFetch::DropDamagedCopy(cachedKey, *request))
            co_await LoadThumbnail(std::move(cachedKey));
        co_return;
    }
    Show(request->texture());
}

// --- Description, title, brand ---

void AWSItem::StartGetDescription() {
    StopCoroutine(kDescriptionRoutine);
    StartCoroutine(kDescriptionRoutine, GetDescription());
}

Routine AWSItem::GetDescription() {
    Debug::Log("Getting Description: " + awsBase + descPath);
    // Lives in the coroutine's frame, so the pointer passed to Fetch stays valid across the wait.
    std::optional<std::vector<std::string>> entries;
    co_await DescriptionFetch::Fetch(awsBase, descPath, &entries, kDescriptionTimeoutSeconds);
    // No entries means the fetch failed. Leaving here keeps the earlier entries and title, and
    // OnDescriptionDone is not called.
    if (!entries) co_return;
    // Stored before the call below, because SetTitle and GetBrand read descriptionData.
    descriptionData = std::move(*entries);
    OnDescriptionDone();
}

// An override that still wants the title has to call SetTitle itself.
void AWSItem::OnDescriptionDone() { SetTitle(); }

void AWSItem::SetTitle() {
    if (!localizer) localizer = Localizer::instance();
    // The localizer's language wins; Locale::Selected() is used only when there is no localizer.
    // The language's name then selects the title entry, and no match leaves the title unchanged.
    const SystemLanguage language = localizer ? localizer->currentLanguage : Locale::Selected();
    if (auto found = DescriptionFile::FindTitle(descriptionData, SystemLanguageName(language))) title = *found;
}

std::string AWSItem::GetBrand() const {
    auto brand = DescriptionFile::Find(descriptionData, DescriptionFile::kBrandKey);
    return brand ? *brand : std::string(kNotAssignedBrand);
}

// The record holds copies, so it stays usable after this object is destroyed; ChosenItem relies on
// that. Title and description entries are not part of it.
AWSData AWSItem::ToAWSData() const {
    AWSData data;
    data.itemType = itemType;
    data.awsBase = awsBase;
    data.path = path;
    data.thumbnailPath = thumbnailPath;
    data.descPath = descPath;
    return data;
}

}  // namespace app
