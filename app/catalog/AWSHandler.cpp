#include "app/catalog/AWSHandler.h"

#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/catalog/CatalogKeys.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/ContentSettings.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/DescriptionFile.h"
#include "app/catalog/NetworkChecker.h"
#include "app/core/EventHandler.h"
#include "app/localization/Localizer.h"
#include "engine/cloud/ListObjectsParser.h"
#include "engine/cloud/ObjectStoreLog.h"
#include "engine/cloud/SigV4Signer.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/platform/Locale.h"
#include "engine/storage/SafePath.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {
namespace {

// The reference lives in a function so that it is built on first use, whatever the order in which
// static objects are set up.
Ref<AWSHandler>& Current() {
    static Ref<AWSHandler> current;
    return current;
}

bool Accepted(long status) { return status == 200 || status == 202; }

// The logging the loader asks of its store: every answer (cut to 4,096 characters) and a
// metrics line per request.
ObjectStoreLogOptions LoaderLogOptions() {
    ObjectStoreLogOptions log;
    log.logResponses = true;
    log.logMetrics = true;
    log.maxResponseChars = 4096;
    return log;
}

void LogListingError(const ObjectStoreError& error) {
    if (error.kind == ObjectStoreErrorKind::Network) Debug::LogWarning("SocketException caught: " + error.message);
    else Debug::LogWarning("Exception caught: " + error.message);
}

// Which listed objects become records of a kind.
template <AWS_ITEM_TYPE Kind>
bool Kept(std::string_view key) {
    // White space is dropped for this test only, so "a.b ook" counts as a book while its record
    // keeps the space. The endings are looked for anywhere in the key, so "x.jpg.mp3" is left out
    // too.
    const std::string compact = AWSHandler::RemoveWhitespace(key);
    if constexpr (Kind == AWS_ITEM_TYPE::BOOK) {
        return compact.find(".book") != std::string::npos;
    } else {
        return !compact.ends_with('/') && compact.find(".jpg") == std::string::npos &&
               compact.find(".txt") == std::string::npos;
    }
}

// Records of one listing, in listing order; `current` (the loader's current item list) and
// `list` (the browser's) may each be null. The counter counts every object, skipped or kept.
template <AWS_ITEM_TYPE Kind>
void BuildRecords(const std::vector<ObjectInfo>& objects, std::vector<MediaData<Kind>>* current,
                  std::vector<ItemData<Kind>>* list) {
    if (current) current->clear();
    std::int32_t counter = 0;
    for (const ObjectInfo& object : objects) {
        const std::int32_t index = counter++;
        if (!Kept<Kind>(object.key())) continue;
        const std::string mediaKey(CatalogText::Trim(object.key()));
        std::string thumbKey = CatalogKeys::ThumbnailKey(mediaKey, Kind);
        std::string descKey = CatalogKeys::DescriptionKey(mediaKey, Kind);
        if (!AWSHandler::IsUsableKey(mediaKey) || !AWSHandler::IsUsableKey(thumbKey) ||
            !AWSHandler::IsUsableKey(descKey)) {
            Debug::LogWarning("Skipping unusable key: " + ObjectStoreLog::Printable(object.key()));
            continue;
        }
        if (list) {
            ItemData<Kind> record;
            record.filePath = mediaKey;
            record.thumbPath = thumbKey;
            record.descPath = std::move(descKey);
            record.lastModified = object.lastModified;
            list->push_back(std::move(record));
        }
        if (current) {
            MediaData<Kind> entry;
            entry.index = index;
            entry.url = mediaKey;
            entry.imageUrl = std::move(thumbKey);
            // Video entries carry no time (the video player never reads one).
            if constexpr (Kind != AWS_ITEM_TYPE::VIDEO) entry.lastModified = object.lastModified;
            current->push_back(std::move(entry));
        }
    }
    EventHandler::OnReloadScroller();
}

template <AWS_ITEM_TYPE Kind>
std::vector<MediaData<Kind>>* CurrentListOf(AWSHandler* loader) {
    // Null means there is no loader to fill; BuildRecords then fills just the browser's list.
    if (!loader) return nullptr;
    if constexpr (Kind == AWS_ITEM_TYPE::VIDEO) return &loader->videoData;
    else if constexpr (Kind == AWS_ITEM_TYPE::MUSIC) return &loader->songData;
    else return &loader->bookData;
}

std::string_view LastPart(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A whole file name, never a part of one: "hop.mp4" must not find "big_hop.mp4".
template <typename List>
int FirstWithFileName(const List& list, std::string_view fileName) {
    if (fileName.empty()) return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (LastPart(CatalogText::Trim(list[i].url)) == fileName) return static_cast<int>(i);
    return -1;
}

// The whole key. Brand cells hand on only the file name after the base ("<base>hop.mp4"): such
// a rest, without any folder, is looked for as a whole file name.
template <typename List>
int FirstWithKey(const List& list, std::string_view key) {
    key = CatalogText::Trim(key);
    if (key.empty()) return -1;  // it names no item
    for (std::size_t i = 0; i < list.size(); ++i)
        if (CatalogText::Trim(list[i].url) == key) return static_cast<int>(i);
    if (key.find('/') == std::string_view::npos) return FirstWithFileName(list, key);
    return -1;
}

std::string ContentTypeOf(std::string_view fileName) {
    // Lower case first, so "A.JPG" also gets image/jpeg; an unlisted ending falls through to the
    // general binary type.
    const std::string name = CatalogText::ToLower(fileName);
    if (name.ends_with(".mp4")) return "video/mp4";
    if (name.ends_with(".wav")) return "audio/wav";
    if (name.ends_with(".jpg") || name.ends_with(".jpeg")) return "image/jpeg";
    if (name.ends_with(".png")) return "image/png";
    if (name.ends_with(".txt")) return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

std::string_view PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    }
    return "Unknown";
}

}  // namespace

