#include "app/browsers/BrandBrowserLayered.h"

#include <algorithm>

#include "app/browsers/BrandBrowserController.h"
#include "app/browsers/BrandBrowserUILink.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/AWSItemType.h"
#include "app/catalog/BrowserManager.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/LanguageType.h"
#include "app/catalog/NetworkChecker.h"
#include "app/core/EventHandler.h"
#include "app/localization/Localizer.h"
#include "engine/cloud/ObjectStoreLog.h"
#include "engine/cloud/SigV4Signer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Locale.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"

using namespace engine;
using engine::ui::RecyclingList;

namespace app {
namespace {

// The colon belongs to the key, so removing the key from a section leaves the bare names.
constexpr std::string_view kVideosKey = "videos:";
constexpr std::string_view kBooksKey = "books:";
constexpr std::string_view kMusicKey = "music:";

// One unusable key rejects the whole entry, so a cell never gets a file without its thumbnail and
// description keys.
bool Usable(const std::string& media, const std::string& thumb, const std::string& desc) {
    return AWSHandler::IsUsableKey(media) && AWSHandler::IsUsableKey(thumb) && AWSHandler::IsUsableKey(desc);
}

BrandItemData Entry(std::string path, std::string thumb, std::string desc) {
    BrandItemData entry;
    entry.filePath = std::move(path);
    entry.thumbPath = std::move(thumb);
    entry.descPath = std::move(desc);
    return entry;
}

// These words become part of the row ids, by which BrowserManager finds a row's position; a
// changed word gives every row of that kind a new id.
const char* KindWord(int type) {
    switch (static_cast<AWS_ITEM_TYPE>(type)) {
        case AWS_ITEM_TYPE::BOOK: return "_bookbrowser_";
        case AWS_ITEM_TYPE::MUSIC: return "_musicbrowser_";
        default: return "_videobrowser_";
    }
}

// 404, or 403 from a store that does not say which keys it lacks.
bool IsMissingAnswer(long status) { return status == 404 || status == 403; }

}  // namespace

// --- Start-up ---

void BrandBrowserLayered::Awake() {
    // GetBrandList passes the same name to Invoke, so the two strings must stay equal.
    RegisterOperation("ReloadScroller", [this] { ReloadScroller(); });
    TintBackground();
}

void BrandBrowserLayered::TintBackground() {
    if (backgroundObjects.empty()) return;
    const std::string& brand = DataManager::brandName;
    Color tint = Color::white();
    size_t index = 1;  // any brand we do not know takes the second colour
    if (brand == "tumsarna" || brand == "flakko") index = 0;
    else if (brand == "vintrup") index = 2;
    else if (brand == "hubbe") index = 3;
    // This brand keeps the white tint and needs no entry in `backgroundColors`. For the others, an
    // index past the end of that list leaves the images as they are.
    if (brand != "christmas") {
        if (index >= backgroundColors.size()) return;
        tint = backgroundColors[index];
    }
    for (auto& image : backgroundObjects)
        if (image) image->color = tint;
}

void BrandBrowserLayered::Start() {
    if (brandName != "christmas" && !setBrand) brandName = DataManager::brandName;
    localizer = Localizer::instance();
    awsHandler = AWSHandler::instance();
    // Started after the localizer and the handler are set, because the list's address is built
    // from both.
    StartCoroutine(kListRoutine, GetBrandList());
}

std::string BrandBrowserLayered::LanguageFolder() const {
    const SystemLanguage language = localizer ? localizer->currentLanguage : Locale::Selected();
    // The content language, as the catalog loader follows it: a UI language without content
    // of its own (Finnish) keeps the last of the five chosen.
    const LanguageType current = awsHandler ? awsHandler->languageType : kFirstContentLanguage;
    return std::string(app::LanguageFolder(NextContentLanguage(SystemLanguageName(language), current)));
}

std::string BrandBrowserLayered::BrandListAddress() const {
    const std::string base = awsHandler ? awsHandler->baseAWSPath : std::string();
    return AWSHandler::RemoveWhitespace(base + "BrandList/" + LanguageFolder() + "/" + brandName + "_item_list.txt");
}

void BrandBrowserLayered::ShowEmptyNotice() {
    if (emptyNotice) emptyNotice->SetActive(true);
}

Routine BrandBrowserLayered::GetBrandList() {
    if (emptyNotice) emptyNotice->SetActive(false);
    // The loading indicator while the list comes (a slow host may take its full time-out).
    Ref<GameObject> indicator;
    // It belongs to this scene, so it also goes if the child leaves before the answer.
    if (awsHandler && awsHandler->preloadObjectVideo) indicator = Instantiate(awsHandler->preloadObjectVideo);
    const std::string address = BrandListAddress();
    Debug::Log("Getting BrandList: " + address);
    // The base address is already a URL; only the key part may need escaping.
    const std::string base = awsHandler ? AWSHandler::RemoveWhitespace(awsHandler->baseAWSPath) : std::string();
    const std::string url = address.starts_with(base) && !base.empty()
                                ? base + SigV4Signer::EncodePath(address.substr(base.size()))
                                : address;
    auto request = WebRequest::Get(url);
    request->SetTimeout(kListTimeoutSeconds);
    request->SetMaxBytes(kMaxListBytes);
    request->Send();
    co_await request;
    if (indicator) Object::Destroy(indicator.get());
    if (request->result() != WebRequestResult::Success) {
        // The host answered that it has no such list: the brand has nothing in this language
        // yet, which is no lost connection.
        if (request->result() == WebRequestResult::ProtocolError && IsMissingAnswer(request->responseCode())) {
            Debug::LogWarning("Brand list not found: " + address + " (" + std::to_string(request->responseCode()) + ")");
            ShowEmptyNotice();
            co_return;
        }
        NetworkChecker::ReportConnectionLost();
        Debug::LogWarning(request->error());
        co_return;
    }
    brandListData = SplitSections(request->text());
    request.reset();
    CreateVideoObjects();
    if (!onlyVideos) {
        CreateBookObjects();
        CreateMusicObjects();
    }
    GenerateBrowsers();
    if (videoData.empty() && bookData.empty() && musicData.empty()) {
        Debug::Log("Brand list without entries: " + address);
        ShowEmptyNotice();
    }
    Invoke("ReloadScroller", kReloadDelaySeconds);
}

void BrandBrowserLayered::ReloadScroller() { EventHandler::OnReloadScroller(); }

// --- The brand item list ---

std::vector<std::string> BrandBrowserLayered::SplitSections(std::string_view text) {
    std::vector<std::string> sections;
    size_t from = 0;
    while (true) {
        const size_t comma = text.find(',', from);
        const std::string_view piece = text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        sections.emplace_back(CatalogText::Trim(piece));
        if (comma == std::string_view::npos) break;
        // After a trailing comma this equals the text's length, which substr accepts and answers
        // with an empty piece.
        from = comma + 1;
    }
    return sections;
}

std::vector<std::string> BrandBrowserLayered::NamesOf(const std::vector<std::string>& sections, std::string_view key) {
    const std::string* chosen = nullptr;
    for (const std::string& section : sections)
        if (CatalogText::Find(section, key) != std::string::npos) chosen = &section;
    std::vector<std::string> names;
    if (!chosen) return names;
    // The key has to go first, since its own colon would otherwise split off as a name.
    // "videos:a.mp4:b.mp4" leaves "a.mp4:b.mp4" and gives two names.
    const std::string rest = CatalogText::ReplaceAll(*chosen, key, "");
    size_t from = 0;
    // The bound includes the end, so a trailing colon leads to one more, empty name, which stops
    // the loop. "a.mp4::c.mp4" gives only "a.mp4".
    while (from <= rest.size()) {
        const size_t colon = rest.find(':', from);
        const std::string name(CatalogText::Trim(std::string_view(rest).substr(from, colon == std::string::npos ? std::string::npos : colon - from)));
        if (name.empty()) break;  // an empty name ends the kind's names
        // Tested before adding, so exactly 300 names pass without a warning and the 301st causes
        // it.
        if (names.size() == kMaxNamesPerKind) {
            Debug::LogWarning("Brand list: only the first " + std::to_string(kMaxNamesPerKind) + " names of " +
                              std::string(key) + " are shown");
            break;
        }
        names.push_back(name);
        if (colon == std::string::npos) break;
        from = colon + 1;
    }
    return names;
}

// Fills two lists in step: `videoData` for the rows, and `current` for the loader and the rows' UI
// links. Both are rebuilt from nothing, so a second call does not double the entries.
void BrandBrowserLayered::CreateVideoObjects() {
    const std::string language = LanguageFolder();
    videoData.clear();
    std::vector<VideoData> current;
    const auto names = NamesOf(brandListData, kVideosKey);
    for (size_t i = 0; i < names.size(); ++i) {
        std::string path = "Videos/" + language + "/" + names[i];
        // Test videos lie in their own folder, with the language below it.
        if (path.find("debug") != std::string::npos) path = CatalogText::ReplaceAll(path, "/swedish/debug", "/debug/swedish");
        std::string thumb = CatalogText::ReplaceAll(path, ".mp4", "_thumb.jpg");
        std::string desc = CatalogText::ReplaceAll(path, ".mp4", "_desc.txt");
        if (!Usable(path, thumb, desc)) {
            Debug::LogWarning("Brand list: skipping unusable name " + ObjectStoreLog::Printable(names[i]));
            continue;
        }
        // The number is the name's place in the brand list, so skipped names leave gaps: if the
        // second of three is skipped, the items are numbered 0 and 2. The strings are copied here
        // because the next line moves them away.
        current.push_back(VideoData{static_cast<std::int32_t>(i), path, thumb, {}});
        videoData.push_back(Entry(std::move(path), std::move(thumb), std::move(desc)));
    }
    // Copied, not moved, because `videoDataList` takes the same list on the next line; books and
    // songs have no such second user and are moved.
    if (awsHandler) awsHandler->videoData = current;
    videoDataList = std::move(current);
}

void BrandBrowserLayered::CreateBookObjects() {
    const std::string language = LanguageFolder();
    const std::string platform = AWSHandler::GetPlatformType();
    bookData.clear();
    std::vector<BookData> current;
    const auto names = NamesOf(brandListData, kBooksKey);
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        // A test book's path has the platform but no language. With platform P, "debug/x.book"
        // becomes "Books/debug/P/x.book", while "x.book" in Swedish becomes
        // "Books/swedish/P/x.book".
        std::string path = name.find("debug") != std::string::npos
                               ? "Books/" + CatalogText::ReplaceAll(name, "debug", "debug/" + platform)
                               : "Books/" + language + "/" + platform + "/" + name;
        std::string thumb = CatalogText::ReplaceAll(path, ".book", "_thumb.jpg");
        std::string desc = CatalogText::ReplaceAll(path, ".book", "_desc.txt");
        if (!Usable(path, thumb, desc)) {
            Debug::LogWarning("Brand list: skipping unusable name " + ObjectStoreLog::Printable(name));
            continue;
        }
        current.push_back(BookData{static_cast<std::int32_t>(i), path, thumb, {}});
        bookData.push_back(Entry(std::move(path), std::move(thumb), std::move(desc)));
    }
    if (awsHandler) awsHandler->bookData = std::move(current);
}

