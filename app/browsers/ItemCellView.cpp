#include "app/browsers/ItemCellView.h"

#include <algorithm>
#include <ctime>

#include "app/catalog/DescriptionFetch.h"
#include "app/browsers/BrandItemCellView.h"
#include "app/browsers/FavoriteEditButton.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/AWSItem.h"
#include "app/catalog/BrowserManager.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/ContentSettings.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/ThumbnailFetch.h"
#include "app/catalog/DescriptionFile.h"
#include "app/catalog/DownloadButton.h"
#include "app/localization/Localizer.h"
#include "app/parental/MessageHandler.h"
#include "app/tracking/UsageClock.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TransformTweens.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/cloud/ObjectStoreLog.h"
#include "engine/cloud/SigV4Signer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Locale.h"
#include "engine/storage/SafePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {

void ItemCellView::Awake() {
    // A base address set beforehand wins over the handler's and the configured one. It has to be
    // filled before SetUp, which copies it into a new AWSItem and starts loads that build on it.
    if (awsBase.empty()) {
        AWSHandler* loader = AWSHandler::instance();
        awsBase = loader ? loader->baseAWSPath : ContentSettings::FromConfig().baseUrl;
    }
}

std::string ItemCellView::ActiveSceneName() { return SceneManager::GetActiveScene().name(); }

// --- Set-up ---

void ItemCellView::SetUp(const std::string& title, const std::string& file, const std::string& thumb,
                         const std::string& desc, Clock::time_point modified) {
    if (!messageHandler) messageHandler = MessageHandler::instance();
    if (!awsItem) {
        awsItem = GetComponent<AWSItem>();
        // An AWSItem already on the object keeps its own base address; one added here takes the
        // cell's.
        if (!awsItem) {
            awsItem = gameObject()->AddComponent<AWSItem>();
            awsItem->awsBase = awsBase;
            awsItem->itemType = kind_;
        }
    }
    if (!localizer) localizer = Localizer::instance();

    const std::string trimmedFile(CatalogText::Trim(file));
    const std::string trimmedThumb(CatalogText::Trim(thumb));
    const std::string trimmedDesc(CatalogText::Trim(desc));
    if (!hasRecord_ || trimmedFile != shownFile_ || trimmedThumb != shownThumb_ || trimmedDesc != shownDesc_)
        ForgetShownRecord();
    // Stored trimmed, as compared above, so a key that differs only in what Trim strips is no new
    // record. hasRecord_ covers the first call, where a record with three empty keys would
    // otherwise match the initial empty strings.
    shownFile_ = trimmedFile;
    shownThumb_ = trimmedThumb;
    shownDesc_ = trimmedDesc;
    hasRecord_ = true;
    // Whatever the old record's loads would still bring belongs to another item.
    if (_loadDescriptionCoroutine) StopCoroutine(_loadDescriptionCoroutine);
    if (_loadImageCoroutine) StopCoroutine(_loadImageCoroutine);
    _loadDescriptionCoroutine = {};
    _loadImageCoroutine = {};

    if (titleDisplayText) titleDisplayText->SetText(title);
    // GetDescription reads these members rather than taking copies, so they must name the new
    // record before its coroutine starts.
    filePath = trimmedFile;
    thumbPath = trimmedThumb;
    descPath = trimmedDesc;
    if (awsItem) {
        // The download and favourite buttons read the loader: it must name this item now.
        awsItem->itemType = kind_;
        awsItem->SetAWSItem(filePath, thumbPath, descPath, "");
        awsItem->lastModified = modified;
        awsItem->lastModifiedString = BrandItemCellView::FormatTime(modified);
        awsItem->descriptionData.clear();
        awsItem->title = title;
    }

    _loadImageCoroutine = StartCoroutine(LoadThumbnail(thumbPath));
    _loadDescriptionCoroutine = StartCoroutine(GetDescription());

    // Binding another record to the same button adds no listener. If the button itself was
    // replaced, the listener moves over, so the old button no longer opens this cell. A
    // tapListener_ of 0 means there is none to remove.
    if (button && !(listenedButton_ == button.get())) {
        if (listenedButton_ && tapListener_) listenedButton_->onClick.Remove(tapListener_);
        tapListener_ = button->onClick.Add(this, [this] { OnTap(); });
        listenedButton_ = button.get();
    }

    gameObject()->BroadcastMessage("DownloadExist");
    // FavoriteEditButton keeps this path for its look-ups. It is the same trimmed key the loader
    // got above, so the heart and the record a tap adds agree.
    gameObject()->BroadcastMessage("CheckIfExist", filePath);
    CheckIfFileIsNew();
}

