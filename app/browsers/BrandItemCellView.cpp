#include "app/browsers/BrandItemCellView.h"

#include <algorithm>
#include <ctime>

#include "app/browsers/BrandBrowserController.h"
#include "app/browsers/BrandBrowserUILink.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/AWSItem.h"
#include "app/catalog/AWSItemType.h"
#include "app/catalog/BrowserManager.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/ContentSettings.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/DescriptionFetch.h"
#include "app/catalog/DescriptionFile.h"
#include "app/catalog/LanguageType.h"
#include "app/catalog/ThumbnailFetch.h"
#include "app/core/EventHandler.h"
#include "app/localization/Localizer.h"
#include "app/parental/MessageHandler.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TransformTweens.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/cloud/ObjectStoreLog.h"
#include "engine/cloud/SigV4Signer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Locale.h"
#include "engine/storage/SafePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {
namespace {

// A plain byte count would make accented titles wrap too early: "Blåbär" is 8 bytes but 6
// characters.
std::size_t CharacterCount(std::string_view text) {
    // UTF-8: every byte that does not continue a character starts one.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string ActiveSceneName() { return SceneManager::GetActiveScene().name(); }

}  // namespace

void BrandItemCellView::Awake() {
    if (awsBase.empty()) {
        AWSHandler* loader = AWSHandler::instance();
        awsBase = loader ? loader->baseAWSPath : ContentSettings::FromConfig().baseUrl;
    }
}

// --- Set-up ---

void BrandItemCellView::SetData(const BrandItemData& entry) {
    if (!messageHandler) messageHandler = MessageHandler::instance();
    if (!awsItem) {
        awsItem = GetComponent<AWSItem>();
        if (!awsItem) {
            awsItem = gameObject()->AddComponent<AWSItem>();
            awsItem->awsBase = awsBase;
        }
    }
    if (!localizer) localizer = Localizer::instance();

    // hasEntry_ covers the first call, when a blank entry would equal the default shownEntry_ and
    // skip the reset. The comparison has to come before shownEntry_ is overwritten. For an equal
    // entry the picture stays up while it is loaded again.
    if (!hasEntry_ || !(entry == shownEntry_)) ForgetShownEntry();
    shownEntry_ = entry;
    hasEntry_ = true;
    // Whatever the old entry's description would still bring belongs to another item.
    if (_loadDescriptionCoroutine) StopCoroutine(_loadDescriptionCoroutine);
    if (_loadImageCoroutine) StopCoroutine(_loadImageCoroutine);
    _loadDescriptionCoroutine = {};
    _loadImageCoroutine = {};

    if (titleDisplayText) titleDisplayText->SetText(entry.title);
    // This puts the full key back after CheckIfFileIsNew has cut filePath down to a file name.
    filePath = entry.filePath;
    thumbPath = entry.thumbPath;
    descPath = entry.descPath;
    gameSceneName = entry.gameSceneName;
    // An entry whose time was never filled gives "1970-01-01 00:00:00".
    lastModified = FormatTime(entry.lastModified);
    if (awsItem) awsItem->lastModifiedString = lastModified;
    isGame = entry.isGame;

    if (isGame) {
        if (iconDisplay) iconDisplay->gameObject()->SetActive(false);
        if (smallFrame) smallFrame->SetActive(false);
        if (bigFrame) bigFrame->SetActive(false);
        LoadImageFromResources(entry.gameIconPath);
    } else {
        _loadImageCoroutine = StartCoroutine(LoadRemoteImage(entry));
    }
    if (!descPath.empty()) _loadDescriptionCoroutine = StartCoroutine(GetDescription());

    // One listener for the cell's life: a reused cell opens its item once per tap.
    if (button && !(listenedButton_ == button.get())) {
        if (listenedButton_ && tapListener_) listenedButton_->onClick.Remove(tapListener_);
        tapListener_ = button->onClick.Add(this, [this] { OpenBrandItem(); });
        listenedButton_ = button.get();
    }
    if (!layoutElement) layoutElement = GetComponent<ui::LayoutElement>();
}

// Clears what belonged to the previous entry. Emptying descriptionData also makes GetFileType
// return an empty text, so a tap before the new description arrives cannot open the old kind of
// item. The title is left to SetData, which sets it soon afterwards.
void BrandItemCellView::ForgetShownEntry() {
    if (thumbDisplay) {
        thumbDisplay->texture = nullptr;
        thumbDisplay->SetEnabled(false);  // an empty picture draws nothing, not a blank block
    }
    if (iconDisplay) iconDisplay->gameObject()->SetActive(false);
    if (newContentIcon) newContentIcon->gameObject()->SetActive(false);
    descriptionData.clear();
}

// A null texture leaves the display as it was. Setting alpha to 0 is what starts the fade, since
// Update works only while the display is enabled and alpha is below 1.
void BrandItemCellView::ShowPicture(const std::shared_ptr<Texture2D>& texture) {
    if (!thumbDisplay || !texture) return;
    thumbDisplay->texture = texture;
    thumbDisplay->color = thumbDisplay->color.WithAlpha(0.0f);
    thumbDisplay->SetEnabled(true);
}

void BrandItemCellView::LoadImageFromResources(const std::string& name) {
    Debug::Log("Loading GAME ICON AT PATH: GameIcons/" + name);
    ShowPicture(Resources::LoadTexture("GameIcons/" + name));
}

// --- Loads ---

Routine BrandItemCellView::LoadRemoteImage(BrandItemData entry) {
    const std::string key(CatalogText::Trim(entry.thumbPath));
    // The key names the stored copy under <data>, so one that could never be a safe path there
    // is not fetched at all.
    if (!AWSHandler::IsUsableKey(key)) {
        Debug::LogWarning("Thumbnail key refused: " + ObjectStoreLog::Printable(key));
        co_return;
    }
    std::string address = awsBase + SigV4Signer::EncodePath(key);
    Debug::Log("DOES PATH EXIST: " + key);
    bool stored = DataManager::FileExist(key);
    if (stored) {
        Debug::Log("PATH EXIST: " + key);
        auto file = SafePath::UnderDataDir(key);
        stored = static_cast<bool>(file);
        if (file) address = "file://" + SigV4Signer::EncodePath(file->string());
    }
    Debug::Log("TRYING TO DOWNLOAD: " + address);
    ThumbnailLoad load;
    co_await ThumbnailFetch::Load(awsBase, key, stored, &load, kThumbnailTimeoutSeconds);
    if (!load.texture) {
        Debug::LogWarning("WWW ERROR: " + load.error);
        co_return;
    }
    ShowPicture(load.texture);
    if (!load.fromStore) (void)DataManager::SaveImage(key, *load.texture);
}

// An optional that is still empty after the fetch ends the routine, and the title and frame stay
// as they are. Otherwise descriptionData must be filled before SetTitle and GetFileType run,
// because both read it.
Routine BrandItemCellView::GetDescription() {
    Debug::Log("Getting Description: " + awsBase + std::string(CatalogText::Trim(descPath)));
    std::optional<std::vector<std::string>> entries;
    co_await DescriptionFetch::Fetch(awsBase, descPath, &entries, kDescriptionTimeoutSeconds);
    if (!entries) co_return;
    descriptionData = std::move(*entries);
    SetTitle();
    // AWSItem gets the full key here; this has to come before SetTypeImage, which goes on to
    // shorten filePath.
    if (awsItem) awsItem->SetAWSItem(filePath, thumbPath, descPath, GetFileType());
    SetTypeImage();
}

// --- Description ---

void BrandItemCellView::SetTitle() {
    if (!localizer) localizer = Localizer::instance();
    const SystemLanguage language = localizer ? localizer->currentLanguage : Locale::Selected();
    if (auto title = DescriptionFile::FindTitle(descriptionData, SystemLanguageName(language)); title && titleDisplayText)
        titleDisplayText->SetText(*title);
}

std::string BrandItemCellView::GetFileType() const {
    return DescriptionFile::Find(descriptionData, DescriptionFile::kTypeKey).value_or("");
}

std::string BrandItemCellView::LanguageFolder() const { return AWSHandler::ContentFolder(); }

void BrandItemCellView::SetMinWidth(float width) {
    if (layoutElement) layoutElement->minWidth = width;
}

void BrandItemCellView::ShowKindIcon(int spriteIndex) {
    if (!iconDisplay) return;
    iconDisplay->gameObject()->SetActive(true);
    if (spriteIndex < static_cast<int>(iconSprites.size())) iconDisplay->sprite = iconSprites[static_cast<size_t>(spriteIndex)];
}

// Frame, icon and sizes change only when contentSizeAware is set, while the new-content check runs
// for all three kinds. A type other than VIDEO, BOOK or MUSIC changes nothing, and filePath then
// keeps its folders.
void BrandItemCellView::SetTypeImage() {
    const std::string type = GetFileType();
    if (type == "VIDEO") {
        if (contentSizeAware) {
            Vector2 iconAt;
            // With useSameScale a video sits in the small frame, 220 wide like books and music;
            // otherwise it gets the big frame at 330. The new-content mark is moved to suit the
            // chosen frame.
            if (useSameScale) {
                if (bigFrame) bigFrame->SetActive(false);
                if (smallFrame) smallFrame->SetActive(true);
                SetMinWidth(kSmallFrameWidth);
                iconAt = smallFramePosition;
            } else {
                if (bigFrame) bigFrame->SetActive(true);
                if (smallFrame) smallFrame->SetActive(false);
                SetMinWidth(kVideoFrameWidth);
                iconAt = largeFramePosition;
            }
            if (newContentIcon) newContentIcon->SetAnchoredPosition(iconAt);
            if (thumbDisplay) thumbDisplay->rectTransform()->SetSizeDelta(kVideoThumbSize);
            ShowKindIcon(0);
        }
        CheckIfFileIsNew(static_cast<int>(AWS_ITEM_TYPE::VIDEO));
    } else if (type == "BOOK" || type == "MUSIC") {
        const bool book = type == "BOOK";
        if (contentSizeAware) {
            if (bigFrame) bigFrame->SetActive(false);
            if (smallFrame) smallFrame->SetActive(true);
            ShowKindIcon(book ? 1 : 2);
            if (thumbDisplay) thumbDisplay->rectTransform()->SetSizeDelta(kItemThumbSize);
            SetMinWidth(kSmallFrameWidth);
        }
        CheckIfFileIsNew(static_cast<int>(book ? AWS_ITEM_TYPE::BOOK : AWS_ITEM_TYPE::MUSIC));
    }
}

bool BrandItemCellView::HasIllegalPathCharacters(std::string_view path) {
    return std::any_of(path.begin(), path.end(), [](char ch) {
        // The cast matters where char is signed: bytes of non-ASCII letters would be negative
        // there, count as below 0x20 and be refused.
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7F || c == '"' || c == '<' || c == '>' || c == '|';
    });
}

// Shortens filePath in place: "Books/en/tale.zip" has its last slash at index 8, so 9 characters
// go and "tale.zip" remains. A path with illegal characters stays whole but is still looked up,
// and without a message handler the mark is hidden.
void BrandItemCellView::CheckIfFileIsNew(int itemType) {
    Debug::Log("CHECKING NEW: " + filePath);
    if (HasIllegalPathCharacters(filePath)) {
        Debug::LogWarning("ILLEGAL CHARACTERS IN PATH");
    } else if (const auto slash = filePath.find_last_of('/'); slash != std::string::npos) {
        filePath.erase(0, slash + 1);
    }
    if (messageHandler && messageHandler->CheckIfIsNew(filePath, itemType))
        ShowNewIcon();
    else
        HideNewIcon();
}

void BrandItemCellView::ShowNewIcon() {
    if (!newContentIcon) return;
    GameObject* star = newContentIcon->gameObject();
    // A mark already showing is left alone, so a repeated check does not replay the animation.
    if (star->activeSelf()) return;
    star->SetActive(true);
    // It pops in, so a child notices it.
    newContentIcon->SetLocalScale({0.4f, 0.4f, 1});
    DOScale(newContentIcon.get(), 1.0f, 0.35f)->SetEase(Ease::OutBack);
}

void BrandItemCellView::HideNewIcon() {
    if (newContentIcon) newContentIcon->gameObject()->SetActive(false);
}

// --- Tap ---

void BrandItemCellView::OpenBrandItem() {
    if (isGame) {
        OpenGame();
    } else {
        const std::string type = GetFileType();
        if (type == "VIDEO")
            OpenVideo();
        else if (type == "BOOK")
            OpenBook();
        else if (type == "MUSIC")
            OpenSong();
    }
    // The scene change has begun by now; this overwrites the middle cell the row saved then.
    auto* link = GetComponentInParent<BrandBrowserUILink>();
    // This runs even when no item was opened. A cell outside a row, or in a row without a
    // controller, saves nothing.
    BrowserManager* manager = BrowserManager::instance();
    if (link && link->connectedController && manager)
        manager->SetBrowserIndex(link->connectedController->browserID, dataIndex);
}

// The whole row's video list goes to the loader along with this cell's dataIndex. Everything is
// stored before OnLoadScene, so the values are in place whenever the player scene starts.
void BrandItemCellView::OpenVideo() {
    DataManager::lastScene = ActiveSceneName();
    DataManager::dataIndex = dataIndex;
    if (auto* link = GetComponentInParent<BrandBrowserUILink>())
        if (AWSHandler* loader = AWSHandler::instance()) loader->videoData = link->videoData;
    DataManager::descriptionData = descriptionData;
    DataManager::videoID = awsBase + filePath;
    DataManager::currentAWSItem = awsItem;
    EventHandler::OnLoadScene("VideoPlayer");
}

void BrandItemCellView::OpenBook() {
    const std::string scene = ActiveSceneName();
    DataManager::lastScene = scene;
    Debug::Log("sign-----> " + scene);
    // Written on each opening, so a true left from the sign browser is cleared when a book is
    // opened elsewhere.
    DataManager::signOnStart = scene == "SignBrowser";
    Debug::Log(DataManager::signOnStart ? "SIGNING IS ON" : "SIGNING IS OFF");
    DataManager::descriptionData = descriptionData;
    DataManager::videoID = awsBase + filePath;
    DataManager::currentAWSItem = awsItem;
    EventHandler::OnLoadScene("BookPlayer");
}

void BrandItemCellView::OpenSong() {
    DataManager::lastScene = ActiveSceneName();
    DataManager::dataIndex = dataIndex;
    DataManager::descriptionData = descriptionData;
    // The folders are added here, so filePath has to be the bare name: "song.mp3" with Swedish as
    // the UI language gives awsBase + "Music/swedish/song.mp3".
    DataManager::musicID = awsBase + "Music/" + LanguageFolder() + "/" + filePath;
    DataManager::thumbPath = thumbPath;
    DataManager::thumbImage = thumbDisplay ? thumbDisplay->texture : nullptr;
    DataManager::currentAWSItem = awsItem;
    DataManager::title = titleDisplayText ? titleDisplayText->text() : std::string();
    EventHandler::OnLoadScene("MusicPlayer");
}

void BrandItemCellView::OpenGame() {
    DataManager::lastScene = ActiveSceneName();
    DataManager::dataIndex = dataIndex;
    DataManager::descriptionData = descriptionData;
    DataManager::musicID = awsBase + filePath;
    DataManager::thumbPath = thumbPath;
    DataManager::thumbImage = thumbDisplay ? thumbDisplay->texture : nullptr;
    if (awsItem) DataManager::currentAWSItem = awsItem;
    DataManager::title = titleDisplayText ? titleDisplayText->text() : std::string();
    // Without a scene name the values above are stored but no scene is requested.
    if (gameSceneName.empty()) return;
    EventHandler::OnLoadScene(gameSceneName);
}

// --- Recycling and frames ---

void BrandItemCellView::WillRecycle() {
    if (_loadImageCoroutine) StopCoroutine(_loadImageCoroutine);
    _loadImageCoroutine = {};
}

void BrandItemCellView::ClearImage() {
    // Brand cells keep their picture while out of view: scrolling back shows it at once.
}

void BrandItemCellView::Update() {
    if (!thumbDisplay || !thumbDisplay->enabled()) return;
    const float alpha = thumbDisplay->color.a;
    if (alpha >= 1.0f) return;
    // With a frame of 0.1 s the factor is 0.2, so alpha goes 0, 0.2, 0.36. The cap of 1 keeps a
    // frame longer than half a second from overshooting full opacity.
    const float factor = std::min(2.0f * Time::deltaTime, 1.0f);
    thumbDisplay->color = thumbDisplay->color.WithAlpha(alpha + (1.0f - alpha) * factor);
}

void BrandItemCellView::LateUpdate() {
    if (!titleDisplayText) return;
    // Checked each frame because SetData and SetTitle can both change the text; the overflow mode
    // is written only when it has to change.
    const std::size_t length = CharacterCount(titleDisplayText->text());
    const bool wraps = titleDisplayText->horizontalOverflow == HorizontalWrapMode::Wrap;
    if (length > kTitleWrapLength && !wraps)
        titleDisplayText->horizontalOverflow = HorizontalWrapMode::Wrap;
    else if (length < kTitleWrapLength && wraps)
        titleDisplayText->horizontalOverflow = HorizontalWrapMode::Overflow;
}

std::string BrandItemCellView::FormatTime(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    // gmtime_r fills the local struct instead of storage shared with other callers.
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

}  // namespace app