void BrandBrowserLayered::CreateMusicObjects() {
    const std::string language = LanguageFolder();
    musicData.clear();
    std::vector<SongData> current;
    const auto names = NamesOf(brandListData, kMusicKey);
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        // Songs have no platform folder, and a test song has no language either: "debug/x.wav"
        // becomes "Music/debug/x.wav".
        std::string path = name.find("debug") != std::string::npos ? "Music/" + name : "Music/" + language + "/" + name;
        std::string thumb = CatalogText::ReplaceAll(path, ".wav", "_thumb.jpg");
        std::string desc = CatalogText::ReplaceAll(path, ".wav", "_desc.txt");
        if (!Usable(path, thumb, desc)) {
            Debug::LogWarning("Brand list: skipping unusable name " + ObjectStoreLog::Printable(name));
            continue;
        }
        current.push_back(SongData{static_cast<std::int32_t>(i), path, thumb, {}});
        musicData.push_back(Entry(std::move(path), std::move(thumb), std::move(desc)));
    }
    if (awsHandler) awsHandler->songData = std::move(current);
}

// --- Rows ---

std::vector<BrandItemData> BrandBrowserLayered::GetReformatedList(int typeOfList) const {
    // Any kind other than book or music means videos. The result is a copy, which lets
    // GenerateBrowsers assign it back to the list it was cut from.
    const std::vector<BrandItemData>& all = static_cast<AWS_ITEM_TYPE>(typeOfList) == AWS_ITEM_TYPE::BOOK    ? bookData
                                            : static_cast<AWS_ITEM_TYPE>(typeOfList) == AWS_ITEM_TYPE::MUSIC ? musicData
                                                                                                              : videoData;
    // A negative limit counts as 0 and gives an empty list. A limit of 10 keeps 10 of 65 entries,
    // or all of 4.
    const size_t keep = std::min(all.size(), static_cast<size_t>(std::max(0, dataLimit)));
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(keep)};
}