void ItemCellView::ForgetShownRecord() {
    if (thumbDisplay) {
        thumbDisplay->texture = nullptr;
        thumbDisplay->SetEnabled(false);  // the window's placeholder shows until a picture arrives
    }
    if (newContentIcon) newContentIcon->gameObject()->SetActive(false);
    // Old entries must go as well, or GetFileType would report the former item's kind if the new
    // description fails to load.
    descriptionData.clear();
}

void ItemCellView::ShowPicture(const std::shared_ptr<Texture2D>& texture) {
    if (!thumbDisplay || !texture) return;
    thumbDisplay->texture = texture;
    // Transparent before it is enabled, so the picture does not flash at full strength for a
    // frame. Update skips a disabled display, so enabling it is what lets the fade run.
    thumbDisplay->color = thumbDisplay->color.WithAlpha(0.0f);
    thumbDisplay->SetEnabled(true);
}

// --- Loads ---

Routine ItemCellView::LoadThumbnail(std::string thumbKey) {
    const std::string key(CatalogText::Trim(thumbKey));
    // The key names the stored copy under <data>: one that could never be a safe path there is
    // neither fetched nor stored.
    if (!AWSHandler::IsUsableKey(key)) {
        Debug::LogWarning("Thumbnail key refused: " + ObjectStoreLog::Printable(key));
        co_return;
    }
    const bool stored = DataManager::FileExist(key);
    if (stored && LogsStoredCopy()) Debug::Log("PATH EXIST: " + key);
    ThumbnailLoad load;
    co_await ThumbnailFetch::Load(awsBase, key, stored, &load, kThumbnailTimeoutSeconds);
    if (!load.texture) {
        Debug::LogWarning(ThumbnailErrorPrefix() + load.error);
        ClearImage();
        co_return;
    }
    ShowPicture(load.texture);
    if (!load.fromStore) (void)DataManager::SaveImage(key, *load.texture);
}

Routine ItemCellView::GetDescription() {
    // Fetch fills this through a pointer, which stays valid across the wait because the variable
    // lives in the coroutine's frame. While it holds no value, the title given to SetUp stays on
    // display.
    std::optional<std::vector<std::string>> entries;
    co_await DescriptionFetch::Fetch(awsBase, descPath, &entries, kDescriptionTimeoutSeconds);
    if (entries) {
        descriptionData = std::move(*entries);
        SetTitle();
    }
    // Without a description the loader keeps the paths and the cell's kind.
    if (awsItem) {
        awsItem->SetAWSItem(filePath, thumbPath, descPath, GetFileType());
        awsItem->descriptionData = descriptionData;
        // Read back from the display, so the loader gets the localized title if SetTitle found one
        // and the record's own title otherwise.
        if (titleDisplayText) awsItem->title = titleDisplayText->text();
    }
}

// --- Description ---

void ItemCellView::SetTitle() {
    if (!localizer) localizer = Localizer::instance();
    const SystemLanguage language = localizer ? localizer->currentLanguage : Locale::Selected();
    // When the description has no title for the language, the text on display is left as it is.
    if (auto title = DescriptionFile::FindTitle(descriptionData, SystemLanguageName(language)); title && titleDisplayText)
        titleDisplayText->SetText(*title);
}

std::string ItemCellView::GetFileType() const {
    return DescriptionFile::Find(descriptionData, DescriptionFile::kTypeKey).value_or("");
}

AWSItem* ItemCellView::GetAWSItem() {
    if (!awsItem) Debug::LogWarning("NO AWS ITEM TO GET: " + gameObject()->name());
    return awsItem.get();
}

// --- The new mark ---

ItemCellView::Clock::time_point ItemCellView::StartOfYesterday(Clock::time_point now) {
    // The day is counted in the device's time zone. For 1 March 2023 at 15:20 the day of the month
    // becomes 0, which mktime turns into 28 February 2023, 00:00.
    const std::time_t t = Clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_mday -= 1;  // mktime carries into the month and year before
    local.tm_isdst = -1;  // a calendar day, whether or not the clocks changed in between
    return Clock::from_time_t(std::mktime(&local));
}

bool ItemCellView::IsNew(Clock::time_point modified, Clock::time_point now) {
    // The comparison is strict, so a change exactly at that midnight is not new. At any hour of 10
    // May, an item changed on 9 May at 00:01 is new and one from 8 May at 23:59 is not, so the
    // mark lasts between about one and two days.
    return modified > StartOfYesterday(now);
}