AWSHandler::AWSHandler() {
    ContentSettings settings = ContentSettings::FromConfig();
    baseAWSPath = std::move(settings.baseUrl);
    storeSettings = std::move(settings.store);
}

AWSHandler* AWSHandler::instance() { return Current().get(); }

// --- Lifecycle ---

void AWSHandler::Awake() {
    // Read before Current() is replaced below; afterwards instance() would no longer lead to the
    // older loader's lists.
    AWSHandler* previous = instance();
    if (previous && previous != this) {
        // What a browser of the last scene handed to the players stays current.
        videoData = previous->videoData;
        songData = previous->songData;
        bookData = previous->bookData;
        languageType = previous->languageType;
        localizer = previous->localizer;
    }
    // The store is not taken over: this loader makes its own from its own settings on first use.
    Current() = this;
    SubscribeLanguage();
    if (!previous) OnLanguageChanged();  // a keeper already running announces nothing new
}

void AWSHandler::Start() {
    if (instance() != this) return;  // a newer loader woke meanwhile; it removes this one
    // Destroys the whole object of each other loader, not just the component, so whatever else
    // sits on that object goes with it.
    for (AWSHandler* other : FindObjectsOfType<AWSHandler>(true))
        if (other != this) Object::Destroy(other->gameObject());
    SceneManager::DontDestroyOnLoad(gameObject());
}

void AWSHandler::OnDestroy() {
    // Names the same object and method as the Subscribe call, so that the event does not go on
    // referring to a destroyed loader.
    EventHandler::onLanguageChanged.Unsubscribe(this, &AWSHandler::OnLanguageChanged);
}

void AWSHandler::SubscribeLanguage() {
    // The language keeper's announcements reach the hub.
    EventHandler::onLanguageChanged.Subscribe(this, &AWSHandler::OnLanguageChanged);
}

void AWSHandler::OnLanguageChanged() {
    // Looked up once and then kept. When no localizer is found the content language stays as it
    // is, and the next announcement tries again.
    if (!localizer) {
        localizer = Localizer::instance();
        if (!localizer) localizer = FindObjectOfType<Localizer>(true);
    }
    if (!localizer) return;
    languageType = NextContentLanguage(SystemLanguageName(localizer->currentLanguage), languageType);
}

// --- The store ---

