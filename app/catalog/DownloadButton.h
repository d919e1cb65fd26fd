#pragma once
// DownloadButton: the download control on a video, song or book cell. A tap queues the cell's
// item with the download manager; the button then shows where the item stands:
//   idle      its own image (a download arrow), interactive
//   queued    the waiting background instead of its own image, not interactive
//   running   the background with the progress ring filling clockwise from the top
//   finished  its own image (the "done" picture when one is set), not interactive
// In every state the button's own image stays its touch area (made transparent where it is not
// shown), so a tap on the button never reaches the cell under it.
//
// - The cell is the object above the button that carries the entry loader (AWSItem): its
//   object name is the cell's identifier, the loader's `path` its file key and `itemType` its
//   kind, so a cell keeps its loader's keys current. Without a loader the button does nothing.
// - Progress shows only while the browser tab of its kind is visible: the CanvasGroup of the
//   object tagged "CanvasVideos", "CanvasMusic" or "CanvasBooks" has alpha above 0. A button
//   outside any tabbed browser (no such object) always shows it.
// - DownloadExist (received by name from its cell when the cell gets data or its tab is shown)
//   reads the state afresh: a hidden tab's button therefore catches up when shown.
// - An item that left the queue without its file (a failed download) goes back to idle, so it
//   never looks downloaded and the child can try again.
// Thread: main thread only. Ownership: knows its parts and the manager by Ref.
#include <memory>
#include <string>

#include "app/catalog/AWSItemType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
namespace ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace ui
}  // namespace engine

namespace app {

struct DownloadType;

class AWSItem;
class DownloadManager;

class DownloadButton : public engine::Behaviour {
public:
    static constexpr float kSize = 96.0f;  // the touch target, in 1080-px reference units

    // --- Settings ---
    AWS_ITEM_TYPE itemType = AWS_ITEM_TYPE::VIDEO;  // the kind of cell it sits on
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> downloadingIcon;     // the radial progress ring
    engine::Ref<engine::ui::Image> downloadBackground;  // shown while queued or downloading
    std::shared_ptr<engine::Sprite> idleSprite;         // the own image while idle
    std::shared_ptr<engine::Sprite> finishedSprite;     // the own image once downloaded

    // --- State ---
    engine::Ref<engine::ui::CanvasGroup> browser;
    engine::Ref<DownloadManager> downloadManager;

    void StartDownload();
    void DownloadExist();
    void ShowDownloadIcon();
    void OnDownloading(const std::string& downloadID, float progress);
    void OnAssetDownloaded(const std::string& assetPath);

    // The tag of the browser tab of a kind; empty for other kinds.
    static const char* BrowserTag(AWS_ITEM_TYPE kind);
    // The button's object tree ("DownloadButton" with "DownloadBackground" and
    // "DownloadingIcon"), placed at `position` in its parent cell.
    static engine::GameObject* Template(engine::Transform* parent, AWS_ITEM_TYPE kind,
                                        float x = 0.0f, float y = 0.0f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    AWSItem* Cell() const;
    std::string CellId() const;
    std::string CellFileKey() const;
    DownloadManager* Manager();
    bool QueuedBeyondHead(const DownloadManager& manager) const;
    // A record is this cell's when it has the cell's name and the cell's file key: cells of
    // different rows share names ("Cell 0"), so the name alone would light up every row.
    bool IsMine(const DownloadType& record) const;
    bool ActiveIsMine(const DownloadManager& manager) const;
    bool QueuedIsMine(const DownloadManager& manager) const;
    void FindTab();
    bool TabVisible() const;
    engine::ui::Image* OwnImage() const;
    void SetInteractable(bool value);
    void ShowOwnImage(bool show, const std::shared_ptr<engine::Sprite>& sprite);
    void ShowBackground(bool show);
    void ShowRing(bool show);
    void ShowIdle();
    void ShowQueued();
    void ShowFinished();
};

}  // namespace app
