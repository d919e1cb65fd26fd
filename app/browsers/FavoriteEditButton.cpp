/*
 * Keeps a heart icon in step with the stored favourites and lets a tap change them. A CheckIfExist
 * message sets objectPath, hooks up the tap on its first arrival and picks the icon. A tap then
 * enters AddFavorite, which hands over to RemoveFromFavorite when the path is already stored.
 * Membership is tested by objectPath but the record added comes from the AWSItem above the button,
 * so both must name the same item.
 */
#include "app/browsers/FavoriteEditButton.h"

#include <any>

#include "app/catalog/AWSItem.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/DataManager.h"
#include "engine/anim/TransformTweens.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {
namespace {

constexpr const char* kFilledAsset = "browsers/FavoriteFilled.svg";
constexpr const char* kEmptyAsset = "browsers/FavoriteEmpty.svg";
constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeStrength = 0.1f;

}  // namespace

void FavoriteEditButton::Awake() {
    RegisterOperation("CheckIfExist", [this](const std::any& arg) {
        // The pointer form of any_cast gives null for another argument type, so such a message is
        // ignored instead of throwing.
        if (const auto* path = std::any_cast<std::string>(&arg)) CheckIfExist(*path);
    });
}

AWSItem* FavoriteEditButton::Cell() const { return GetComponentInParent<AWSItem>(); }

void FavoriteEditButton::Listen() {
    // CheckIfExist runs again whenever the cell shows a record. With a second listener one tap
    // would add the favourite and at once remove it. The flag is set even when no button is found,
    // so the button must be there before the first message.
    if (listening_) return;
    listening_ = true;
    if (!image) image = GetComponent<ui::Image>();
    if (!button) button = GetComponent<ui::Button>();
    if (button) {
        button->onClick.Add(this, [self = Ref<FavoriteEditButton>(this)] {
            if (self) self->AddFavorite();
        });
    }
}

void FavoriteEditButton::CheckIfExist(const std::string& path) {
    objectPath = path;
    Listen();
    Debug::Log("Checking if exist: " + path);
    if (DataManager::FavoriteExist(path))
        SetFilled();
    else
        SetEmpty();
}

void FavoriteEditButton::AddFavorite() {
    AWSItem* loader = Cell();
    if (!loader) {
        Debug::LogWarning("No item to favour for " + gameObject()->name());
        return;
    }
    if (DataManager::FavoriteExist(objectPath)) {
        RemoveFromFavorite();
        return;
    }
    DataManager::AddFavoriteToList(loader->ToAWSData());
    DOShakeScale(transform(), kShakeSeconds, Vector3{kShakeStrength, kShakeStrength, kShakeStrength});
    SetFilled();
}

void FavoriteEditButton::RemoveFromFavorite() {
    Debug::Log("RemoveFromFavorite");
    if (AWSItem* loader = Cell()) DataManager::RemoveFromFavorites(loader->ToAWSData());
    // A favourite of this item stored with other fields (an older content address, a kind
    // read later) is this item too.
    if (DataManager::FavoriteExist(objectPath)) {
        // Both sides are trimmed, so paths that differ only in what Trim strips count as the same
        // item.
        const std::string_view wanted = CatalogText::Trim(objectPath);
        for (const AWSData& stored : DataManager::GetFavoriteList())
            if (CatalogText::Trim(stored.path) == wanted) DataManager::RemoveFromFavorites(stored);
    }
    SetEmpty();
}

void FavoriteEditButton::SetFilled() {
    // Without a filled icon the current sprite stays, rather than the heart going blank.
    if (image && filledIcon) image->sprite = filledIcon;
}

void FavoriteEditButton::SetEmpty() {
    if (image && emptyIcon) image->sprite = emptyIcon;
}

GameObject* FavoriteEditButton::Template(Transform* parent, float x, float y) {
    auto* root = ui::CreateUIObject("FavoriteButton", parent);
    auto* rt = static_cast<ui::RectTransform*>(root->transform());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({kSize, kSize});
    rt->SetAnchoredPosition({x, y});
    auto* picture = root->AddComponent<ui::Image>();
    auto empty = Resources::LoadSprite(kEmptyAsset, static_cast<int>(kSize));
    picture->sprite = empty;
    auto* clickable = root->AddComponent<ui::Button>();
    auto* heart = root->AddComponent<FavoriteEditButton>();
    // With the parts set here Listen skips its component look-ups. The heart starts empty until
    // the first CheckIfExist.
    heart->button = clickable;
    heart->image = picture;
    heart->emptyIcon = empty;
    heart->filledIcon = Resources::LoadSprite(kFilledAsset, static_cast<int>(kSize));
    return root;
}

}  // namespace app
