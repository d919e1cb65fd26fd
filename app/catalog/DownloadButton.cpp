#include "app/catalog/DownloadButton.h"

#include "app/catalog/AWSItem.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/DownloadManager.h"
#include "app/core/EventHandler.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {
namespace {

constexpr const char* kIdleAsset = "download/DownloadIcon.svg";
constexpr const char* kFinishedAsset = "download/DownloadDone.svg";
constexpr const char* kWaitingAsset = "download/DownloadWaiting.svg";
constexpr const char* kRingAsset = "download/DownloadRing.svg";

// Left inactive, since a new button is idle and shows only its own picture. Raycasts are off so
// that taps reach the button and not this overlay.
ui::Image* StretchedPicture(Transform* parent, const std::string& name, const char* asset) {
    auto* go = ui::CreateUIObject(name, parent);
    static_cast<ui::RectTransform*>(go->transform())->StretchToParent();
    auto* image = go->AddComponent<ui::Image>();
    image->sprite = Resources::LoadSprite(asset, static_cast<int>(DownloadButton::kSize));
    image->raycastTarget = false;
    go->SetActive(false);
    return image;
}

}  // namespace

// Other kinds give an empty string and not null, because FindTab reads the first character.
const char* DownloadButton::BrowserTag(AWS_ITEM_TYPE kind) {
    switch (kind) {
        case AWS_ITEM_TYPE::VIDEO: return "CanvasVideos";
        case AWS_ITEM_TYPE::MUSIC: return "CanvasMusic";
        case AWS_ITEM_TYPE::BOOK: return "CanvasBooks";
        default: return "";
    }
}

// --- Lifecycle ---

void DownloadButton::Awake() {
    downloadManager = DownloadManager::instance();
    if (!button) button = GetComponent<ui::Button>();
    if (button) {
        button->onClick.Add(this, [self = Ref<DownloadButton>(this)] {
            if (self) self->StartDownload();
        });
    }
    RegisterOperation("StartDownload", [this] { StartDownload(); });
    RegisterOperation("DownloadExist", [this] { DownloadExist(); });
    RegisterOperation("ShowDownloadIcon", [this] { ShowDownloadIcon(); });
    EventHandler::onAssetDownloaded.Subscribe(this, &DownloadButton::OnAssetDownloaded);
    EventHandler::onDownloading.Subscribe(this, &DownloadButton::OnDownloading);
}

// After the builder has set the kind.
void DownloadButton::Start() { FindTab(); }

// Has to mirror the subscriptions in Awake: a handler added there needs its removal here.
void DownloadButton::OnDestroy() {
    EventHandler::onAssetDownloaded.Unsubscribe(this, &DownloadButton::OnAssetDownloaded);
    EventHandler::onDownloading.Unsubscribe(this, &DownloadButton::OnDownloading);
}

// --- The cell and the manager ---

AWSItem* DownloadButton::Cell() const { return GetComponentInParent<AWSItem>(); }

// The name of the object that carries the AWSItem, or the parent's name when there is none. It
// goes to the manager with the download and is compared again in IsMine, so renaming the object in
// between breaks the match.
std::string DownloadButton::CellId() const {
    if (AWSItem* loader = Cell()) return loader->gameObject()->name();
    Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->name() : std::string();
}

std::string DownloadButton::CellFileKey() const {
    AWSItem* loader = Cell();
    return loader ? std::string(CatalogText::Trim(loader->path)) : std::string();
}

// Asks again for as long as no manager was found, since there may be none yet when Awake runs.
DownloadManager* DownloadButton::Manager() {
    if (!downloadManager) downloadManager = DownloadManager::instance();
    return downloadManager.get();
}

// A tab once found is kept. DownloadExist calls this too, which gives a tab that was missing in
// Start another chance.
void DownloadButton::FindTab() {
    if (browser) return;
    const char* tag = BrowserTag(itemType);
    if (GameObject* tab = *tag ? GameObject::FindWithTag(tag) : nullptr) browser = tab->GetComponent<ui::CanvasGroup>();
}

