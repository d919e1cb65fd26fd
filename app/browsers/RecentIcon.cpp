#include "app/browsers/RecentIcon.h"

#include <optional>

#include "app/catalog/AWSHandler.h"
#include "app/catalog/AWSItem.h"
#include "app/catalog/ContentSettings.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/DescriptionFetch.h"
#include "app/catalog/ThumbnailFetch.h"
#include "app/core/EventHandler.h"
#include "engine/anim/UITweens.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {

void RecentIcon::Awake() {
    if (awsBase.empty()) {
        AWSHandler* loader = AWSHandler::instance();
        awsBase = loader ? loader->baseAWSPath : ContentSettings::FromConfig().baseUrl;
    }
    awsItem = GetComponent<AWSItem>();
    if (!awsItem) awsItem = gameObject()->AddComponent<AWSItem>();
}

void RecentIcon::Start() {
    if (auto* button = GetComponent<ui::Button>()) {
        button->onClick.Add(this, [self = Ref<RecentIcon>(this)] {
            if (self) self->OpenItem();
        });
    }
    loading = StartCoroutine(Load());
}

Routine RecentIcon::Load() {
    co_await NextFrame();
    if (awsItem) {
        awsItem->itemType = AWS_ITEM_TYPE::VIDEO;
        awsItem->awsBase = awsBase;
        awsItem->SetAWSItem(filePath, imagePath, descPath, "VIDEO");
    }
    if (AWSHandler::IsUsableKey(imagePath)) {
        ThumbnailLoad load;
        const bool stored = DataManager::FileExist(imagePath);
        co_await ThumbnailFetch::Load(awsBase, imagePath, stored, &load, kThumbnailTimeoutSeconds);
        if (load.texture && icon) {
            icon->texture = load.texture;
            icon->color = icon->color.WithAlpha(0.0f);
            icon->SetEnabled(true);
            DOFade(icon.get(), 1.0f, kFadeSeconds);
            if (!load.fromStore) (void)DataManager::SaveImage(imagePath, *load.texture);
        } else if (!load.texture) {
            Debug::LogWarning("ERROR IMAGE DOWNLOAD: " + load.error);
        }
    }
    std::optional<std::vector<std::string>> entries;
    co_await DescriptionFetch::Fetch(awsBase, descPath, &entries);
    if (entries) {
        descriptionData = std::move(*entries);
        if (awsItem) awsItem->descriptionData = descriptionData;
    }
}

void RecentIcon::OpenItem() {
    DataManager::descriptionData = descriptionData;
    DataManager::videoID = awsBase + filePath;
    DataManager::currentAWSItem = awsItem;
    DataManager::lastScene = SceneManager::GetActiveScene().name();
    if (AWSHandler* loader = AWSHandler::instance(); loader && loader->GetIndexOfVideoData(filePath) < 0)
        loader->videoData.push_back({static_cast<std::int32_t>(loader->videoData.size()), filePath, imagePath, {}});
    EventHandler::OnLoadScene("VideoPlayer");
}

GameObject* RecentIcon::Template(Transform* parent) {
    GameObject* root = ui::CreateUIObject("RecentIcon", parent);
    static_cast<RectTransform*>(root->transform())->SetSizeDelta({272, 182});
    auto* card = root->AddComponent<ui::Image>();
    card->sprite = Resources::LoadSprite("UI/Card.svg", 120);
    card->type = ui::Image::Type::Sliced;
    card->border = {48, 48, 48, 48};
    root->AddComponent<ui::Button>();
    GameObject* picture = ui::CreateUIObject("Picture", root->transform());
    auto* rt = static_cast<RectTransform*>(picture->transform());
    rt->SetSizeDelta({240, 150});
    rt->SetAnchoredPosition({0, 0});
    auto* raw = picture->AddComponent<ui::RawImage>();
    raw->raycastTarget = false;
    raw->SetEnabled(false);
    auto* icon = root->AddComponent<RecentIcon>();
    icon->icon = raw;
    return root;
}

}  // namespace app