ObjectStore* AWSHandler::store() {
    // Once made, the store is kept, so later changes to storeSettings have no effect on it. A
    // failed creation is not remembered and the next call tries again.
    if (store_) return store_.get();
    // Works on a copy so that the log options do not end up in the public storeSettings.
    ObjectStoreSettings settings = storeSettings;
    settings.log = LoaderLogOptions();
    auto created = ObjectStoreFactory::Create(settings);
    if (!created) {
        Debug::LogError("AWSHandler: no object store: " + created.error());
        return nullptr;
    }
    store_ = std::move(*created);
    return store_.get();
}

std::string AWSHandler::bucketName() const {
    // Any value other than "s3" is taken to mean the local store.
    return storeSettings.store == "s3" ? storeSettings.bucket : storeSettings.localDir;
}

// --- Listings ---

template <AWS_ITEM_TYPE Kind>
Task<> AWSHandler::ListKind(std::string prefix, std::shared_ptr<std::vector<ItemData<Kind>>> list) {
    Task<> task;
    // Every browser shows the loading indicator while its list comes; without it a slow store
    // shows an empty page for as long as the listing takes.
    Ref<GameObject> indicator;
    if (preloadObjectVideo) indicator = Instantiate(preloadObjectVideo);
    if constexpr (Kind == AWS_ITEM_TYPE::VIDEO) {
        videoData.clear();
    } else if constexpr (Kind == AWS_ITEM_TYPE::MUSIC) {
        songData.clear();
    }
    Debug::Log("Fetching all the Objects from " + prefix + " from" + bucketName());

    // Where the records go: this loader, or the one in use by the time the answer is here.
    Ref<AWSHandler> self(this);
    auto finish = [self, list, indicator, task](const std::vector<ObjectInfo>* objects,
                                                const ObjectStoreError* error) mutable {
        if (indicator) Object::Destroy(indicator.get());
        if (error) {
            LogListingError(*error);
            if constexpr (Kind == AWS_ITEM_TYPE::VIDEO) {
                NetworkChecker::ReportConnectionLost();
            } else {
                task.Fail(Error{error->message});
                return;
            }
        }
        AWSHandler* target = self ? self.get() : AWSHandler::instance();
        static const std::vector<ObjectInfo> none;
        BuildRecords<Kind>(objects ? *objects : none, CurrentListOf<Kind>(target), list.get());
        task.Complete();
    };

    ObjectStore* objectStore = store();
    if (!objectStore) {
        const ObjectStoreError error{ObjectStoreErrorKind::Service, "the object store could not be created"};
        finish(nullptr, &error);
        return task;
    }
    auto op = objectStore->ListObjects(prefix);
    // The callback keeps the operation alive until it has answered (dropping it would cancel).
    op->OnComplete([keep = op, finish](const ListObjectsOperation& done) mutable {
        if (!done.ok()) {
            finish(nullptr, &done.error());
            return;
        }
        const ListObjectsResult& result = done.value();
        if (Accepted(result.response.httpStatus)) {
            finish(&result.objects, nullptr);
        } else {
            Debug::LogWarning("HTTP_ERROR: " + result.response.statusName);
            finish(nullptr, nullptr);
        }
    });
    return task;
}

// The language is read when the call is made; a change while the request runs does not alter it
// and needs a new listing.
Task<> AWSHandler::GetVideoObjects(std::string_view folderprefix, VideoItemList list) {
    return ListKind<AWS_ITEM_TYPE::VIDEO>(std::string(folderprefix) + "/" + std::string(LanguageFolder(languageType)),
                                          std::move(list));
}

Task<> AWSHandler::GetMusicObjects(std::string_view folderprefix, MusicItemList list) {
    return ListKind<AWS_ITEM_TYPE::MUSIC>(std::string(folderprefix) + "/" + std::string(LanguageFolder(languageType)),
                                          std::move(list));
}

Task<> AWSHandler::GetBookObjects(std::string_view folderprefix, BookItemList list) {
    return ListKind<AWS_ITEM_TYPE::BOOK>(std::string(folderprefix) + "/" + std::string(LanguageFolder(languageType)) +
                                             "/" + GetPlatformType(),
                                         std::move(list));
}

// Fills this loader's own list at once, with no request and no task, by the same rules as an
// answered listing.
void AWSHandler::LoadAllVideoData(const std::vector<ObjectInfo>& objects, std::vector<VideoItemData>* list) {
    BuildRecords<AWS_ITEM_TYPE::VIDEO>(objects, &videoData, list);
}

