#pragma once
// BrandItemCellView: one cell of a brand page row. Given an entry (SetData) it loads its
// thumbnail — the stored copy under the private data directory when there is one, else from
// the content host, storing it — and its description file, from which it takes the title in the
// UI language and the kind ("type:"), which decides the frame, the kind icon and whether the
// new-content mark shows (MessageHandler). A tap stores the chosen item in DataManager and asks
// the hub for the video player, book player, music player or a game scene.
//
// - Keys are object keys under `awsBase` (the content base address; from the catalog loader
//   when the scene set none). A key that could never be a safe path under the private data
//   directory is neither fetched nor stored.
// - A reused cell never shows what it showed before: SetData with another entry drops the old
//   picture, kind icon and new mark at once and stops the old entry's description load, so a
//   late answer cannot put another item's title or entries on this cell. A cell that is only
//   recycled (waiting in the pool) lets its description load run to the end.
// - The button has one tap listener for the cell's life, however often the cell is reused.
// - The thumbnail fades in (alpha += (1 - alpha) x min(2 x frame time, 1) a frame); a title
//   longer than 20 characters wraps, a shorter one does not, exactly 20 keeps what it had.
// - After the description is read, `filePath` is the bare file name (the open operations and
//   the new-content check rely on that), unless it holds characters not allowed in paths
//   ("ILLEGAL CHARACTERS IN PATH" is logged).
// Thread: main thread only. Ownership: the list's object tree owns the cell; display parts are
// Refs into the cell's own tree; the entry loader (AWSItem) is added to the cell's object.
// Limits: descriptions up to DescriptionFile::kMaxBytes with a 6 s time-out; thumbnails up to
// the texture handler's bound, kThumbnailTimeoutSeconds.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/browsers/BrandItemData.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/ui/RecyclingCellView.h"

namespace engine {
class GameObject;
class Sprite;
class Texture2D;
namespace ui {
class Button;
class Image;
class LayoutElement;
class RawImage;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace app {

class AWSItem;
class Localizer;
class MessageHandler;

class BrandItemCellView : public engine::ui::RecyclingCellView {
public:
    static constexpr std::size_t kTitleWrapLength = 20;
    static constexpr float kDescriptionTimeoutSeconds = 6.0f;
    static constexpr float kThumbnailTimeoutSeconds = 30.0f;
    static constexpr float kVideoFrameWidth = 330.0f;  // the layout widths of the two frames
    static constexpr float kSmallFrameWidth = 220.0f;
    static constexpr engine::Vector2 kVideoThumbSize{320, 200};
    static constexpr engine::Vector2 kItemThumbSize{200, 200};

    // --- Display parts (scene content) ---
    engine::Ref<engine::ui::Text> titleDisplayText;
    engine::Ref<engine::ui::RawImage> thumbDisplay;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> iconDisplay;
    std::vector<std::shared_ptr<engine::Sprite>> iconSprites;  // 0 video, 1 book, 2 music
    engine::Ref<engine::GameObject> bigFrame;
    engine::Ref<engine::GameObject> smallFrame;
    engine::Ref<engine::ui::LayoutElement> layoutElement;
    engine::Ref<engine::ui::RectTransform> newContentIcon;
    engine::Vector2 smallFramePosition;
    engine::Vector2 largeFramePosition;
    bool useSameScale = false;
    bool contentSizeAware = false;

    // --- State ---
    std::string awsBase;
    std::string filePath;
    std::string thumbPath;
    std::string descPath;
    std::vector<std::string> descriptionData;
    engine::Ref<AWSItem> awsItem;
    engine::Ref<Localizer> localizer;
    engine::Ref<MessageHandler> messageHandler;
    bool isGame = false;
    std::string gameSceneName;
    std::string lastModified;
    engine::Coroutine _loadImageCoroutine;
    engine::Coroutine _loadDescriptionCoroutine;

    void SetData(const BrandItemData& entry);
    engine::Routine LoadRemoteImage(BrandItemData entry);
    engine::Routine GetDescription();
    void LoadImageFromResources(const std::string& name);
    void SetTitle();
    std::string GetFileType() const;
    void SetTypeImage();
    void CheckIfFileIsNew(int itemType);
    void ShowNewIcon();
    void HideNewIcon();

    // The tap handler, and what it runs.
    void OpenBrandItem();
    void OpenVideo();
    void OpenBook();
    void OpenSong();
    void OpenGame();

    void WillRecycle();
    void ClearImage();

    // The content language's folder ("swedish", ...; AWSHandler::ContentFolder).
    std::string LanguageFolder() const;
    // Whether the text holds a character a path may not hold (control characters, " < > |).
    static bool HasIllegalPathCharacters(std::string_view path);
    // Times as the entry loader shows them: "YYYY-MM-DD hh:mm:ss" (UTC).
    static std::string FormatTime(std::chrono::system_clock::time_point time);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ShowPicture(const std::shared_ptr<engine::Texture2D>& texture);
    void ForgetShownEntry();
    void ShowKindIcon(int spriteIndex);
    void SetMinWidth(float width);

    int tapListener_ = 0;
    engine::Ref<engine::ui::Button> listenedButton_;
    BrandItemData shownEntry_;
    bool hasEntry_ = false;
};

}  // namespace app
