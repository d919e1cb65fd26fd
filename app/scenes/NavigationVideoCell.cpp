#include "app/scenes/NavigationVideoCell.h"

#include "app/catalog/AWSItem.h"
#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/scenes/HomeCard.h"
#include "app/scenes/SceneKit.h"
#include "engine/anim/UITweens.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {

void NavigationVideoCell::SetData(const VideoItemData& data) {
    record = data;
    // The label, shownTitle_ and the entry's own title are all emptied together. Update then sees
    // no difference until a new title arrives, and the previous video's title is gone from a
    // reused cell at once.
    shownTitle_.clear();
    if (titleDisplayText) titleDisplayText->SetText("");
    if (!awsItem) return;
    awsItem->itemType = AWS_ITEM_TYPE::VIDEO;
    awsItem->title.clear();
    awsItem->SetAWSItem(data.filePath, data.thumbPath, data.descPath, "VIDEO");
    if (DataManager::FileExist(data.thumbPath))
        awsItem->LoadThumbnailImageFromDisk();
    else
        awsItem->LoadThumbnailImage();
    awsItem->StartGetDescription();
}

void NavigationVideoCell::Update() {
    if (awsItem && awsItem->title != shownTitle_) {
        shownTitle_ = awsItem->title;
        if (titleDisplayText) titleDisplayText->SetText(shownTitle_);
    }
    // The entry loader shows a new picture transparent; the cell brings it in.
    if (thumbDisplay && thumbDisplay->texture && thumbDisplay->texture != fadedIn_) {
        fadedIn_ = thumbDisplay->texture;
        DOFade(thumbDisplay.get(), 1.0f, 0.4f);
    }
}

// Both are reset, so a picture set later fades in again even if it is the very texture shown
// before.
void NavigationVideoCell::ClearImage() {
    if (thumbDisplay) thumbDisplay->texture = nullptr;
    fadedIn_ = nullptr;
}

void NavigationVideoCell::WillRecycle() {
    // A thumbnail load still running for the old row could otherwise put its picture into the cell
    // after it has been given another video.
    if (awsItem) awsItem->StopCoroutine(AWSItem::kThumbnailRoutine);
}

void NavigationVideoCell::OpenVideo() {
    if (!awsItem || record.filePath.empty()) return;
    // All of these statics must be set before OnLoadScene, since they carry the choice over to the
    // player scene. lastScene has to be read while this scene is still the active one.
    DataManager::dataIndex = dataIndex;
    DataManager::descriptionData = awsItem->descriptionData;
    DataManager::videoID = awsItem->awsBase + record.filePath;
    DataManager::currentAWSItem = awsItem;
    DataManager::lastScene = SceneManager::GetActiveScene().name();
    EventHandler::OnLoadScene("VideoPlayer");
}

ui::CellViewPrefab NavigationVideoCell::Template() {
    return {kIdentifier, [](Transform* parent) {
                GameObject* root = ui::CreateUIObject("videoCell", parent);
                // 236 wide in a 260 cell: the gap between two cells.
                static_cast<RectTransform*>(root->transform())->SetSizeDelta({236, 300});
                kit::MakeCard(root->AddComponent<ui::Image>());
                auto* cell = root->AddComponent<NavigationVideoCell>();
                auto* thumbObject = ui::CreateUIObject("Thumbnail", root->transform());
                kit::Pin(static_cast<RectTransform*>(thumbObject->transform()), {0.5f, 0.5f}, {0, 50});
                static_cast<RectTransform*>(thumbObject->transform())->SetSizeDelta({204, 128});
                auto* thumb = thumbObject->AddComponent<ui::RawImage>();
                // Starts at alpha 0 to match Update, which fades it to 1 once a texture is there.
                thumb->color = Color::white().WithAlpha(0.0f);
                thumb->raycastTarget = false;
                cell->thumbDisplay = thumb;
                // Measured from the card's centre, the picture covers y -14 to 114 and the title
                // -125 to -35, so they stay 21 apart. A long title shrinks from 28 to no less than
                // 22 to fit its box.
                auto* title = kit::Label(root->transform(), "Title", "", 28, {0, -80}, {204, 90});
                title->resizeTextForBestFit = true;
                title->resizeTextMinSize = 22;
                title->resizeTextMaxSize = 28;
                cell->titleDisplayText = title;
                auto* item = root->AddComponent<AWSItem>();
                item->rawImage = thumb;
                cell->awsItem = item;
                auto* button = root->AddComponent<ui::Button>();
                Ref<NavigationVideoCell> self(cell);
                button->onClick.Add(cell, [self] {
                    if (self) self->OpenVideo();
                });
                return root;
            }};
}

}  // namespace app