void AWSHandler::LoadAllMusicData(const std::vector<ObjectInfo>& objects, std::vector<MusicItemData>* list) {
    BuildRecords<AWS_ITEM_TYPE::MUSIC>(objects, &songData, list);
}

void AWSHandler::LoadAllBookData(const std::vector<ObjectInfo>& objects, std::vector<BookItemData>* list) {
    BuildRecords<AWS_ITEM_TYPE::BOOK>(objects, &bookData, list);
}

Task<int> AWSHandler::GetNrOfPlaylists(std::string_view folderprefix) {
    Debug::Log("Getting TV playlists");
    Task<int> task;
    ObjectStore* objectStore = store();
    if (!objectStore) {
        Debug::LogWarning("Exception caught: the object store could not be created");
        task.Fail(Error{"the object store could not be created"});
        return task;
    }
    auto op = objectStore->ListObjects(folderprefix);
    op->OnComplete([keep = op, task](const ListObjectsOperation& done) mutable {
        if (!done.ok()) {
            LogListingError(done.error());
            task.Fail(Error{done.error().message});
            return;
        }
        const ListObjectsResult& result = done.value();
        if (!Accepted(result.response.httpStatus)) {
            Debug::LogWarning("HTTP_ERROR: " + result.response.statusName);
            task.Complete(DataManager::totalAvaiblePlaylists);
            return;
        }
        int count = 0;
        for (const ObjectInfo& object : result.objects)
            if (object.key().find(".txt") != std::string::npos) ++count;
        DataManager::totalAvaiblePlaylists = count;
        task.Complete(count);
    });
    return task;
}

// --- Descriptions ---

Routine AWSHandler::GetDescription(std::string descPath) {
    Debug::Log("Getting Description: " + baseAWSPath + descPath);
    // The trimmed key is what gets checked and sent; descPath itself only goes to the log.
    const std::string key(CatalogText::Trim(descPath));
    if (!IsUsableKey(key)) {
        Debug::LogWarning("Description key refused: " + ObjectStoreLog::Printable(descPath));
        co_return;
    }
    // Only the key is encoded; the base goes in as it is and has to bring the "/" between the two.
    co_await FetchDescription(baseAWSPath + SigV4Signer::EncodePath(key));
}

Routine AWSHandler::GetDescriptionLocal(std::string descPath) {
    Debug::Log("Getting Description: " + descPath);
    // Uses the address as given apart from trimming: no key check, no encoding and no base in
    // front.
    co_await FetchDescription(std::string(CatalogText::Trim(descPath)));
}

Routine AWSHandler::FetchDescription(std::string address) {
    auto request = WebRequest::Get(std::move(address));
    // Both limits are set before Send so that they hold for the whole request.
    request->SetTimeout(kDescriptionTimeoutSeconds);
    request->SetMaxBytes(DescriptionFile::kMaxBytes);
    request->Send();
    co_await request;
    if (request->result() != WebRequestResult::Success) {
        // No answer at all means the network is gone; an HTTP error means it is there.
        if (request->result() == WebRequestResult::ConnectionError) NetworkChecker::ReportConnectionLost();
        Debug::LogWarning(request->error());
        co_return;
    }
    const std::string text = request->text();
    // A blank file is a normal case: the routine ends with no warning and no event.
    if (CatalogText::Trim(text).empty()) co_return;
    auto entries = DescriptionFile::Parse(text);
    if (!entries) {
        Debug::LogWarning("Description not read: " + entries.error());
        co_return;
    }
    // Reached only with parsed entries. The earlier exits raise no event, so a listener must not
    // count on one per request.
    EventHandler::OnDescriptionDowloaded(*entries);
}

void AWSHandler::StartGetDescription(std::string descPath) {
    // Stopping the older fetch first keeps a slow answer from arriving after the newer one. The
    // name must match the one given to StartCoroutine.
    StopCoroutine("GetDescription");
    StartCoroutine("GetDescription", GetDescription(std::move(descPath)));
}

void AWSHandler::StartGetDescriptionLocal(std::string descPath) {
    // Has its own name, so a local fetch and a store fetch do not stop each other.
    StopCoroutine("GetDescriptionLocal");
    StartCoroutine("GetDescriptionLocal", GetDescriptionLocal(std::move(descPath)));
}

