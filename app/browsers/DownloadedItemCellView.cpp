#include "app/browsers/DownloadedItemCellView.h"

#include <algorithm>

#include "app/browsers/DownloadedItemFiles.h"
#include "app/browsers/DownloadedItemsRow.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/AWSItem.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/ContentSettings.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/DescriptionFile.h"
#include "app/catalog/ThumbnailFetch.h"
#include "app/core/EventHandler.h"
#include "app/localization/Localizer.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Locale.h"
#include "engine/storage/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {

void DownloadedItemCellView::Awake() {
    if (awsBase.empty()) {
        AWSHandler* loader = AWSHandler::instance();
        awsBase = loader ? loader->baseAWSPath : ContentSettings::FromConfig().baseUrl;
    }
}

void DownloadedItemCellView::OnDestroy() {
    if (!listening_) return;
    EventHandler::onLockDeletion.Unsubscribe(this, &DownloadedItemCellView::OnLockDeletion);
    EventHandler::onUnlockDeletion.Unsubscribe(this, &DownloadedItemCellView::OnUnlockDeletion);
}

// --- Set-up ---

void DownloadedItemCellView::SetData(const BrandItemData& record) {
    if (!awsItem) {
        awsItem = GetComponent<AWSItem>();
        if (!awsItem) awsItem = gameObject()->AddComponent<AWSItem>();
        awsItem->awsBase = awsBase;
    }
    if (!localizer) localizer = Localizer::instance();
    if (_loadImageCoroutine) StopCoroutine(_loadImageCoroutine);
    if (_loadDescriptionCoroutine) StopCoroutine(_loadDescriptionCoroutine);
    _loadImageCoroutine = {};
    _loadDescriptionCoroutine = {};
    if (record.filePath != shownFile_) {
        ClearImage();
        descriptionData.clear();
    }
    shownFile_ = record.filePath;

    if (titleDisplayText) titleDisplayText->SetText(record.title);
    filePath = record.filePath;
    thumbPath = record.thumbPath;
    descPath = record.descPath;
    _loadImageCoroutine = StartCoroutine(LoadRemoteImage(record));
    _loadDescriptionCoroutine = StartCoroutine(GetDescription());

    if (!listening_) {
        listening_ = true;
        if (button) button->onClick.Add(this, [this] { OpenBrandItem(); });
        if (deleteButton) deleteButton->onClick.Add(this, [this] { DeleteItem(); });
        EventHandler::onLockDeletion.Subscribe(this, &DownloadedItemCellView::OnLockDeletion);
        EventHandler::onUnlockDeletion.Subscribe(this, &DownloadedItemCellView::OnUnlockDeletion);
    }
    if (deleteButton) deleteButton->gameObject()->SetActive(!DataManager::downloadBrowserLocked);
}

// --- Loads ---

Routine DownloadedItemCellView::LoadRemoteImage(BrandItemData record) {
    const std::string key(CatalogText::Trim(record.thumbPath));
    if (key.empty() || !AWSHandler::IsUsableKey(key)) co_return;
    const bool stored = DataManager::FileExist(key);
    if (stored) Debug::Log("PATH EXIST: " + key);
    ThumbnailLoad load;
    co_await ThumbnailFetch::Load(awsBase, key, stored, &load, kThumbnailTimeoutSeconds);
    if (!load.texture) {
        ClearImage();
        co_return;
    }
    if (thumbDisplay) {
        thumbDisplay->texture = load.texture;
        thumbDisplay->color = thumbDisplay->color.WithAlpha(0.0f);
        thumbDisplay->SetEnabled(true);
    }
    if (!load.fromStore) (void)DataManager::SaveImage(key, *load.texture);
}

Routine DownloadedItemCellView::GetDescription() {
    // The stored description is read at once: there is nothing to wait for.
    auto text = FileSystem::ReadAll(std::string(CatalogText::Trim(descPath)), DescriptionFile::kMaxBytes);
    if (!text) {
        Debug::LogWarning("Description not read: " + text.error());
        co_return;
    }
    auto entries = DescriptionFile::Parse(*text);
    if (!entries) {
        Debug::LogWarning("Description not read: " + entries.error());
        co_return;
    }
    descriptionData = std::move(*entries);
    SetTitle();
    if (awsItem) {
        const std::string type = GetFileType();
        // The loader names the item by its store key, so that a favourite made in its player is
        // the same as one made in a store browser (the players get the local file through
        // DataManager).
        std::string key = filePath;
        std::string keyDesc = descPath;
        if (auto kind = ParseItemType(type)) {
            awsItem->itemType = *kind;
            if (std::string stored = DownloadedItemFiles::StoreKeyOf(*kind, filePath); !stored.empty()) {
                keyDesc = DownloadedItemFiles::DescriptionOf(stored);
                key = std::move(stored);
            }
        }
        awsItem->SetAWSItem(key, thumbPath, keyDesc, type);
        awsItem->descriptionData = descriptionData;
        if (titleDisplayText) awsItem->title = titleDisplayText->text();
    }
    SetTypeImage();
}

