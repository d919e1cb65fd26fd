/*
 * Shows progress as the fill of an image. Template builds a track with the filling image inside it
 * and hands that image to the component; UpdateState then sets how much of it is drawn.
 */
#include "app/catalog/DownloadBar.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {

void DownloadBar::Awake() {
    if (!bar) bar = GetComponent<ui::Image>();
}

void DownloadBar::UpdateState(float value) {
    if (bar) bar->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

GameObject* DownloadBar::Template(Transform* parent, float width, float height) {
    auto* root = ui::CreateUIObject("DownloadBar", parent);
    auto* rt = static_cast<ui::RectTransform*>(root->transform());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({width, height});
    auto* track = root->AddComponent<ui::Image>();
    track->sprite = Resources::LoadSprite("download/BarTrack.svg", static_cast<int>(height));
    track->raycastTarget = false;

    auto* fill = ui::CreateUIObject("Bar", root->transform());
    static_cast<ui::RectTransform*>(fill->transform())->StretchToParent();
    auto* image = fill->AddComponent<ui::Image>();
    image->sprite = Resources::LoadSprite("download/BarFill.svg", static_cast<int>(height));
    image->type = ui::Image::Type::Filled;
    image->fillMethod = ui::Image::FillMethod::Horizontal;
    image->fillOrigin = 0;
    image->fillAmount = 0.0f;
    image->raycastTarget = false;

    // The root's own Image is the track, and Awake takes that one while `bar` is unset. This
    // assignment puts the filling image in its place; without it UpdateState would act on the
    // track.
    root->AddComponent<DownloadBar>()->bar = image;
    return root;
}

}  // namespace app
