// "VideoBrowser_Layered": every video in the content language, in rows of 30 on a page that
// scrolls up and down (NetworkChecker reloads it when the connection comes back).
#include "app/browsers/VideoBrowserLayered.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/VideoBrowserKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// The vertical page: a scroll view whose content lays the rows out top to bottom.
RectTransform* RowsPage(Transform* canvas) {
    GameObject* page = ui::CreateUIObject("VideoPage", canvas);
    Rect(page)->StretchToParent();
    page->AddComponent<ui::Image>()->color = Color::clear();  // drags between the rows
    GameObject* viewport = ui::CreateUIObject("Viewport", page->transform());
    Rect(viewport)->StretchToParent();
    viewport->AddComponent<ui::RectMask2D>();
    GameObject* content = ui::CreateUIObject("BrowserParent", viewport->transform());
    RectTransform* rt = Rect(content);
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    auto* column = content->AddComponent<ui::VerticalLayoutGroup>();
    column->padding.top = itembrowser::kPageTop;
    column->padding.bottom = 40;
    column->childControlWidth = true;
    column->childControlHeight = true;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    content->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;

    auto* scroll = page->AddComponent<ui::ScrollRect>();
    scroll->viewport = Rect(viewport);
    scroll->content = rt;
    scroll->horizontal = false;
    scroll->vertical = true;
    return rt;
}

}  // namespace

void BuildVideoBrowserLayered(Scene&) {
    itembrowser::EnsureRunManagers();
    Transform* canvas = itembrowser::Page("home/Videos", "HOME_VIDEOS");
    RectTransform* rows = RowsPage(canvas);
    auto* builder = GameObject::Create("VideoBrowserLayered")->AddComponent<VideoBrowserLayered>();
    builder->browserParent = rows;
    builder->rowControllerTemplate = itembrowser::LayeredRowControllerTemplate();
    builder->rowListTemplate = itembrowser::LayeredRowListTemplate();
    itembrowser::Finish(canvas);
}

}  // namespace app