void DownloadedItemCellView::SetTitle() {
    if (!localizer) localizer = Localizer::instance();
    const SystemLanguage language = localizer ? localizer->currentLanguage : Locale::Selected();
    if (auto title = DescriptionFile::FindTitle(descriptionData, SystemLanguageName(language)); title && titleDisplayText)
        titleDisplayText->SetText(*title);
}

std::string DownloadedItemCellView::GetFileType() const {
    return std::string(CatalogText::Trim(DescriptionFile::Find(descriptionData, DescriptionFile::kTypeKey).value_or("")));
}

void DownloadedItemCellView::SetTypeImage() {
    const std::string type = GetFileType();
    Debug::Log("FILETYPE: " + type);
    int icon = -1;
    if (type == "VIDEO") icon = 0;
    if (type == "BOOK") icon = 1;
    if (type == "MUSIC") icon = 2;
    if (icon < 0) return;
    const bool video = icon == 0;
    if (bigFrame) bigFrame->SetActive(video);
    if (smallFrame) smallFrame->SetActive(!video);
    if (iconDisplay) {
        iconDisplay->gameObject()->SetActive(true);
        iconDisplay->sprite = iconSprites[static_cast<size_t>(icon)];
        // The badge sits on the frame's top-left corner.
        const float cardWidth = video ? 350.0f : 256.0f;
        iconDisplay->rectTransform()->SetAnchoredPosition({-cardWidth / 2 + 34, 6});
    }
    if (thumbDisplay) thumbDisplay->rectTransform()->SetSizeDelta(video ? kVideoThumbSize : kSquareThumbSize);
    if (layoutElement) layoutElement->minWidth = video ? kVideoMinWidth : kSquareMinWidth;
}

void DownloadedItemCellView::ClearImage() {
    if (!thumbDisplay) return;
    thumbDisplay->texture = nullptr;
    thumbDisplay->SetEnabled(false);
}

void DownloadedItemCellView::WillRecycle() {
    if (_loadImageCoroutine) StopCoroutine(_loadImageCoroutine);
    _loadImageCoroutine = {};
}

void DownloadedItemCellView::Update() {
    if (!thumbDisplay || !thumbDisplay->enabled()) return;
    const float alpha = thumbDisplay->color.a;
    if (alpha >= 1.0f) return;
    const float factor = std::min(Time::deltaTime, 1.0f);
    thumbDisplay->color = thumbDisplay->color.WithAlpha(alpha + (1.0f - alpha) * factor);
}

// --- Opening ---

void DownloadedItemCellView::OpenBrandItem() {
    const std::string type = GetFileType();
    if (type == "VIDEO") OpenVideo();
    if (type == "BOOK") OpenBook();
    if (type == "MUSIC") OpenSong();
}

void DownloadedItemCellView::ChooseThisItem() {
    // The player walks the loader's lists: on a page where other rows listed the store since
    // the scan, they are made the downloads again.
    DownloadedItemFiles::Scan(AWSHandler::instance());
    DataManager::dataIndex = dataIndex;
    DataManager::descriptionData = descriptionData;
    DataManager::currentAWSItem = awsItem;
    DataManager::lastScene = SceneManager::GetActiveScene().name();
}

void DownloadedItemCellView::OpenVideo() {
    ChooseThisItem();
    DataManager::videoID = std::string(CatalogText::Trim(filePath));
    Debug::Log("SETTING VIDEOPATH TO: " + DataManager::videoID);
    DataManager::LogStartTime();
    EventHandler::OnLoadScene("VideoPlayer");
}

void DownloadedItemCellView::OpenBook() {
    ChooseThisItem();
    const std::string scene = DataManager::lastScene;
    Debug::Log("sign-----> " + scene);
    DataManager::signOnStart = scene == "SignBrowser";
    Debug::Log(DataManager::signOnStart ? "SIGNING IS ON" : "SIGNING IS OFF");
    DataManager::videoID = "file://" + filePath;
    EventHandler::OnLoadScene("BookPlayer");
}

void DownloadedItemCellView::OpenSong() {
    ChooseThisItem();
    DataManager::musicID = "file://" + filePath;
    DataManager::thumbPath = thumbPath;
    DataManager::thumbImage = thumbDisplay ? thumbDisplay->texture : nullptr;
    DataManager::title = titleDisplayText ? titleDisplayText->text() : std::string();
    EventHandler::OnLoadScene("MusicPlayer");
}