int BrandBrowserLayered::RowCount(int count, int amount) {
    // Guards the division below; AddDataToBrowsers applies the same minimum, and the two must
    // agree.
    amount = std::max(1, amount);
    if (count > 0 && count < amount) return 1;
    // Rounds down, so a remainder makes no row of its own: with 30 to a row, 59 entries make one
    // row of 59, and 0 entries make none.
    return count / amount;
}

void BrandBrowserLayered::GenerateBrowsers() {
    constexpr int kVideo = static_cast<int>(AWS_ITEM_TYPE::VIDEO);
    constexpr int kMusic = static_cast<int>(AWS_ITEM_TYPE::MUSIC);
    constexpr int kBook = static_cast<int>(AWS_ITEM_TYPE::BOOK);
    // The lists are cut before the rows are counted, so the number of rows fits what will be
    // shown.
    if (useDataLimit) {
        videoData = GetReformatedList(kVideo);
        if (!onlyVideos) {
            bookData = GetReformatedList(kBook);
            musicData = GetReformatedList(kMusic);
        }
    }
    // Rows are added under one parent as they are made, so the order of these calls sets the order
    // of the kinds on the page.
    const auto videos = GenerateBrowserType(RowCount(static_cast<int>(videoData.size()), rowAmount), kVideo);
    videoBrowser = AsRefs(videos);
    // Left empty with `onlyVideos`, which also empties the two members assigned from them below.
    std::vector<BrandBrowserController*> books, songs;
    if (!onlyVideos) {
        books = GenerateBrowserType(RowCount(static_cast<int>(bookData.size()), rowAmount), kBook);
        songs = GenerateBrowserType(RowCount(static_cast<int>(musicData.size()), rowAmount), kMusic);
    }
    bookBrowser = AsRefs(books);
    musicBrowser = AsRefs(songs);
    // AddDataToBrowsers replaces `_data`, so it has to run before a controller's Start appends its
    // game entries.
    AddDataToBrowsers(videos, videoData);
    AddDataToBrowsers(books, bookData);
    AddDataToBrowsers(songs, musicData);

    if (spacerTemplate && browserParent) {
        GameObject* spacer = Instantiate(spacerTemplate, browserParent.get());
        // Made after the rows and moved to the end, so it stays below them.
        if (spacer) spacer->transform()->SetAsLastSibling();
    }
}

