#include "app/browsers/ItemTile.h"

#include <algorithm>

#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/shell/TransitionManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIQuery.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {

void ItemTile::Start() {
    rawImage = FindRawImage();
    if (!titleDisplay) titleDisplay = gameObject()->GetComponentInChildren<ui::Text>(true);
    // A subclass whose ButtonOnOwnObject() is true needs the button on the root, as BuildTile
    // makes it with buttonOnRoot set; one on the card would not be found.
    if (!button) button = ButtonOnOwnObject() ? GetComponent<ui::Button>() : gameObject()->GetComponentInChildren<ui::Button>(true);
    if (button) {
        // The handler holds a Ref and tests it, so a click that arrives after the tile is gone
        // does nothing.
        button->onClick.Add(this, [self = Ref<ItemTile>(this)] {
            if (self) self->OnTap();
        });
    }
    transform()->SetLocalScale(Vector3::zero());
}

void ItemTile::Update() {
    // Each frame covers this share of the remaining distance: at 0.05 s the factor is 0.1, and the
    // scale goes 0, 0.1, 0.19. The cap at 1 keeps a frame longer than half a second from
    // overshooting.
    const float factor = std::min(2.0f * Time::deltaTime, 1.0f);
    if (rawImage) {
        const auto at = ui::UIQuery::ScreenCenterOf(rawImage->gameObject());
        const float width = static_cast<float>(Screen::width);
        if (at) {
            if (!isLoaded)
                LoadWhenInView(at->x, width);
            else
                ReleaseWhenFar(at->x, width);
        }
    }
    const Vector3 scale = transform()->localScale();
    if (scale.x < 1.0f) transform()->SetLocalScale(scale + (Vector3::one() - scale) * factor);
    // Only a picture fades in: an empty image would show as a white block.
    if (rawImage && rawImage->texture && rawImage->color.a < 1.0f) {
        const float alpha = rawImage->color.a;
        rawImage->color = rawImage->color.WithAlpha(alpha + (1.0f - alpha) * factor);
    }
}

void ItemTile::LoadWhenInView(float x, float screenWidth) {
    // On a screen 1000 wide, loading starts below 1128 but release waits until beyond 1256; the
    // gap keeps a tile at the edge from loading and releasing in turn.
    if (!(x > 0.0f && x < screenWidth + kLoadMarginRight)) return;
    if (descriptionData.empty()) StartGetDescription();
    // A full path (the favourites' disk path), or the key's stored copy under <data>: the
    // picture is fetched once and then read from disk, also when the tile comes back.
    if (DataManager::FileExistFullPath(thumbnailPath) || DataManager::FileExist(thumbnailPath))
        LoadThumbnailImageFromDisk();
    else
        LoadThumbnailImage();
    // Set when loading starts, not when it ends, so that Update does not start it again on the
    // next frame.
    isLoaded = true;
}

void ItemTile::ReleaseWhenFar(float x, float screenWidth) {
    if (!(x < kReleaseLeft || x > screenWidth + kReleaseMarginRight)) return;
    // Stopped first, since a load still running could put a texture back after the reset below.
    StopAllCoroutines();
    if (rawImage) {
        rawImage->texture.reset();
        rawImage->color = rawImage->color.WithAlpha(0.0f);
    }
    isLoaded = false;
}

void ItemTile::OnDescriptionDone() {
    SetTitle();
    if (titleDisplay) titleDisplay->SetText(title);
}

void ItemTile::LoadScene(const std::string& sceneName) {
    if (TransitionManager* transitions = TransitionManager::instance())
        transitions->LoadScene(sceneName);
    else
        EventHandler::OnLoadScene(sceneName);
}

// --- The tile's object tree ---

GameObject* ItemTile::BuildTile(Transform* parent, const char* name, bool square, bool buttonOnRoot,
                                ItemTile* (*attach)(GameObject*)) {
    const Vector2 card = square ? Vector2{236, 300} : Vector2{350, 300};
    const Vector2 thumb = square ? Vector2{200, 200} : Vector2{320, 200};
    GameObject* root = ui::CreateUIObject(name, parent);
    static_cast<RectTransform*>(root->transform())->SetSizeDelta(card);
    auto* area = root->AddComponent<ui::Image>();
    area->color = Color::clear();
    if (buttonOnRoot) root->AddComponent<ui::Button>();

    GameObject* face = ui::CreateUIObject("Face", root->transform());
    static_cast<RectTransform*>(face->transform())->StretchToParent();
    auto* frame = face->AddComponent<ui::Image>();
    frame->sprite = Resources::LoadSprite(square ? "browsers/ItemCard" : "browsers/VideoCard", static_cast<int>(card.y));
    // With the button on the root, the card's frame must not take the tap meant for it.
    if (!buttonOnRoot) face->AddComponent<ui::Button>();
    else frame->raycastTarget = false;

    GameObject* picture = ui::CreateUIObject("Thumbnail", face->transform());
    auto* pictureRt = static_cast<RectTransform*>(picture->transform());
    pictureRt->SetAnchors({0.5f, 1}, {0.5f, 1});
    pictureRt->SetPivot({0.5f, 1});
    pictureRt->SetSizeDelta(thumb);
    pictureRt->SetAnchoredPosition({0, -16});
    auto* raw = picture->AddComponent<ui::RawImage>();
    raw->raycastTarget = false;
    raw->color = Color::white().WithAlpha(0.0f);

    GameObject* title = ui::CreateUIObject("Title", face->transform());
    auto* titleRt = static_cast<RectTransform*>(title->transform());
    titleRt->SetAnchors({0.5f, 1}, {0.5f, 1});
    titleRt->SetPivot({0.5f, 1});
    titleRt->SetSizeDelta({card.x - 36, 58});  // two lines above the card's bottom edge
    // The title starts 16 + 200 + 6 = 222 below the top and is 58 high, so it ends at 280 on a
    // card of 300.
    titleRt->SetAnchoredPosition({0, -(16 + thumb.y + 6)});
    auto* text = title->AddComponent<ui::Text>();
    text->fontSize = 30;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 20;
    text->resizeTextMaxSize = 30;
    text->alignment = TextAnchor::MiddleCenter;
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    text->color = Color(0x2D / 255.0f, 0x30 / 255.0f, 0x47 / 255.0f);
    text->raycastTarget = false;

    // Attached last, so the picture, title and button exist by the time the tile's Start looks for
    // them.
    attach(root);
    return root;
}

}  // namespace app
