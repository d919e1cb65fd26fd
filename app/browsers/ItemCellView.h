#pragma once
// ItemCellView: what the cells of the item browsers (VideoItemCellView, MusicItemCellView,
// BookItemCellView) share. Given a listed record a cell shows its title, loads its thumbnail —
// the stored copy under the private data directory when there is one, else from the content
// host, storing it — and its description file (title in the UI language, kind), keeps its entry
// loader (AWSItem, added to the cell's object on first use) pointing at the record, tells its
// children ("DownloadExist", "CheckIfExist" with the file key) and shows the new mark when the
// item changed after the start of yesterday (local midnight of today minus one day).
//
// - The entry loader gets the record's keys and the cell's kind at once, so the download and
//   favourite buttons work before (and without) a description; the description's "type:" may
//   change the kind afterwards.
// - A reused cell never shows what it showed before: a different record drops the old picture
//   and new mark and stops the old record's loads, so a late answer cannot put another item's
//   title or entries on this cell. Recycling stops only the thumbnail load.
// - The button has one tap listener for the cell's life, however often the cell is reused.
// - The thumbnail fades in: alpha += (1 - alpha) x min(2 x frame time, 1) a frame.
// - "Now" is UsageClock's wall time (the fixed-step clock in headless runs; tests pin it).
// Thread: main thread only. Ownership: the list's object tree owns the cell; display parts are
// Refs into the cell's own tree.
// Limits: descriptions up to DescriptionFile::kMaxBytes with a 6 s time-out; thumbnails 30 s.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/catalog/AWSItemType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/ui/RecyclingCellView.h"

namespace engine {
class Sprite;
class Texture2D;
class Transform;
namespace ui {
class Button;
class RawImage;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace app {

class AWSItem;
class Localizer;
class MessageHandler;

class ItemCellView : public engine::ui::RecyclingCellView {
public:
    using Clock = std::chrono::system_clock;

    static constexpr float kDescriptionTimeoutSeconds = 6.0f;
    static constexpr float kThumbnailTimeoutSeconds = 30.0f;

    // --- Display parts (scene content) ---
    engine::Ref<engine::ui::Text> titleDisplayText;
    engine::Ref<engine::ui::RawImage> thumbDisplay;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::RectTransform> newContentIcon;

    // --- State ---
    std::string browserID;
    std::string awsBase;
    std::string filePath;
    std::string thumbPath;
    std::string descPath;
    std::vector<std::string> descriptionData;
    engine::Ref<Localizer> localizer;
    engine::Ref<AWSItem> awsItem;
    engine::Ref<MessageHandler> messageHandler;
    engine::Coroutine _loadImageCoroutine;
    engine::Coroutine _loadDescriptionCoroutine;

    engine::Routine GetDescription();
    void SetTitle();
    // The value of the last "type:" entry; empty without one or without a description.
    std::string GetFileType() const;
    void CheckIfFileIsNew();
    void ShowNewIcon();
    void HideNewIcon();
    // The entry loader; logs "NO AWS ITEM TO GET: " + object name when there is none.
    AWSItem* GetAWSItem();
    // Lets go of the thumbnail (the picture window shows its placeholder again).
    virtual void ClearImage();
    void WillRecycle();

    // The kind of item the cell shows (also the kind its entry loader starts with).
    AWS_ITEM_TYPE kind() const { return kind_; }

    // Local midnight of the day before `now`.
    static Clock::time_point StartOfYesterday(Clock::time_point now);
    // Whether an item modified at `modified` counts as new at `now`.
    static bool IsNew(Clock::time_point modified, Clock::time_point now);

    void Awake() override;
    void Update() override;

    // --- Building cells (the scenes' cell templates) ---
    // Geometry in canvas units: a video card is kVideoCardWidth wide, a book or song card
    // kSquareCardWidth; both kCardHeight high, standing kCardTop below the cell's top (room for
    // the new mark). The picture window, the title and, along the bottom, the download and the
    // favourite button ("DownloadButton", "FavoriteButton", 96 each) lie on the card.
    static constexpr float kVideoCardWidth = 350;
    static constexpr float kSquareCardWidth = 256;
    static constexpr float kCardHeight = 400;
    static constexpr float kCardTop = 40;
    static constexpr float kCellHeight = 460;  // what a row needs for its cells
    static constexpr engine::Vector2 kVideoThumbSize{320, 200};
    static constexpr engine::Vector2 kSquareThumbSize{200, 200};
    // Builds the object tree of one cell under `parent` with a cell view of type T on its root.
    template <typename T>
    static engine::GameObject* BuildCell(engine::Transform* parent) {
        return BuildCellTree(parent, [](engine::GameObject* go) -> ItemCellView* { return go->AddComponent<T>(); });
    }

protected:
    explicit ItemCellView(AWS_ITEM_TYPE kind) : kind_(kind) {}

    // The set-up every kind shares (steps in order: loader and look-ups, texts and keys, the two
    // loads, the tap listener, the children's messages, the new mark).
    void SetUp(const std::string& title, const std::string& file, const std::string& thumb, const std::string& desc,
               Clock::time_point modified);
    engine::Routine LoadThumbnail(std::string thumbKey);
    // Saves the cell's data index as the one last opened in its browser.
    void SaveIndex() const;
    static std::string ActiveSceneName();

    // What differs between the kinds.
    virtual Clock::time_point ModifiedTime() const = 0;
    virtual void OnTap() = 0;
    virtual std::string ThumbnailErrorPrefix() const { return "ERROR: "; }
    virtual bool LogsStoredCopy() const { return true; }

private:
    static engine::GameObject* BuildCellTree(engine::Transform* parent, ItemCellView* (*attach)(engine::GameObject*));
    void ForgetShownRecord();
    void ShowPicture(const std::shared_ptr<engine::Texture2D>& texture);

    AWS_ITEM_TYPE kind_;
    int tapListener_ = 0;
    engine::Ref<engine::ui::Button> listenedButton_;
    std::string shownFile_;
    std::string shownThumb_;
    std::string shownDesc_;
    bool hasRecord_ = false;
};

}  // namespace app