void ItemCellView::CheckIfFileIsNew() {
    if (IsNew(ModifiedTime(), UsageClock::Now().utc))
        ShowNewIcon();
    else
        HideNewIcon();
}

void ItemCellView::ShowNewIcon() {
    if (!newContentIcon) return;
    GameObject* star = newContentIcon->gameObject();
    // A star already showing is left alone, so binding the same record again does not replay the
    // pop. A different record had it hidden by ForgetShownRecord and gets the animation anew.
    if (star->activeSelf()) return;
    star->SetActive(true);
    // Starts small because OutBack grows it past full size and lets it settle at 1.
    newContentIcon->SetLocalScale({0.4f, 0.4f, 1});
    DOScale(newContentIcon.get(), 1.0f, 0.35f)->SetEase(Ease::OutBack);
}

void ItemCellView::HideNewIcon() {
    if (newContentIcon) newContentIcon->gameObject()->SetActive(false);
}

// --- Tap, recycling, fade ---

void ItemCellView::SaveIndex() const {
    // ItemBrowserRow sets browserID right after SetData and reads this index back in
    // OnReloadScroller, so the row reopens at the cell saved here.
    if (BrowserManager* manager = BrowserManager::instance()) manager->SetBrowserIndex(browserID, dataIndex);
}

void ItemCellView::ClearImage() {
    if (!thumbDisplay) return;
    thumbDisplay->texture = nullptr;
    thumbDisplay->SetEnabled(false);
}

void ItemCellView::WillRecycle() {
    if (_loadImageCoroutine) StopCoroutine(_loadImageCoroutine);
    // The handle is emptied so that the next SetUp does not stop the same coroutine again. The
    // description load runs on until it ends or SetUp replaces it.
    _loadImageCoroutine = {};
}

void ItemCellView::Update() {
    if (!thumbDisplay || !thumbDisplay->enabled()) return;
    const float alpha = thumbDisplay->color.a;
    if (alpha >= 1.0f) return;
    // At 60 frames a second the factor is about 0.033, so alpha goes 0, 0.033, 0.066 and slows as
    // it nears 1. A frame of 0.75 s would give 1.5; the cap makes it land on 1 instead of
    // overshooting.
    const float factor = std::min(2.0f * Time::deltaTime, 1.0f);
    thumbDisplay->color = thumbDisplay->color.WithAlpha(alpha + (1.0f - alpha) * factor);
}

// --- The cell's object tree ---

namespace {

constexpr float kWindowTop = 16;   // the picture window's top inside the card
constexpr float kTitleHeight = 60;
constexpr float kBadge = 64;
constexpr float kStar = 104;
constexpr float kButtonRowY = -336;  // centre of the two buttons, from the card's top

// The unchecked cast holds for objects made by CreateUIObject, so pass no others.
RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A child placed from its parent's top centre (the position of its own top centre).
RectTransform* FromTop(GameObject* go, Vector2 topCentre, Vector2 size) {
    RectTransform* rt = Rect(go);
    // Anchor and pivot both sit at the top centre, so y is 0 at the parent's top edge and negative
    // further down.
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(topCentre);
    return rt;
}

ui::Image* Picture(Transform* parent, const char* name, const char* asset, Vector2 topCentre, Vector2 size) {
    GameObject* go = ui::CreateUIObject(name, parent);
    FromTop(go, topCentre, size);
    auto* image = go->AddComponent<ui::Image>();
    image->sprite = Resources::LoadSprite(asset, static_cast<int>(size.y));
    // Decoration must not catch taps, or it would block the card's button beneath it.
    image->raycastTarget = false;
    return image;
}

const char* KindBadge(AWS_ITEM_TYPE kind) {
    switch (kind) {
        case AWS_ITEM_TYPE::MUSIC: return "browsers/KindNote";
        case AWS_ITEM_TYPE::BOOK: return "browsers/KindBook";
        // Video and any kind without a badge of its own get the film.
        default: return "browsers/KindFilm";
    }
}

}  // namespace