// --- Lookups ---

int AWSHandler::GetIndexOfVideoData(std::string_view path) const {
    return FirstWithKey(videoData, CatalogText::ReplaceAll(path, baseAWSPath, ""));
}

int AWSHandler::GetIndexOfBookData(std::string_view path) const {
    const int index = FirstWithKey(bookData, CatalogText::ReplaceAll(path, baseAWSPath, ""));
    Debug::Log("BOOK INDEX: " + std::to_string(index));
    return index;
}

int AWSHandler::GetIndexOfSongData(std::string_view path) const {
    const int index = FirstWithFileName(songData, LastPart(CatalogText::Trim(path)));
    Debug::Log("SONG INDEX: " + std::to_string(index));
    return index;
}

std::string AWSHandler::ContentFolder() {
    AWSHandler* loader = instance();
    Localizer* keeper = Localizer::instance();
    const SystemLanguage ui = keeper ? keeper->currentLanguage : Locale::Selected();
    const LanguageType current = loader ? loader->languageType : kFirstContentLanguage;
    return std::string(LanguageFolder(NextContentLanguage(SystemLanguageName(ui), current)));
}

std::string AWSHandler::GetPlatformType() {
    const RuntimePlatform platform = Application::platform();
    Debug::Log("PLATFORM IS: " + std::string(PlatformName(platform)));
    const std::string forced = Config::Global().GetString("app.platform");
    // Accepts just these three spellings; another value falls back to the platform. The line
    // logged above names the real platform even when one is forced.
    if (forced == "android" || forced == "ios" || forced == "pc") return forced;
    switch (platform) {
        case RuntimePlatform::Android: return "android";
        // The desktop build on macOS is where the iOS content is tried out.
        case RuntimePlatform::IPhonePlayer:
        case RuntimePlatform::OSXPlayer: return "ios";
        default: return "pc";
    }
}

// Removes inner spaces as well, so the result is for comparing; it may no longer be the name the
// store knows.
std::string AWSHandler::RemoveWhitespace(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (char c : input)
        if (!CatalogText::IsSpace(c)) out.push_back(c);
    return out;
}

bool AWSHandler::IsUsableKey(std::string_view key) {
    if (key.empty() || key.size() > ObjectStore::kMaxKeyBytes || key.front() == '/') return false;
    if (!ListObjectsParser::IsValidUtf8(key)) return false;
    std::size_t begin = 0;
    // The test is <= so that a key ending in "/" gets one more turn with an empty part and is
    // refused: "a/b/" has size 4, and begin reaches 4 after "b".
    while (begin <= key.size()) {
        std::size_t end = key.find('/', begin);
        if (end == std::string_view::npos) end = key.size();
        const std::string_view part = key.substr(begin, end - begin);
        // "." and ".." are refused as whole parts only, so "a..b" passes. The empty part also
        // covers "a//b".
        if (part.empty() || part == "." || part == ".." || part.size() > SafePath::kMaxPartBytes) return false;
        // Read as unsigned so that the bytes of non-ASCII letters, 0x80 and up, are not taken for
        // control characters.
        for (unsigned char c : part)
            if (c < 0x20 || c == 0x7F || c == '\\') return false;
        begin = end + 1;
    }
    return true;
}

// --- Upload (developer tool) ---

void AWSHandler::SetResultText(const std::string& text, bool append) {
    if (!ResultText) return;
    ResultText->SetText(append ? ResultText->text() + text : text);
}

Task<> AWSHandler::PostObjectAsync(std::string fileName, std::string path, std::string folder, std::string language) {
    // fileName is not moved, because the key is built from it in the same call and the order in
    // which arguments are evaluated is not fixed.
    return Upload(fileName, std::move(path), folder + "/" + language + "/" + fileName);
}

Task<> AWSHandler::PostObjectAsync(std::string fileName, std::string path, std::string folder, std::string language,
                                   std::string type) {
    return Upload(fileName, std::move(path), folder + "/" + language + "/" + type + "/" + fileName);
}