// Without a known tab the button counts as visible, so its progress is still drawn.
bool DownloadButton::TabVisible() const { return !browser || browser->alpha > 0.0f; }

// --- Operations ---

void DownloadButton::StartDownload() {
    Debug::Log("Pressed start download");
    AWSItem* loader = Cell();
    DownloadManager* manager = Manager();
    if (!loader || !manager) {
        Debug::LogWarning("Nothing to download for " + CellId());
        return;
    }
    const std::string id = CellId();
    const std::string path = loader->path;
    // No result is read here. The queue is examined afterwards, and if it holds no record of this
    // cell the button stays as it was and can be tapped again.
    manager->AddDownload(path, static_cast<int>(loader->itemType), id);
    Debug::Log("Path: " + path);
    // At once, so a second tap in the same moment cannot queue the item twice.
    if (QueuedIsMine(*manager)) ShowQueued();
}

void DownloadButton::OnDownloading(const std::string& downloadID, float /*progress*/) {
    if (!TabVisible()) return;
    DownloadManager* manager = Manager();
    if (!manager) return;
    if (downloadID == CellId() && ActiveIsMine(*manager)) {
        // ShowQueued hides the ring, so ShowRing(true) has to come after it. The fill is read from
        // the manager's downloadPercent, not from the event's argument.
        ShowQueued();
        if (downloadingIcon) downloadingIcon->fillAmount = manager->downloadPercent;
        ShowRing(true);
        return;
    }
    if (QueuedIsMine(*manager)) ShowQueued();
}

void DownloadButton::OnAssetDownloaded(const std::string& assetPath) {
    const std::string key = CellFileKey();
    // The event also arrives for files of other cells, so anything but this cell's own key is
    // ignored. An empty key means there is no loader or no path to compare.
    if (key.empty() || CatalogText::Trim(assetPath) != key) return;
    DownloadManager* manager = Manager();
    AWSItem* loader = Cell();
    if (manager && loader && manager->Exist(key, static_cast<int>(loader->itemType))) {
        ShowFinished();
    } else if (manager && QueuedBeyondHead(*manager)) {
        ShowQueued();
    } else {
        ShowIdle();  // it left the queue without its file: let the child try again
    }
}

// The announced item is still the head while OnAssetDownloaded runs; only a later record of
// this cell keeps it queued.
bool DownloadButton::QueuedBeyondHead(const DownloadManager& manager) const {
    // For a cell A the queue A, B, A gives true through index 2, while A, B gives false, because
    // index 0 is the item just announced.
    for (size_t i = 1; i < manager.downloadList.size(); ++i)
        if (IsMine(manager.downloadList[i])) return true;
    return false;
}

// Both parts must agree: the id alone doesn't tell which file was queued, and the same file may be
// queued under another cell's id.
bool DownloadButton::IsMine(const DownloadType& record) const {
    return record.downloadID == CellId() && record.path == CellFileKey();
}

bool DownloadButton::ActiveIsMine(const DownloadManager& manager) const {
    // front() needs a list that isn't empty, so the active check has to stay on the left of the
    // &&.
    return manager.IsActiveDownload(CellId()) && IsMine(manager.downloadList.front());
}

// Counts the head of the queue as well, unlike QueuedBeyondHead.
bool DownloadButton::QueuedIsMine(const DownloadManager& manager) const {
    for (const DownloadType& record : manager.downloadList)
        if (IsMine(record)) return true;
    return false;
}

void DownloadButton::DownloadExist() {
    DownloadManager* manager = Manager();
    FindTab();
    AWSItem* loader = Cell();
    if (!manager || !loader) return;
    // Asked before the queue, so an item that exists shows as finished even while a record of it
    // is still queued.
    if (manager->Exist(CellFileKey(), static_cast<int>(loader->itemType))) {
        ShowFinished();
    } else if (QueuedIsMine(*manager)) {
        ShowQueued();
    } else {
        ShowIdle();
    }
}