// --- Deleting ---

void DownloadedItemCellView::DeleteItem() {
    if (!DownloadedItemFiles::Delete(filePath)) return;
    for (DownloadedItemsRow* row : FindObjectsOfType<DownloadedItemsRow>()) row->GetAllDownloadedItems();
}

void DownloadedItemCellView::OnLockDeletion() {
    if (deleteButton) deleteButton->gameObject()->SetActive(false);
}

void DownloadedItemCellView::OnUnlockDeletion() {
    if (deleteButton) deleteButton->gameObject()->SetActive(true);
}

// --- The cell's object tree ---

namespace {

constexpr float kCardTop = 40;
constexpr float kCardHeight = 400;
constexpr float kVideoCardWidth = 350;
constexpr float kSquareCardWidth = 256;
constexpr float kWindowTop = 16;
constexpr float kBadge = 64;
constexpr float kDeleteSize = 96;

RectTransform* FromTop(GameObject* go, Vector2 topCentre, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(topCentre);
    return rt;
}

ui::Image* Frame(Transform* parent, const char* name, const char* asset, float width) {
    GameObject* go = ui::CreateUIObject(name, parent);
    FromTop(go, {0, -kCardTop}, {width, kCardHeight});
    auto* image = go->AddComponent<ui::Image>();
    image->sprite = Resources::LoadSprite(asset, static_cast<int>(kCardHeight));
    image->raycastTarget = false;
    return image;
}

}  // namespace

GameObject* DownloadedItemCellView::Build(Transform* parent) {
    GameObject* cell = ui::CreateUIObject("Cell", parent);
    auto* view = cell->AddComponent<DownloadedItemCellView>();
    view->layoutElement = cell->AddComponent<ui::LayoutElement>();
    Transform* c = cell->transform();

    view->bigFrame = Frame(c, "BigFrame", "browsers/ItemCellVideo", kVideoCardWidth)->gameObject();
    view->smallFrame = Frame(c, "SmallFrame", "browsers/ItemCellSquare", kSquareCardWidth)->gameObject();
    view->smallFrame->SetActive(false);

    // The whole card opens the item; the delete button on it takes its own taps.
    GameObject* face = ui::CreateUIObject("Face", c);
    FromTop(face, {0, -kCardTop}, {kVideoCardWidth, kCardHeight});
    face->AddComponent<ui::Image>()->color = Color::clear();
    view->button = face->AddComponent<ui::Button>();
    Transform* f = face->transform();

    GameObject* picture = ui::CreateUIObject("Thumbnail", f);
    FromTop(picture, {0, -kWindowTop}, kVideoThumbSize);
    view->thumbDisplay = picture->AddComponent<ui::RawImage>();
    view->thumbDisplay->raycastTarget = false;
    view->thumbDisplay->SetEnabled(false);

    GameObject* title = ui::CreateUIObject("Title", f);
    FromTop(title, {0, -(kWindowTop + kVideoThumbSize.y + 6)}, {kSquareCardWidth - 30, 60});
    auto* text = title->AddComponent<ui::Text>();
    text->fontSize = 30;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 20;
    text->resizeTextMaxSize = 30;
    text->alignment = TextAnchor::MiddleCenter;
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    text->color = Color(0x2D / 255.0f, 0x30 / 255.0f, 0x47 / 255.0f);
    text->raycastTarget = false;
    view->titleDisplayText = text;

    GameObject* badge = ui::CreateUIObject("KindIcon", f);
    FromTop(badge, {-kVideoCardWidth / 2 + kBadge / 2 + 2, 6}, {kBadge, kBadge});
    view->iconDisplay = badge->AddComponent<ui::Image>();
    view->iconDisplay->raycastTarget = false;
    badge->SetActive(false);
    view->iconSprites = {Resources::LoadSprite("browsers/KindFilm", static_cast<int>(kBadge)),
                         Resources::LoadSprite("browsers/KindBook", static_cast<int>(kBadge)),
                         Resources::LoadSprite("browsers/KindNote", static_cast<int>(kBadge))};

    GameObject* remove = ui::CreateUIObject("DeleteButton", f);
    FromTop(remove, {0, -(kCardHeight - kDeleteSize - 14)}, {kDeleteSize, kDeleteSize});
    remove->AddComponent<ui::Image>()->sprite = Resources::LoadSprite("downloads/DeleteButton", static_cast<int>(kDeleteSize));
    view->deleteButton = remove->AddComponent<ui::Button>();
    remove->SetActive(false);
    return cell;
}

ui::CellViewPrefab DownloadedItemCellView::Template(std::string identifier) {
    return {std::move(identifier), [](Transform* parent) { return Build(parent); }};
}

}  // namespace app
