// "GameBrowser": a page of every game, with the home menu's own game buttons (the same pictures,
// labels, languages and remote switches), scrolling sideways on the outdoor backdrop. The
// spotlight's game slot opens it.
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/VideoBrowserKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {

void BuildGameBrowser(Scene&) {
    itembrowser::EnsureRunManagers();
    Transform* canvas = itembrowser::Page("home/Monster", "HOME_GAMES");
    GameObject* scroll = ui::CreateScrollView("GameScroll", canvas, true, false);
    auto* rt = static_cast<RectTransform*>(scroll->transform());
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    rt->SetSizeDelta({0, 720});
    rt->SetAnchoredPosition({0, -40});
    RectTransform* content = scroll->GetComponent<ui::ScrollRect>()->content.get();
    auto* row = content->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    row->padding.left = 130;
    row->padding.right = 130;
    row->childAlignment = TextAnchor::MiddleLeft;
    row->childControlWidth = true;
    row->childControlHeight = true;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = true;
    content->gameObject()->AddComponent<ui::ContentSizeFitter>()->horizontalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    BuildGameButtons(content);
    itembrowser::Finish(canvas);
}

}  // namespace app
