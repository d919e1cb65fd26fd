#pragma once
// DownloadedItemCellView: one cell of a downloads row. It shows an item found in the download
// folders with no network at all: the title and kind come from the description file stored
// beside the media, the picture from the thumbnail's stored copy (from the content host, and
// stored, when there is none and the host answers). A tap opens the item's player on the local
// file, with the catalog loader's lists holding the downloads (the player walks those); the
// delete button (shown only while deletion is unlocked) deletes the item's two files
// (DownloadedItemFiles::Delete) and has every downloads row of the scene scan again.
//
// - The kind ("type:" of the description) decides the frame: "VIDEO" the wide card with the
//   film badge and a 320 x 200 picture, "BOOK" and "MUSIC" the square card with the book or note
//   badge and 200 x 200; any other kind changes nothing, and a cell without a readable
//   description has no title or kind and a tap opens nothing.
// - A reused cell keeps one tap listener, one delete listener and one pair of lock
//   subscriptions, however often it gets a record; a new record drops the old picture and
//   stops the old loads.
// - The picture fades in at alpha += (1 - alpha) x min(frame time, 1) a frame.
// Thread: main thread only. Ownership: the list's object tree owns the cell; parts are Refs into
// the cell's own tree; the entry loader (AWSItem) is added to the cell's object.
// Limits: descriptions up to DescriptionFile::kMaxBytes; thumbnails as ThumbnailFetch.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/browsers/BrandItemData.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/ui/RecyclingCellView.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
namespace ui {
class Button;
class Image;
class LayoutElement;
class RawImage;
class Text;
}  // namespace ui
}  // namespace engine

namespace app {

class AWSItem;
class Localizer;

class DownloadedItemCellView : public engine::ui::RecyclingCellView {
public:
    static constexpr float kThumbnailTimeoutSeconds = 30.0f;
    static constexpr engine::Vector2 kVideoThumbSize{320, 200};
    static constexpr engine::Vector2 kSquareThumbSize{200, 200};
    static constexpr float kVideoMinWidth = 330.0f;
    static constexpr float kSquareMinWidth = 220.0f;

    // --- Display parts (scene content) ---
    engine::Ref<engine::ui::Text> titleDisplayText;
    engine::Ref<engine::ui::RawImage> thumbDisplay;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Button> deleteButton;
    engine::Ref<engine::ui::Image> iconDisplay;
    std::array<std::shared_ptr<engine::Sprite>, 3> iconSprites;  // 0 video, 1 book, 2 music
    engine::Ref<engine::GameObject> bigFrame;
    engine::Ref<engine::GameObject> smallFrame;
    engine::Ref<engine::ui::LayoutElement> layoutElement;

    // --- State ---
    std::string awsBase;
    std::string filePath;  // the media's full path
    std::string thumbPath;
    std::string descPath;  // the description's full path
    std::vector<std::string> descriptionData;
    engine::Ref<AWSItem> awsItem;
    engine::Ref<Localizer> localizer;
    engine::Coroutine _loadImageCoroutine;
    engine::Coroutine _loadDescriptionCoroutine;

    void SetData(const BrandItemData& record);
    engine::Routine LoadRemoteImage(BrandItemData record);
    engine::Routine GetDescription();
    void SetTitle();
    std::string GetFileType() const;
    void SetTypeImage();
    void ClearImage();
    void WillRecycle();

    void OpenBrandItem();
    void OpenVideo();
    void OpenBook();
    void OpenSong();
    void DeleteItem();
    void OnLockDeletion();
    void OnUnlockDeletion();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The cell's object tree, for the rows' cell templates.
    static engine::ui::CellViewPrefab Template(std::string identifier = "");
    static engine::GameObject* Build(engine::Transform* parent);

private:
    void ChooseThisItem();

    bool listening_ = false;
    std::string shownFile_;
};

}  // namespace app
