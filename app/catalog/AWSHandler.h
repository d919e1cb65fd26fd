#pragma once
// AWSHandler: the catalog loader — the app's one gateway to the content object store. It lists
// the store's folder of a kind in the current content language, turns the listing into browser
// records and into the current item lists the players walk, fetches description files, and
// keeps the content language in step with the UI language.
//
// - Settings come from the `content.*` settings (ContentSettings) when the component is made;
//   a scene may change them before the loader first lists. The store is created on first use.
// - Listings are Tasks. Their continuation runs on the main thread where the store answers:
//   inside WebRequestManager::Poll for S3, before the call returns for the local store — so
//   subscribe to OnReloadScroller before listing. A listing already sent completes and builds
//   its records even when the loader's routines are stopped or the loader is replaced; its
//   records then go to the loader in use. The browser's list is shared, so a browser destroyed
//   meanwhile costs nothing.
// - Keys that could never be a safe path in the private data directory (absolute, "." or ".."
//   parts, empty parts, control characters, backslashes, not UTF-8, too long) are skipped like
//   folder markers, and logged; the position counter still counts them.
// - One loader is in use: the newest (`instance()`). When a later scene brings another, the
//   newcomer takes over the older's current item lists and content language, and the older is
//   destroyed with its object when the newcomer starts. The loader's object survives scene loads.
// - Description fetches are routines (stopped with the loader's routines on a scene change),
//   6 s time-out; a fetch that got no answer is reported to NetworkChecker, an HTTP error only
//   logged (the network is evidently there).
// Thread: main thread only. Secrets in storeSettings are never logged.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/catalog/ItemData.h"
#include "app/catalog/LanguageType.h"
#include "app/catalog/MediaData.h"
#include "engine/cloud/ObjectStore.h"
#include "engine/cloud/ObjectStoreFactory.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/core/Task.h"

namespace engine::ui {
class Text;
}

namespace app {

class Localizer;

class AWSHandler : public engine::Behaviour {
public:
    using VideoItemList = std::shared_ptr<std::vector<VideoItemData>>;
    using MusicItemList = std::shared_ptr<std::vector<MusicItemData>>;
    using BookItemList = std::shared_ptr<std::vector<BookItemData>>;

    static constexpr float kDescriptionTimeoutSeconds = 6.0f;

    // --- Settings ---
    std::string baseAWSPath;                    // content base address, ends in "/"
    engine::ObjectStoreSettings storeSettings;  // bucket, regions, identity pool, local folder
    engine::Prefab preloadObject;               // loading indicators shown while a listing runs
    engine::Prefab preloadObjectVideo;          // the one every listing (of any kind) and the brand page show
    engine::Ref<engine::ui::Text> ResultText;   // progress of the developer upload

    // --- State ---
    LanguageType languageType = LanguageType::SWEDISH;
    std::vector<VideoData> videoData;
    std::vector<SongData> songData;
    std::vector<BookData> bookData;
    engine::Ref<Localizer> localizer;

    AWSHandler();
    static AWSHandler* instance();

    // Listings of "<folderprefix>/<language>" ("Videos", "Videos/debug", "Music") and
    // "<folderprefix>/<language>/<platform>" ("Books"); records are appended to `list` (may be
    // null). Video listings that got no answer report lost connectivity and still build (an
    // empty result); song and book listings then fail the task and build nothing.
    engine::Task<> GetVideoObjects(std::string_view folderprefix, VideoItemList list);
    engine::Task<> GetMusicObjects(std::string_view folderprefix, MusicItemList list);
    engine::Task<> GetBookObjects(std::string_view folderprefix, BookItemList list);

    // Builds records from a listing and raises OnReloadScroller.
    void LoadAllVideoData(const std::vector<engine::ObjectInfo>& objects, std::vector<VideoItemData>* list);
    void LoadAllMusicData(const std::vector<engine::ObjectInfo>& objects, std::vector<MusicItemData>* list);
    void LoadAllBookData(const std::vector<engine::ObjectInfo>& objects, std::vector<BookItemData>* list);

    // Counts the ".txt" keys under folderprefix into DataManager::totalAvaiblePlaylists; the
    // task's value is the count in effect afterwards.
    engine::Task<int> GetNrOfPlaylists(std::string_view folderprefix);

    // Routines that fetch a description and raise OnDescriptionDowloaded with its entries.
    // GetDescription reads baseAWSPath + key; GetDescriptionLocal a full address ("file://...").
    engine::Routine GetDescription(std::string descPath);
    engine::Routine GetDescriptionLocal(std::string descPath);
    // Start the routine above under its own name, stopping a running one of that name first.
    void StartGetDescription(std::string descPath);
    void StartGetDescriptionLocal(std::string descPath);

    // Position in the current item list, or -1: the first record whose key is the path without
    // the base address, exactly; a rest without folders (a cell's "<base>hop.mp4") is matched
    // as a whole file name. Songs are matched by their whole file name. A name is never found
    // inside a longer one ("hop.mp4" is not "big_hop.mp4").
    int GetIndexOfVideoData(std::string_view path) const;
    int GetIndexOfBookData(std::string_view path) const;
    int GetIndexOfSongData(std::string_view path) const;

    // "android", "ios" or "pc" (the app.platform setting forces one).
    static std::string GetPlatformType();
    // The folder of the content language for every content path ("swedish", ...): the UI
    // language when it is one of the five, else the last of them chosen (the loader's
    // languageType; the first of them without a loader).
    static std::string ContentFolder();
    static std::string RemoveWhitespace(std::string_view input);
    // Whether a listed key may stand for a file (see the rules above).
    static bool IsUsableKey(std::string_view key);

    void OnLanguageChanged();

    // Developer upload: the local file `path` into "<folder>/<language>[/<type>]/<fileName>".
    engine::Task<> PostObjectAsync(std::string fileName, std::string path, std::string folder, std::string language);
    engine::Task<> PostObjectAsync(std::string fileName, std::string path, std::string folder, std::string language,
                                   std::string type);
    // The policy document of a browser-form upload, valid 24 hours from `now`.
    static engine::Result<std::string> GetPostPolicy(
        std::string_view bucketName, std::string_view key, std::string_view contentType,
        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    // The store, created on first use from storeSettings; null (logged) when it cannot be made.
    engine::ObjectStore* store();
    // What log lines call the bucket: the S3 bucket, or the local folder.
    std::string bucketName() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    template <AWS_ITEM_TYPE Kind>
    engine::Task<> ListKind(std::string prefix, std::shared_ptr<std::vector<ItemData<Kind>>> list);
    engine::Routine FetchDescription(std::string address);
    engine::Task<> Upload(std::string fileName, std::string path, std::string key);
    void SetResultText(const std::string& text, bool append);
    void SubscribeLanguage();

    std::unique_ptr<engine::ObjectStore> store_;
};

}  // namespace app
