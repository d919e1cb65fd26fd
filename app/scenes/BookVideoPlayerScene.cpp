// "BookVideoPlayer": a picture book delivered as one video ("a_day_with_the_tumsarna"), shown
// over the night letterbox. The control panel at the bottom edge holds the progress bar, the
// play/pause button and a round button per page; its tab (the arrow above it) slides the panel
// away and back. Opened from the developer console's scene list: the book is a maker's check of
// the video-delivered format, not a shelf a child reaches.
#include <memory>
#include <string>

#include "app/books/BookPlayer.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/VideoBrowserKit.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

constexpr const char* kVideoBook = "a_day_with_the_tumsarna";
constexpr Vector2 kPanelSize{1320, 300};
constexpr float kPanelShownY = 24;
constexpr float kPanelHiddenY = -kPanelSize.y;  // the tab above it stays in reach
constexpr float kPageButton = 112;
constexpr float kBarWidth = 900;

RectTransform* Rect(Component* c) { return static_cast<RectTransform*>(c->transform()); }
RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

void Punch(Transform* t) {
    DOKill(t, true);
    DOPunchScale(t, {0.12f, 0.12f, 0}, 0.3f, 6);
}

ui::Button* PlayerButton(Transform* parent, const std::string& name, const std::string& asset, Vector2 at,
                         float diameter, Ref<BookPlayer> player, void (BookPlayer::*op)()) {
    ui::Button* button = kit::PictureButton(parent, name, asset, at, diameter, nullptr);
    Ref<Transform> t(button->transform());
    button->onClick.Add(button, [t, player, op] {
        if (t) Punch(t.get());
        if (player) (player.get()->*op)();
    });
    return button;
}

// A page button: a cream disc with its page number.
Prefab PageButtonTemplate() {
    auto count = std::make_shared<int>(0);
    return [count](Transform* parent) {
        ui::Button* button = kit::PictureButton(parent, "PageButton", "bookvideo/PageButton", {0, 0}, kPageButton, nullptr);
        Rect(button)->SetSizeDelta({kPageButton, kPageButton});
        kit::Label(button->transform(), "Number", std::to_string(++*count), 48, {0, 0}, {kPageButton, kPageButton});
        Ref<Transform> t(button->transform());
        button->onClick.Add(button, [t] {
            if (t) Punch(t.get());
        });
        return button->gameObject();
    };
}

}  // namespace

void BuildBookVideoPlayer(Scene&) {
    itembrowser::EnsureRunManagers();
    GameObject* camera = kit::MainCamera(kit::palette::night);
    GameObject* holder = GameObject::Create("BookPlayer");
    auto* video = holder->AddComponent<VideoPlayer>();
    video->playOnAwake = false;
    video->renderMode = VideoRenderMode::CameraFarPlane;
    video->targetCamera = camera->GetComponent<Camera>();
    video->aspectRatio = VideoAspectRatio::FitInside;
    auto* player = holder->AddComponent<BookPlayer>();
    player->bookPath = kVideoBook;
    player->videoPlayer = video;
    player->pageIconTemplate = PageButtonTemplate();
    Ref<BookPlayer> ref(player);

    Transform* canvas = kit::ScreenCanvas()->transform();
    GameObject* panel = ui::CreateUIObject("ControlPanel", canvas);
    RectTransform* rt = Rect(panel);
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta(kPanelSize);
    rt->SetAnchoredPosition({0, kPanelShownY});
    panel->AddComponent<ui::Image>()->sprite = Resources::LoadSprite("video/ControlBar", static_cast<int>(kPanelSize.y));
    player->controlPanel = rt;
    player->panelHidePosition = {0, kPanelHiddenY};

    // The tab: a round arrow button standing on the panel's top edge.
    ui::Button* tab = kit::PictureButton(panel->transform(), "PanelTab", "bookvideo/TabArrow",
                                         {0, kPanelSize.y / 2 + 60}, 110, nullptr);
    tab->onClick.Add(tab, [ref] {
        if (ref) ref->ToggleControlPanel();
    });
    player->tabArrow = Rect(tab);

    ui::Button* play = PlayerButton(panel->transform(), "PlayButton", "video/Play", {-540, 60}, 120, ref,
                                    &BookPlayer::TogglePlay);
    player->playButton = play->GetComponent<ui::Image>();
    player->playSprite = Resources::LoadSprite("video/Play", 120);
    player->pauseSprite = Resources::LoadSprite("video/Pause", 120);

    kit::Picture(panel->transform(), "ProgressTrack", "video/TimelineTrack", {90, 60}, {kBarWidth, 30});
    ui::Image* fill = kit::Picture(panel->transform(), "ProgressFill", "video/TimelineFill", {90, 60}, {kBarWidth, 24});
    fill->type = ui::Image::Type::Filled;
    fill->fillMethod = ui::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    player->progressImage = fill;

    RectTransform* pagesRow = kit::Group(panel->transform(), "Pages", {0, -70}, {kPanelSize.x - 80, kPageButton});
    auto* row = pagesRow->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::MiddleCenter;
    row->spacing = 40;
    row->childForceExpandWidth = false;
    row->childControlWidth = false;
    player->pageLayoutParent = pagesRow;

    itembrowser::Finish(canvas);
}

}  // namespace app