Task<> AWSHandler::Upload(std::string fileName, std::string path, std::string key) {
    SetResultText("Retrieving the file", false);
    std::error_code ec;
    // The error_code form does not throw; a missing path, a folder or a failed check ends in a
    // task that has already failed.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Debug::LogWarning("Exception caught: cannot open " + path);
        return Task<>::FromError(Error{"cannot open " + path});
    }
    SetResultText("\nCreating request object", true);
    PutObjectRequest request;
    request.key = std::move(key);
    request.file = path;
    // Judged by the name the object gets, not by the name of the local file.
    request.contentType = ContentTypeOf(fileName);
    request.cannedAcl = "private";
    SetResultText("\nMaking HTTP post call", true);

    ObjectStore* objectStore = store();
    if (!objectStore) {
        Debug::LogWarning("Exception caught: the object store could not be created");
        return Task<>::FromError(Error{"the object store could not be created"});
    }
    Task<> task;
    auto op = objectStore->PutObject(std::move(request));
    op->OnComplete([keep = op, task](const PutObjectOperation& done) mutable {
        if (!done.ok()) {
            LogListingError(done.error());
            task.Fail(Error{done.error().message});
            return;
        }
        const PutObjectResult& result = done.value();
        // Unlike in a listing, a refused status fails the task here, so completion means the store
        // accepted the object.
        if (!Accepted(result.response.httpStatus)) {
            Debug::LogWarning("HTTP_ERROR: " + result.response.statusName);
            task.Fail(Error{"HTTP_ERROR: " + result.response.statusName});
            return;
        }
        Debug::Log("PUTOBJECT --:" + result.response.statusName);
        Debug::Log("PUTOBJECT ASCYNC:key=" + ObjectStoreLog::Printable(result.key) + " etag=" + result.etag +
                   " versionId=" + result.versionId + " requestId=" + result.response.requestId);
        // Raised before the task is settled, and only for an accepted upload.
        EventHandler::OnUploadedItem();
        task.Complete();
    });
    return task;
}

Result<std::string> AWSHandler::GetPostPolicy(std::string_view bucketName, std::string_view key,
                                              std::string_view contentType, std::chrono::system_clock::time_point now) {
    // The checks run in order and the first failure is returned; key has to be known non-empty
    // before front() may be read.
    if (bucketName.empty()) return Error{"bucketName cannot be null or empty. It's required to build post policy"};
    if (key.empty()) return Error{"uploadFileName cannot be null or empty. It's required to build post policy"};
    if (key.front() == '/') return Error{"uploadFileName cannot start with / "};
    if (contentType.empty()) return Error{"contentType cannot be null or empty. It's required to build post policy"};

    const std::time_t expires = std::chrono::system_clock::to_time_t(now + std::chrono::hours(24));
    std::tm utc{};
    // The pattern below ends in a literal Z, so the fields must be UTC; local time would shift the
    // expiry.
    gmtime_r(&expires, &utc);
    char expiration[32];
    std::strftime(expiration, sizeof expiration, "%Y-%m-%dT%H:%M:%SZ", &utc);

    // For "a/b/c.mp4" slash is 3 and folder becomes "a/b/"; a key with no "/" gives an empty
    // folder.
    const std::size_t slash = key.find_last_of('/');
    // The folder with its "/", so the policy cannot be stretched to a sibling folder
    // ("uploads" would also allow "uploads-other/...").
    const std::string folder = slash == std::string_view::npos ? std::string() : std::string(key.substr(0, slash + 1));

    // The ordered type keeps members as inserted, expiration before conditions; the plain one
    // would sort them by name.
    nlohmann::ordered_json policy;
    policy["expiration"] = expiration;
    policy["conditions"] = nlohmann::ordered_json::array({
        nlohmann::ordered_json{{"bucket", std::string(bucketName)}},
        nlohmann::ordered_json::array({"starts-with", "$key", folder}),
        nlohmann::ordered_json{{"acl", "private"}},
        nlohmann::ordered_json::array({"eq", "$Content-Type", std::string(contentType)}),
    });
    // dump is the step that checks the encoding, and it throws; catching here lets the caller deal
    // with a Result alone.
    try {
        return policy.dump();
    } catch (const nlohmann::json::exception& e) {  // a name that is not UTF-8
        return Error{std::string("post policy not written: ") + e.what()};
    }
}

}  // namespace app