std::vector<BrandBrowserController*> BrandBrowserLayered::GenerateBrowserType(int amount, int typeOfType) {
    std::vector<BrandBrowserController*> rows;
    // With a piece of scene content missing there are no rows, and AddDataToBrowsers then has
    // nothing to fill.
    if (!browserParent || !rowControllerTemplate || !rowListTemplate) return rows;
    const std::string scene = SceneManager::GetActiveScene().name();
    for (int b = 0; b < amount; ++b) {
        GameObject* controllerObject = Instantiate(rowControllerTemplate, transform());
        auto* controller = controllerObject ? controllerObject->GetComponentInChildren<BrandBrowserController>(true) : nullptr;
        GameObject* listObject = Instantiate(rowListTemplate, browserParent.get());
        auto* list = listObject ? listObject->GetComponent<RecyclingList>() : nullptr;
        // A row needs both halves. If either is missing, both objects are destroyed and the loop
        // ends, keeping the rows made so far.
        if (!controller || !list) {
            Debug::LogError("BrandBrowserLayered: a row template made no controller or no list");
            if (controllerObject) Object::Destroy(controllerObject);
            if (listObject) Object::Destroy(listObject);
            break;
        }
        Transform* row = listObject->transform();
        if (addUnderParentIndex && parentIndexing) {
            // Each new row goes right after the index, so later rows come before earlier ones.
            row->SetParent(parentIndexing->parent(), false);
            row->SetSiblingIndex(parentIndexing->GetSiblingIndex() + 1);
        }
        row->SetLocalScale(Vector3::one());

        const bool video = static_cast<AWS_ITEM_TYPE>(typeOfType) == AWS_ITEM_TYPE::VIDEO;
        list->padding.left = video ? leftPadding : kItemRowLeftPadding;
        if (video) {
            list->spacing = videoSpacing;
            // The list and the layout group in its container each hold a spacing; they get the
            // same value so that computed and laid-out positions agree.
            if (auto* container = list->container())
                if (auto* group = container->gameObject()->GetComponent<ui::HorizontalLayoutGroup>()) group->spacing = videoSpacing;
        }

        // Row numbers start at 0, as in "hubbe_Main_videobrowser_0" for a scene named "Main". The
        // same brand, scene and kind give the same ids on a later visit, so the row's position can
        // be looked up again.
        const std::string id = brandName + "_" + scene + KindWord(typeOfType) + std::to_string(b);
        if (auto* manager = BrowserManager::instance()) manager->AddBrowserInfo(id);
        controller->browserID = id;
        controller->typeOfData = typeOfType;
        // Set along with the id before the controller's Start, which names the list object after
        // the id and attaches to the list's notices.
        controller->scroller = list;
        rows.push_back(controller);
    }
    return rows;
}

