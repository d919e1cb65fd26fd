#pragma once
// BrandBrowserLayered: builds the brand page — everything of one brand in the current content
// language, each kind (videos, then books, then songs) in horizontal rows of `rowAmount`
// entries on a page that scrolls vertically.
//
// Start-up, in this order: when it wakes the images in `backgroundObjects` take the brand's
// tint; when it starts it takes the brand key (DataManager::brandName, unless `setBrand` is set
// or the configured key is "christmas"), fetches the brand item list
//   <baseAWSPath>BrandList/<language folder>/<brand>_item_list.txt   (6 s time-out)
// ("Getting BrandList: " + address), builds the entries of each kind from its file names and
// the loader's current item lists from them, builds the rows (GenerateBrowsers) and 0.1 s later
// raises OnReloadScroller, which makes the rows and BrowserTags restore their positions.
//
// Brand item list: comma-separated sections; one containing "videos:", "books:" or "music:"
// names that kind's files, colon-separated, in display order. The later section of a key
// counts; an empty name ends that kind's names.
// - The list is read from the content language's folder (the catalog loader's: a UI language
//   without content of its own, Finnish, keeps the last of the five chosen).
// - While the list comes, the catalog loader's loading indicator (preloadObjectVideo) shows.
// - A list the host does not have (404, or 403) is logged "Brand list not found: " and the page
//   shows `emptyNotice`, as it does for a list without entries; it is no lost connection.
// - A list that cannot be fetched otherwise (a network error, the time-out included) is
//   reported to NetworkChecker and logged; nothing is built and no reload follows.
// - Names whose derived keys could never be a safe path under the private data directory
//   ("../x.mp4", control characters, ...) are skipped with a warning, so no cell fetches or
//   stores anything for them. At most kMaxNamesPerKind names of a kind are taken and the list
//   text is bounded by kMaxListBytes: a list far beyond any brand's size would otherwise load
//   hundreds of rows of thumbnails at once.
// - Rows: a kind with n entries has 1 row when 0 < n < rowAmount, else n / rowAmount (the last
//   row takes the rest: 65 videos make 30 + 35); row ids are
//   brand + "_" + scene + "_videobrowser_" | "_bookbrowser_" | "_musicbrowser_" + row number.
// Thread: main thread only. Ownership: rows and the spacer are objects of the scene (rows under
// `browserParent`, their controllers under the page object); the page knows them by Ref.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/browsers/BrandItemData.h"
#include "app/catalog/MediaData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace app {

class AWSHandler;
class BrandBrowserController;
class Localizer;

class BrandBrowserLayered : public engine::Behaviour {
public:
    static constexpr float kListTimeoutSeconds = 6.0f;
    static constexpr float kReloadDelaySeconds = 0.1f;
    static constexpr float kItemRowLeftPadding = -45.0f;
    static constexpr std::size_t kMaxListBytes = 256 * 1024;
    static constexpr std::size_t kMaxNamesPerKind = 300;
    static constexpr const char* kListRoutine = "GetBrandList";

    // --- Settings (scene content) ---
    std::string brandName;
    bool setBrand = false;
    int rowAmount = 30;
    engine::Ref<engine::Transform> browserParent;
    engine::Prefab rowControllerTemplate;  // makes an object with a BrandBrowserController
    engine::Prefab rowListTemplate;        // a horizontal RecyclingList with a BrandBrowserUILink
    std::vector<engine::Color> backgroundColors;
    std::vector<engine::Ref<engine::ui::Image>> backgroundObjects;
    engine::Prefab spacerTemplate;
    float videoSpacing = 50;
    float leftPadding = 45;
    bool useDataLimit = false;
    int dataLimit = 10;
    bool addUnderParentIndex = false;
    engine::Ref<engine::Transform> parentIndexing;
    bool onlyVideos = false;
    // Shown when the brand has nothing to show (no list, or an empty one).
    engine::Ref<engine::GameObject> emptyNotice;

    // --- Working state ---
    std::vector<std::string> brandListData;
    std::vector<BrandItemData> videoData;
    std::vector<BrandItemData> bookData;
    std::vector<BrandItemData> musicData;
    std::vector<engine::Ref<BrandBrowserController>> videoBrowser;
    std::vector<engine::Ref<BrandBrowserController>> bookBrowser;
    std::vector<engine::Ref<BrandBrowserController>> musicBrowser;
    std::vector<VideoData> videoDataList;
    engine::Ref<AWSHandler> awsHandler;
    engine::Ref<Localizer> localizer;

    void ReloadScroller();
    void GenerateBrowsers();
    // Makes `amount` rows of one kind (an AWS_ITEM_TYPE value) and returns their controllers.
    std::vector<BrandBrowserController*> GenerateBrowserType(int amount, int typeOfType);
    void AddDataToBrowsers(const std::vector<BrandBrowserController*>& browsers,
                           const std::vector<BrandItemData>& entries);
    // The first dataLimit entries of one kind (an AWS_ITEM_TYPE value).
    std::vector<BrandItemData> GetReformatedList(int typeOfList) const;
    void CreateVideoObjects();
    void CreateBookObjects();
    void CreateMusicObjects();

    // The list text split at commas, each section trimmed.
    static std::vector<std::string> SplitSections(std::string_view text);
    // The names of the kind whose key ("videos:", ...) the last matching section holds.
    static std::vector<std::string> NamesOf(const std::vector<std::string>& sections, std::string_view key);
    // How many rows a kind of `count` entries takes.
    static int RowCount(int count, int rowAmount);
    std::string BrandListAddress() const;
    // The content language's folder ("swedish", ...).
    std::string LanguageFolder() const;

    void Awake() override;
    void Start() override;

private:
    engine::Routine GetBrandList();
    void ShowEmptyNotice();
    void TintBackground();
    std::vector<engine::Ref<BrandBrowserController>> AsRefs(const std::vector<BrandBrowserController*>& rows) const;
};

}  // namespace app