void DownloadButton::ShowDownloadIcon() {
    DownloadManager* manager = Manager();
    if (!manager || !ActiveIsMine(*manager)) return;
    if (downloadingIcon) downloadingIcon->fillAmount = 0.0f;
    ShowRing(true);
}

// --- States ---

ui::Image* DownloadButton::OwnImage() const {
    // The button may have been set to one on another object; the picture to switch is then the one
    // over there.
    if (button) return button->GetComponent<ui::Image>();
    return GetComponent<ui::Image>();
}

void DownloadButton::SetInteractable(bool value) {
    if (button) button->SetInteractable(value);
}

void DownloadButton::ShowOwnImage(bool show, const std::shared_ptr<Sprite>& sprite) {
    ui::Image* image = OwnImage();
    if (!image) return;
    if (show && sprite) image->sprite = sprite;
    // Hidden by its tint, never switched off: the image is the button's touch area, and without
    // it a tap on a queued item would fall through to the cell below and open the player.
    image->SetEnabled(true);
    image->color = image->color.WithAlpha(show ? 1.0f : 0.0f);
}

void DownloadButton::ShowBackground(bool show) {
    if (downloadBackground) downloadBackground->gameObject()->SetActive(show);
}

void DownloadButton::ShowRing(bool show) {
    if (downloadingIcon) downloadingIcon->gameObject()->SetActive(show);
}

void DownloadButton::ShowIdle() {
    SetInteractable(true);
    ShowOwnImage(true, idleSprite);
    ShowBackground(false);
    // Cleared so that the ring doesn't show an old amount when it next appears.
    if (downloadingIcon) downloadingIcon->fillAmount = 0.0f;
    ShowRing(false);
}

void DownloadButton::ShowQueued() {
    SetInteractable(false);
    ShowOwnImage(false, nullptr);
    ShowBackground(true);
    ShowRing(false);
}

void DownloadButton::ShowFinished() {
    SetInteractable(false);
    ShowRing(false);
    ShowBackground(false);
    ShowOwnImage(true, finishedSprite);
}

// --- Template ---

GameObject* DownloadButton::Template(Transform* parent, AWS_ITEM_TYPE kind, float x, float y) {
    auto* root = ui::CreateUIObject("DownloadButton", parent);
    auto* rt = static_cast<ui::RectTransform*>(root->transform());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({kSize, kSize});
    rt->SetAnchoredPosition({x, y});
    auto* image = root->AddComponent<ui::Image>();
    auto idle = Resources::LoadSprite(kIdleAsset, static_cast<int>(kSize));
    image->sprite = idle;
    auto* clickable = root->AddComponent<ui::Button>();
    // Downloaded items keep their bright "done" picture rather than the greyed disabled tint.
    clickable->colors.disabledColor = Color::white();

    ui::Image* background = StretchedPicture(root->transform(), "DownloadBackground", kWaitingAsset);
    ui::Image* ring = StretchedPicture(root->transform(), "DownloadingIcon", kRingAsset);
    ring->type = ui::Image::Type::Filled;
    ring->fillMethod = ui::Image::FillMethod::Radial360;
    ring->fillOrigin = 2;  // from the top, clockwise
    ring->fillClockwise = true;
    ring->fillAmount = 0.0f;

    auto* downloadButton = root->AddComponent<DownloadButton>();  // wakes with the button in place
    // These fields are filled after the component is added, so Awake can't count on them; work
    // that depends on the kind belongs in Start or later.
    downloadButton->itemType = kind;
    downloadButton->downloadBackground = background;
    downloadButton->downloadingIcon = ring;
    downloadButton->idleSprite = idle;
    downloadButton->finishedSprite = Resources::LoadSprite(kFinishedAsset, static_cast<int>(kSize));
    return root;
}

}  // namespace app
