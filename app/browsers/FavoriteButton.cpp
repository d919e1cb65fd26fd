#include "app/browsers/FavoriteButton.h"

#include "app/browsers/DownloadedItemFiles.h"
#include "app/catalog/CatalogKeys.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/DataManager.h"
#include "engine/anim/TransformTweens.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/storage/DataDirectory.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {
namespace {

constexpr const char* kFilledAsset = "browsers/FavoriteFilled.svg";
constexpr const char* kEmptyAsset = "browsers/FavoriteEmpty.svg";
constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeStrength = 0.1f;

}  // namespace

std::optional<AWSData> FavoriteButton::Chosen() const {
    auto chosen = itemSource ? itemSource() : DataManager::currentAWSItem.data();
    if (chosen && CatalogText::Trim(chosen->path).empty()) return std::nullopt;
    return chosen;
}

void FavoriteButton::Start() {
    if (!image) image = GetComponentInChildren<ui::Image>();
    if (!button) button = GetComponent<ui::Button>();
    if (button && !listening_) {
        listening_ = true;
        button->onClick.Add(this, [self = Ref<FavoriteButton>(this)] {
            if (self) self->AddFavorite();
        });
    }
    Refresh();
}

void FavoriteButton::Update() {
    auto chosen = Chosen();
    if ((chosen ? chosen->path : std::string()) != shownPath_) Refresh();
}

void FavoriteButton::Refresh() {
    auto chosen = Chosen();
    shownPath_ = chosen ? chosen->path : std::string();
    if (chosen && DataManager::FavoriteExist(chosen->path))
        SetFilled();
    else
        SetEmpty();
}

void FavoriteButton::AddFavorite() {
    auto chosen = Chosen();
    if (!chosen) {
        Debug::LogWarning("No item to favour in this player");
        return;
    }
    if (DataManager::FavoriteExist(chosen->path)) {
        RemoveFromFavorite();
        return;
    }
    DataManager::AddFavoriteToList(*chosen);
    Debug::Log("Favourite added: " + chosen->path);
    DOShakeScale(transform(), kShakeSeconds, Vector3{kShakeStrength, kShakeStrength, kShakeStrength});
    SetFilled();
}

void FavoriteButton::RemoveFromFavorite() {
    Debug::Log("RemoveFromFavorite");
    auto chosen = Chosen();
    if (!chosen) return;
    // Also a favourite of this item stored with other fields (another content address).
    const std::string_view wanted = CatalogText::Trim(chosen->path);
    for (const AWSData& stored : DataManager::GetFavoriteList())
        if (CatalogText::Trim(stored.path) == wanted) DataManager::RemoveFromFavorites(stored);
    SetEmpty();
}

void FavoriteButton::SetFilled() {
    if (image && filledIcon) image->sprite = filledIcon;
}

void FavoriteButton::SetEmpty() {
    if (image && emptyIcon) image->sprite = emptyIcon;
}

std::function<std::optional<AWSData>()> FavoriteButton::ListItem(AWS_ITEM_TYPE kind, std::function<ListPlace()> place) {
    auto chosenIndex = std::make_shared<int>(-1);
    return [kind, place = std::move(place), chosenIndex]() -> std::optional<AWSData> {
        auto chosen = DataManager::currentAWSItem.data();
        const ListPlace now = place ? place() : ListPlace{};
        if (now.index < 0 || now.key.empty()) return chosen;
        if (*chosenIndex < 0) *chosenIndex = now.index;
        if (chosen && now.index == *chosenIndex) return chosen;
        AWSData playing;
        playing.itemType = kind;
        playing.awsBase = now.awsBase;
        playing.path = now.key;
        const std::string downloads = (engine::DataDirectory::Get() / "Downloaded").string() + "/";
        if (playing.path.starts_with(downloads)) playing.path = DownloadedItemFiles::StoreKeyOf(kind, playing.path);
        playing.thumbnailPath = CatalogKeys::ThumbnailKey(playing.path, kind);
        playing.descPath = CatalogKeys::DescriptionKey(playing.path, kind);
        return playing;
    };
}

GameObject* FavoriteButton::Template(Transform* parent, float x, float y, float diameter,
                                     std::function<std::optional<AWSData>()> itemSource) {
    auto* root = ui::CreateUIObject("FavoriteButton", parent);
    auto* rt = static_cast<ui::RectTransform*>(root->transform());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({diameter, diameter});
    rt->SetAnchoredPosition({x, y});
    auto* picture = root->AddComponent<ui::Image>();
    auto empty = Resources::LoadSprite(kEmptyAsset, static_cast<int>(diameter));
    picture->sprite = empty;
    auto* clickable = root->AddComponent<ui::Button>();
    auto* heart = root->AddComponent<FavoriteButton>();
    heart->button = clickable;
    heart->image = picture;
    heart->emptyIcon = empty;
    heart->filledIcon = Resources::LoadSprite(kFilledAsset, static_cast<int>(diameter));
    heart->itemSource = std::move(itemSource);
    return root;
}

}  // namespace app
