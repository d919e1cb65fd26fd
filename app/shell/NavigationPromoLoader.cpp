#include "app/shell/NavigationPromoLoader.h"

#include <algorithm>
#include <ctime>

#include "app/browsers/BrandBrowserController.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/AWSItem.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/ContentSettings.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/DescriptionFetch.h"
#include "app/catalog/DescriptionFile.h"
#include "app/catalog/ThumbnailFetch.h"
#include "app/core/EventHandler.h"
#include "app/localization/Localizer.h"
#include "engine/anim/UITweens.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/cloud/ObjectStoreLog.h"
#include "engine/cloud/SigV4Signer.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

using namespace engine;

namespace app {
namespace {

// Formats in UTC, so the text does not depend on the device's time zone. A result such as
// "2024-01-02 03:04:05" takes 19 characters plus the terminator, well within the buffer.
std::string TimeText(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

}  // namespace

// The cast to unsigned matters: where char is signed, bytes of accented UTF-8 letters are negative
// and would count as below 0x20. An empty path has no bad character and passes.
bool NavigationPromoLoader::HasInvalidPathCharacters(std::string_view path) {
    return std::any_of(path.begin(), path.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7F || c == '"' || c == '<' || c == '>' || c == '|';
    });
}

void NavigationPromoLoader::Awake() {
    if (allBrowsers.empty())
        for (BrandBrowserController* row : FindObjectsOfType<BrandBrowserController>()) allBrowsers.emplace_back(row);
    if (!localizer) localizer = Localizer::instance();
    if (!awsItem) awsItem = GetComponent<AWSItem>();
    if (!button) button = GetComponent<ui::Button>();
    if (!thumbDisplay) thumbDisplay = GetComponentInChildren<ui::RawImage>(true);
    // The base address must be settled before Choose starts, since the thumbnail, the description
    // and the opened file are all addressed from it. A value already set is kept.
    if (awsBase.empty()) {
        AWSHandler* loader = AWSHandler::instance();
        awsBase = loader ? loader->baseAWSPath : ContentSettings::FromConfig().baseUrl;
    }
    StartCoroutine("Choose", Choose());
}

Routine NavigationPromoLoader::Choose() {
    // Collects the rows that still exist, afresh on each call, because a row may be destroyed
    // while Choose waits between frames.
    auto live = [this] {
        std::vector<BrandBrowserController*> rows;
        for (auto& row : allBrowsers)
            if (row) rows.push_back(row.get());
        return rows;
    };
    for (;;) {
        auto rows = live();
        // Waits until each living row has data, so the draw is not limited to the rows that filled
        // first. With no rows left the test is true as well, which ends the loop and leads to the
        // warning below.
        if (std::all_of(rows.begin(), rows.end(), [](auto* r) { return !r->_data.empty(); })) break;
        co_await NextFrame();
    }
    auto rows = live();
    if (rows.empty()) {
        Debug::LogWarning("NavigationPromoLoader: no brand rows to promote from");
        co_return;
    }
    BrandBrowserController* row = rows[static_cast<size_t>(Random::Range(0, static_cast<int>(rows.size())))];
    const auto& entries = row->_data;
    // Redrawing can only end when the row holds something usable.
    if (std::all_of(entries.begin(), entries.end(),
                    [](const BrandItemData& e) { return HasInvalidPathCharacters(e.filePath); })) {
        Debug::LogWarning("NavigationPromoLoader: no usable entry in " + row->browserID);
        co_return;
    }
    int index = Random::Range(0, static_cast<int>(entries.size()));
    while (HasInvalidPathCharacters(entries[static_cast<size_t>(index)].filePath)) {
        co_await NextFrame();
        if (!row || row->_data.empty()) co_return;
        // The list may have changed length during the frame's wait, so the new index is drawn from
        // its present size.
        index = Random::Range(0, static_cast<int>(row->_data.size()));
    }
    TakeRecord(row->_data[static_cast<size_t>(index)], index);
}

// Copies what it needs out of the row's record, so later loads and taps do not depend on the row's
// list. The paths must be stored before the coroutines start, as those read the members and not
// the record.
void NavigationPromoLoader::TakeRecord(const BrandItemData& record, int index) {
    dataIndex = index;
    title = record.title;
    filePath = record.filePath;
    thumbPath = record.thumbPath;
    descPath = record.descPath;
    gameSceneName = record.gameSceneName;
    isGame = record.isGame;
    lastModified = TimeText(record.lastModified);
    if (awsItem) {
        awsItem->lastModified = record.lastModified;
        awsItem->lastModifiedString = lastModified;
    }
    if (isGame)
        LoadImageFromResources(record.gameIconPath);
    else
        StartCoroutine("LoadThumbnail", LoadThumbnail());
    if (!descPath.empty()) StartCoroutine("LoadDescription", LoadDescription());
    // Bound once, after a record is in place: a tap before the choice does nothing, and taking
    // another record does not add a second listener that would open the item twice.
    if (button && !clickBound_) {
        clickBound_ = true;
        button->onClick.Add(this, [this] { OpenPromoItem(); });
    }
}

void NavigationPromoLoader::ShowPicture(const std::shared_ptr<Texture2D>& texture) {
    if (!thumbDisplay) return;
    thumbDisplay->texture = texture;
    // Alpha goes to 0 before the tween starts; otherwise a display that is already opaque would
    // show the new picture at once with nothing left to fade.
    thumbDisplay->color = thumbDisplay->color.WithAlpha(0.0f);
    DOFade(thumbDisplay.get(), 1.0f, kFadeSeconds);
}

Routine NavigationPromoLoader::LoadThumbnail() {
    const std::string key(CatalogText::Trim(thumbPath));
    Debug::Log("TRYING TO DOWNLOAD: " + awsBase + key);
    if (!AWSHandler::IsUsableKey(key)) {
        Debug::LogWarning("Thumbnail key refused: " + ObjectStoreLog::Printable(key));
        co_return;
    }
    std::shared_ptr<WebRequest> request;
    co_await ThumbnailFetch::Fetch(awsBase + SigV4Signer::EncodePath(key), kThumbnailTimeoutSeconds, &request);
    if (request->result() != WebRequestResult::Success || !request->texture()) {
        Debug::LogWarning("WWW ERROR: " + request->error());
        co_return;
    }
    ShowPicture(request->texture());
    if (!DataManager::FileExist(key)) (void)DataManager::SaveImage(key, *request->texture());
}

Routine NavigationPromoLoader::LoadDescription() {
    Debug::Log("Getting Description: " + awsBase + std::string(CatalogText::Trim(descPath)));
    std::optional<std::vector<std::string>> entries;
    co_await DescriptionFetch::Fetch(awsBase, descPath, &entries, kDescriptionTimeoutSeconds);
    // Without entries the old descriptionData stays. If that is still empty, TypeOfFile gives an
    // empty string and a tap on anything but a game is ignored.
    if (!entries) co_return;
    descriptionData = std::move(*entries);
    if (awsItem) awsItem->SetAWSItem(filePath, thumbPath, descPath, TypeOfFile());
}

// Trims the value but keeps its case: " VIDEO " becomes "VIDEO" and matches in OpenPromoItem,
// while "video" matches nothing there.
std::string NavigationPromoLoader::TypeOfFile() const {
    auto type = DescriptionFile::Find(descriptionData, DescriptionFile::kTypeKey);
    return type ? std::string(CatalogText::Trim(*type)) : std::string();
}

void NavigationPromoLoader::LoadImageFromResources(const std::string& path) {
    Debug::Log(std::string("Loading GAME ICON AT PATH: ") + kGameIconFolder + path);
    auto texture = Resources::LoadTexture(kGameIconFolder + path);
    if (!texture) return;
    // Shown transparent like a fetched thumbnail, and faded in the same way.
    ShowPicture(texture);
}

// Must run before the load is requested, while the active scene is still the one the child is
// leaving.
void NavigationPromoLoader::PrepareOpening() {
    DataManager::dataIndex = dataIndex;
    DataManager::descriptionData = descriptionData;
    DataManager::currentAWSItem = awsItem;
    DataManager::lastScene = SceneManager::GetActiveScene().name();
}

void NavigationPromoLoader::OpenPromoItem() {
    // A game skips the type test and keeps an empty type, so it falls past the video and book
    // branches to the last one.
    const std::string type = isGame ? std::string() : TypeOfFile();
    if (!isGame && type != "VIDEO" && type != "BOOK" && type != "MUSIC") return;
    PrepareOpening();
    if (type == "VIDEO") {
        DataManager::videoID = awsBase + filePath;
        EventHandler::OnLoadScene("VideoPlayer");
        return;
    }
    if (type == "BOOK") {
        const std::string scene = SceneManager::GetActiveScene().name();
        Debug::Log("sign-----> " + scene);
        // Assigned for each book, true or false, so a value left by an earlier book does not carry
        // over.
        DataManager::signOnStart = scene == "SignBrowser";
        Debug::Log(DataManager::signOnStart ? "SIGNING IS ON" : "SIGNING IS OFF");
        DataManager::videoID = awsBase + filePath;
        EventHandler::OnLoadScene("BookPlayer");
        return;
    }
    // A song, or a game (which the players treat as one).
    DataManager::musicID = awsBase + filePath;
    DataManager::thumbPath = thumbPath;
    DataManager::thumbImage = thumbDisplay ? thumbDisplay->texture : nullptr;
    DataManager::title = title;
    EventHandler::OnLoadScene(isGame ? gameSceneName : "MusicPlayer");
}

}  // namespace app