void BrandBrowserLayered::AddDataToBrowsers(const std::vector<BrandBrowserController*>& browsers,
                                            const std::vector<BrandItemData>& entries) {
    const size_t amount = static_cast<size_t>(std::max(1, rowAmount));
    for (size_t b = 0; b < browsers.size(); ++b) {
        BrandBrowserController* controller = browsers[b];
        const size_t from = std::min(entries.size(), b * amount);
        // The last row runs to the end: 95 entries in three rows of 30 are cut at 0, 30 and 60,
        // the last holding 35. If only two rows could be made, the second takes 30 to 95, so no
        // entry is lost.
        const size_t to = b + 1 == browsers.size() ? entries.size() : std::min(entries.size(), from + amount);
        controller->_data.assign(entries.begin() + static_cast<std::ptrdiff_t>(from),
                                 entries.begin() + static_cast<std::ptrdiff_t>(to));
        if (!controller->scroller) continue;
        GameObject* listObject = controller->scroller->gameObject();
        auto* link = listObject->GetComponent<BrandBrowserUILink>();
        // A link already on the template is reused, so a list does not end up with two.
        if (!link) link = listObject->AddComponent<BrandBrowserUILink>();
        // Each row's link gets the page's whole video list, not just the row's share, and book and
        // song rows get it too.
        link->videoData = videoDataList;
        link->connectedController = controller;
    }
}

// Plain pointers serve only while the page is being built; the members keep Refs.
std::vector<Ref<BrandBrowserController>> BrandBrowserLayered::AsRefs(const std::vector<BrandBrowserController*>& rows) const {
    return {rows.begin(), rows.end()};
}

}  // namespace app