GameObject* ItemCellView::BuildCellTree(Transform* parent, ItemCellView* (*attach)(GameObject*)) {
    GameObject* cell = ui::CreateUIObject("Cell", parent);
    // The view comes first because its kind picks the card width, picture size and badge below.
    // The function pointer lets BuildCell supply the type while this body stays out of the
    // template.
    ItemCellView* view = attach(cell);
    const bool video = view->kind() == AWS_ITEM_TYPE::VIDEO;
    const float cardWidth = video ? kVideoCardWidth : kSquareCardWidth;
    const Vector2 thumb = video ? kVideoThumbSize : kSquareThumbSize;

    // The card is the open button; the two small buttons on it take their own taps.
    GameObject* face = ui::CreateUIObject("Face", cell->transform());
    FromTop(face, {0, -kCardTop}, {cardWidth, kCardHeight});
    auto* tapArea = face->AddComponent<ui::Image>();
    // Invisible, but it gives the button an area as large as the card to receive taps.
    tapArea->color = Color::clear();
    view->button = face->AddComponent<ui::Button>();
    Transform* f = face->transform();

    Picture(f, "Frame", video ? "browsers/ItemCellVideo" : "browsers/ItemCellSquare", {0, 0}, {cardWidth, kCardHeight});

    GameObject* picture = ui::CreateUIObject("Thumbnail", f);
    FromTop(picture, {0, -kWindowTop}, thumb);
    view->thumbDisplay = picture->AddComponent<ui::RawImage>();
    view->thumbDisplay->raycastTarget = false;
    view->thumbDisplay->SetEnabled(false);
    // Cream corners round the picture off, as the card's window is round.
    GameObject* corners = ui::CreateUIObject("Corners", picture->transform());
    Rect(corners)->StretchToParent();
    // One unit beyond the picture on each side, so no sliver of it shows past the corners.
    Rect(corners)->SetOffsetMin({-1, -1});
    Rect(corners)->SetOffsetMax({1, 1});
    auto* ring = corners->AddComponent<ui::Image>();
    ring->sprite = Resources::LoadSprite("browsers/ThumbCorners", 96);
    // Slicing keeps the 24-unit corners undistorted on both the 320 x 200 and the 200 x 200
    // picture.
    ring->type = ui::Image::Type::Sliced;
    ring->border = {24, 24, 24, 24};
    ring->raycastTarget = false;

    GameObject* title = ui::CreateUIObject("Title", f);
    // The title begins 16 + 200 + 6 = 222 below the card's top and ends at 282, just above the
    // buttons, whose top is at 288. Changing one of these heights means checking the others.
    FromTop(title, {0, -(kWindowTop + thumb.y + 6)}, {cardWidth - 36, kTitleHeight});
    auto* text = title->AddComponent<ui::Text>();
    text->fontSize = 30;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 20;
    text->resizeTextMaxSize = 30;
    text->alignment = TextAnchor::MiddleCenter;
    text->horizontalOverflow = HorizontalWrapMode::Wrap;  // at most two lines on a cell
    text->color = Color(0x2D / 255.0f, 0x30 / 255.0f, 0x47 / 255.0f);
    text->raycastTarget = false;
    view->titleDisplayText = text;

    // On a video card x is -175 + 32 + 2 = -141, which puts the badge's left edge 2 units inside
    // the card, while its top stands 6 above it.
    Picture(f, "KindIcon", KindBadge(view->kind()), {-cardWidth / 2 + kBadge / 2 + 2, 6}, {kBadge, kBadge});

    // Download on the left, favourite on the right, along the card's bottom.
    const float buttonX = video ? 80.0f : 64.0f;
    GameObject* download = DownloadButton::Template(f, view->kind(), 0, 0);
    // FromTop places a top edge, so half the button's size is added to the row's centre: with a
    // size of 96, -336 + 48 = -288.
    FromTop(download, {-buttonX, kButtonRowY + DownloadButton::kSize / 2}, {DownloadButton::kSize, DownloadButton::kSize});
    GameObject* favourite = FavoriteEditButton::Template(f);
    // Replaces the centred anchors that Template set, so the heart lines up with the download
    // button.
    FromTop(favourite, {buttonX, kButtonRowY + FavoriteEditButton::kSize / 2},
            {FavoriteEditButton::kSize, FavoriteEditButton::kSize});

    ui::Image* star = Picture(f, "NewContentIcon", "browsers/NewStar", {0, 0}, {kStar, kStar});
    RectTransform* starRt = star->rectTransform();
    // The pivot moves to the centre so that the pop scales the star about its middle. The position
    // must be set again, because it now names the centre: on a video card x = 141, y = -16, so the
    // star reaches 36 above the card, within the 40 that kCardTop leaves free.
    starRt->SetPivot({0.5f, 0.5f});
    starRt->SetAnchoredPosition({cardWidth / 2 - 34, -16});
    view->newContentIcon = starRt;
    // Starts inactive, which ShowNewIcon needs in order to play its animation.
    star->gameObject()->SetActive(false);
    return cell;
}

}  // namespace app
